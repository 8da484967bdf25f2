// A headless engine with the ad manager on a kept object, the network forced on or off, the
// simulated services' answers reset, and stand-in popups that implement the kit's popup
// interfaces, so the checks can be driven through every order of events.
#pragma once

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/Network.h"
#include "platform/services/ServiceAnswers.h"
#include "services/AdManager.h"
#include "services/KitPopups.h"

namespace kittest {

/// The rating popup as the kit expects it: Close runs the pending rating callback.
class FakeRatePopup : public plat::Component, public services::RatePopup {
public:
    PLAT_COMPONENT(FakeRatePopup)
    int opened = 0;
    void Open() override {
        ++opened;
        object().setActive(true);
    }
    void Close() override {
        if (auto* ads = services::AdManager::instance) ads->RatePopupCheckDone();
        object().setActive(false);
    }
};

class FakeSharePopup : public plat::Component, public services::SharePopup {
public:
    PLAT_COMPONENT(FakeSharePopup)
    int opened = 0;
    void Open() override { ++opened; }
};

/// The video upgrade offer: opens when `willOpen`; Finish() is its closing.
class FakeUpgradeOffer : public plat::Component, public services::UpgradeOfferPopup {
public:
    PLAT_COMPONENT(FakeUpgradeOffer)
    bool willOpen = true;
    std::vector<int> openedWith;
    bool Open(int popupType) override {
        openedWith.push_back(popupType);
        return willOpen;
    }
    void Finish() {
        if (auto* ads = services::AdManager::instance) ads->UpgradeUnlockPopupCheckDone();
    }
};

class FakeDailyReward : public plat::Component, public services::SessionRewardPopup {
public:
    PLAT_COMPONENT(FakeDailyReward)
    int opened = 0;
    void EnableDailyrewardpopup() override { ++opened; }
};

class FakeMenuAdPage : public plat::Component, public services::MenuAdPage {
public:
    PLAT_COMPONENT(FakeMenuAdPage)
    std::vector<std::string> shown;
    std::string picture;
    void SetAdPicture(const std::string& p) override { picture = p; }
    void Open() override { shown.push_back(picture); }
};

class FakeCoinsClaim : public plat::Component, public services::CoinsClaimPopup {
public:
    PLAT_COMPONENT(FakeCoinsClaim)
    std::vector<std::pair<int, services::RewardDescType>> opened;
    void Open(int coins, services::RewardDescType type) override {
        opened.emplace_back(coins, type);
    }
};

struct KitRig {
    plat::Engine engine;
    services::AdManager* ads = nullptr;

    /// `configure` runs on the ad manager before it is created (as a scene layout sets fields).
    explicit KitRig(bool online = true, std::function<void(services::AdManager&)> configure = {},
                    plat::EngineConfig config = {})
        : engine(config) {
        plat::Network::setOverride(online);
        plat::ServiceAnswers::reset();
        engine.beginBuild();
        plat::SceneObject* o = engine.createObject("AdManagerHost");
        o->keepAcrossLoads();
        ads = o->add<services::AdManager>();
        if (configure) configure(*ads);
        engine.endBuild();
        engine.runFrame();  // start
    }
    ~KitRig() {
        plat::Network::setOverride(std::nullopt);
        plat::ServiceAnswers::reset();
    }
    KitRig(const KitRig&) = delete;
    KitRig& operator=(const KitRig&) = delete;

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame();
    }
    /// Runs whole frames covering `seconds`.
    void runSeconds(double seconds) { frames(static_cast<int>(std::ceil(seconds * 60.0 - 1e-9))); }

    /// Runs frame by frame until `done` holds and gives the game time that took, or nothing when
    /// `done` still fails after `limit` seconds. Checked before the first frame too (0 s).
    std::optional<double> secondsUntil(const std::function<bool()>& done, double limit) {
        const double start = plat::Time::time();
        for (;;) {
            if (done()) return plat::Time::time() - start;
            if (plat::Time::time() - start > limit) return std::nullopt;
            engine.runFrame();
        }
    }

    /// A hidden-or-shown object carrying a component of type T.
    template <class T>
    T* addPopup(const std::string& name, plat::SceneObject* parent = nullptr) {
        plat::SceneObject* o = engine.createObject(name, parent);
        return o->add<T>();
    }
};

/// How many log lines since `seq` have exactly this text.
inline int countLines(std::uint64_t seq, const std::string& text) {
    int n = 0;
    for (const auto& line : plat::log::since(seq))
        if (line.text == text) ++n;
    return n;
}

}  // namespace kittest
