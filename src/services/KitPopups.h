// What the ad manager needs from the popups it opens. Each popup component of the kit and of
// the menu (rating, share, coins claim, menu advert page, daily reward, video upgrade offer,
// social buttons, more-games list) implements the matching interface next to plat::Component;
// the ad manager finds the live one in the loaded scenes (shown or hidden) and skips the step
// when there is none, so a popup that does not exist never blocks a continuation.
//
//   class RatePopHandler : public plat::Component, public RatePopup { ... };
//   if (auto* rate = services::find<RatePopup>()) rate->Open();
#pragma once

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "services/AdTypes.h"

namespace services {

/// The rating popup: Close must run the ad manager's pending rating callback.
class RatePopup {
public:
    virtual ~RatePopup() = default;
    virtual void Open() = 0;
    virtual void Close() = 0;
};

/// The share popup.
class SharePopup {
public:
    virtual ~SharePopup() = default;
    virtual void Open() = 0;
};

/// The welcome page of the first start: once closed it goes on to the menu (LoadFirstScene).
class WelcomePage {
public:
    virtual ~WelcomePage() = default;
    virtual void Open() = 0;
};

/// The coins-claim popup shown after a coin reward.
class CoinsClaimPopup {
public:
    virtual ~CoinsClaimPopup() = default;
    virtual void Open(int coins, RewardDescType rewardType) = 0;
};

/// The menu advert page: gets its picture, then opens.
class MenuAdPage {
public:
    virtual ~MenuAdPage() = default;
    virtual void SetAdPicture(const std::string& picture) = 0;
    virtual void Open() = 0;
};

/// The daily reward popup offered by the session rule.
class SessionRewardPopup {
public:
    virtual ~SessionRewardPopup() = default;
    virtual void EnableDailyrewardpopup() = 0;
};

/// The video upgrade offer: Open(popupType) reports whether it opened; when it has, it calls
/// the ad manager's UpgradeUnlockPopupCheckDone once it closes.
class UpgradeOfferPopup {
public:
    virtual ~UpgradeOfferPopup() = default;
    virtual bool Open(int popupType) = 0;
};

/// A panel the ad manager only opens and closes (social buttons, more-games list).
class TogglePanel {
public:
    virtual ~TogglePanel() = default;
    virtual void Open() = 0;
    virtual void Close() = 0;
};
class SocialButtons : public TogglePanel {};
class MoreGamesList : public TogglePanel {};

/// The first live component implementing `Port` on any object of the loaded scenes (kept ones
/// included, hidden ones too), or null.
template <class Port>
Port* find() {
    plat::Engine* engine = plat::Engine::current();
    if (!engine) return nullptr;
    for (plat::SceneObject* o : engine->allObjects()) {
        if (o->isDestroyed()) continue;
        for (const auto& c : o->components())
            if (auto* p = dynamic_cast<Port*>(c.get()); p && !c->isDestroyed()) return p;
    }
    return nullptr;
}

/// The component implementing `Port` on `object` itself, or null.
template <class Port>
Port* on(const plat::SceneObject& object) {
    for (const auto& c : object.components())
        if (auto* p = dynamic_cast<Port*>(c.get()); p && !c->isDestroyed()) return p;
    return nullptr;
}

}  // namespace services
