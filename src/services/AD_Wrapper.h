// The ad wrapper: the pages' door to the adverts the player sees. Every display operation
// first needs a connection and the matching remote switch (RemoteConfigHandler), otherwise it
// does nothing. A rewarded advert's action runs once, on the main thread, only when the player
// earned the reward; when no advert can be shown it never runs.
//
//   if (AD_Wrapper::instance) AD_Wrapper::instance->ShowRewarded([this] { revive(); });
//   if (AD_Wrapper::instance) AD_Wrapper::instance->ShowFakeLoading(true);
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/services/AdNetwork.h"

namespace services {

class AD_Wrapper : public plat::Component {
public:
    PLAT_COMPONENT(AD_Wrapper)

    static inline AD_Wrapper* instance = nullptr;

    /// Preload an app-open advert once the SDK has started.
    bool useAppOpenAd = true;
    /// The fake loading overlay (an object carrying FakeLoading).
    plat::Ref<plat::SceneObject> fakeLoading;

    void awake() override { instance = this; }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }

    /// Shows a loaded interstitial when allowed, else starts loading one; returns at once.
    void ShowInterstitial();
    /// Shows a loaded rewarded advert when allowed; `actionOnCompleted` runs once, only when
    /// the reward was earned. Without an advert: logs "Rewarded ad is not ready yet." and loads.
    void ShowRewarded(std::function<void()> actionOnCompleted);
    /// Shows the fake loading overlay and stores `InterShow` in its ShowInterOnDisable.
    void ShowFakeLoading(bool InterShow);
    /// Shows the loaded app-open advert, or a bottom banner when none is ready.
    void ShowAppOpen();
    void ShowBanner(plat::AdPosition position, plat::AdSize size = plat::AdSize::banner());
    void HideBanner();
    void ShowMREC(plat::AdPosition position);
    void HideMREC();
    /// Starts the ad SDK, then preloads adverts and sends the first-install event once.
    void InitializeADS();

private:
    enum class Switch { Banner, Interstitial, Rewarded, AppOpen, MediumRectangle };
    static bool allowed(Switch which);
    static plat::AdNetwork* network();
    void afterStart();
};

}  // namespace services
