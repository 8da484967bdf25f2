/*
 * Puts a gate in front of the ad network: a display request passes the connection and remote
 * switch test, then asks the network to show a loaded advert. Full-screen kinds keep themselves
 * stocked, since a closed or refused advert triggers the next load. InitializeADS has to run first
 * for the early preloads, which wait for the SDK's callback and continue in afterStart together
 * with analytics.
 */
#include "services/AD_Wrapper.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/services/Network.h"
#include "platform/services/Analytics.h"
#include "services/FakeLoading.h"
#include "services/RemoteConfigHandler.h"
#include "settings/SavedKeys.h"

namespace SavedKeys = settings::SavedKeys;

namespace services {

plat::AdNetwork* AD_Wrapper::network() { return plat::AdNetwork::instance(); }

// A missing RemoteConfigHandler or network counts as a refusal, so callers that get true may use
// network() without a null test.
bool AD_Wrapper::allowed(Switch which) {
    const RemoteConfigHandler* rc = RemoteConfigHandler::Instance;
    if (!plat::Network::isReachable() || !rc || !network()) return false;
    switch (which) {
        case Switch::Banner: return rc->CanShowBannerAd();
        case Switch::Interstitial: return rc->CanShowInterstitialAd();
        case Switch::Rewarded: return rc->CanShowRewardedAd();
        case Switch::AppOpen: return rc->CanShowAppOpenAd();
        case Switch::MediumRectangle: return rc->CanShowMRECAd();
    }
    return false;
}

void AD_Wrapper::ShowInterstitial() {
    if (!allowed(Switch::Interstitial)) return;
    plat::AdNetwork* net = network();
    // Each closed advert makes room for the next one.
    if (!net->showFullScreen(plat::AdKind::Interstitial, {}, [net](bool) { net->load(plat::AdKind::Interstitial); }))
        net->load(plat::AdKind::Interstitial);
}

void AD_Wrapper::ShowRewarded(std::function<void()> actionOnCompleted) {
    if (!allowed(Switch::Rewarded)) return;
    plat::AdNetwork* net = network();
    // The earned callback can be copied, so the action sits behind a shared pointer: emptying it
    // through one copy empties it for all of them.
    auto action = std::make_shared<std::function<void()>>(std::move(actionOnCompleted));
    auto onEarned = [action] {
        // Once only, whatever the network reports afterwards.
        auto run = std::move(*action);
        *action = nullptr;
        // The slot is already empty here, so a second report arriving while the action runs finds
        // nothing to run.
        if (run) run();
    };
    if (!net->showFullScreen(plat::AdKind::Rewarded, onEarned, [net](bool) { net->load(plat::AdKind::Rewarded); })) {
        plat::log::info("Rewarded ad is not ready yet.");
        net->load(plat::AdKind::Rewarded);
    }
}

void AD_Wrapper::ShowFakeLoading(bool InterShow) {
    if (!fakeLoading) return;
    // The flag is stored before the overlay is activated, so the overlay already has it when it
    // wakes up.
    if (auto* overlay = fakeLoading->get<FakeLoading>()) overlay->ShowInterOnDisable = InterShow;
    fakeLoading->setActive(true);
}

void AD_Wrapper::ShowAppOpen() {
    if (!allowed(Switch::AppOpen)) return;
    plat::AdNetwork* net = network();
    if (!net->showFullScreen(plat::AdKind::AppOpen, {}, [net](bool) { net->load(plat::AdKind::AppOpen); })) {
        // The fallback banner passes its own switch test, so it can still be refused although
        // app-open adverts are allowed.
        ShowBanner(plat::AdPosition::Bottom, plat::AdSize::banner());
        net->load(plat::AdKind::AppOpen);
    }
}

void AD_Wrapper::ShowBanner(plat::AdPosition position, plat::AdSize size) {
    if (allowed(Switch::Banner)) network()->showBanner(position, size);
}

// Skips allowed() on purpose of state: a banner shown earlier can still be removed after the
// connection drops or the switch turns off.
void AD_Wrapper::HideBanner() {
    if (network()) network()->hideBanner();
}

void AD_Wrapper::ShowMREC(plat::AdPosition position) {
    if (allowed(Switch::MediumRectangle)) network()->showMediumRectangle(position);
}

void AD_Wrapper::HideMREC() {
    if (network()) network()->hideMediumRectangle();
}

void AD_Wrapper::InitializeADS() {
    plat::AdNetwork* net = network();
    if (!net) {
        plat::log::error("The ad network is not available");
        return;
    }
    // The SDK may answer after this component is gone; the Ref then tests false and afterStart is
    // skipped.
    plat::Ref<AD_Wrapper> self(this);
    net->initialize([self] {
        if (self) self->afterStart();
    });
}

void AD_Wrapper::afterStart() {
    plat::AdNetwork* net = network();
    if (!net) return;
    net->load(plat::AdKind::Interstitial);
    net->load(plat::AdKind::Rewarded);
    if (useAppOpenAd) net->load(plat::AdKind::AppOpen);
    plat::Analytics* analytics = plat::Analytics::instance();
    if (!analytics) return;
    analytics->start();
    // Without analytics this point is not reached and the flag stays 0, so the event is still due
    // at a later start.
    if (SavedKeys::firstTimeUser() == 0) {
        analytics->logEvent("App_First_Install");
        SavedKeys::setFirstTimeUser(1);
    }
}

}  // namespace services
