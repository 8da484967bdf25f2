/*
 * Logs advert events and, when a rewarded video closes, hands its outcome to the ad manager.
 * IsVideoRewarded carries that outcome between events: opening and starting clear it, and closing
 * reports whatever it holds by then. The request flags are cleared at start and again after each
 * close.
 */
#include "services/AllAdsHandler.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "services/AdManager.h"

namespace services {

void AllAdsHandler::awake() {
    instance = this;
    IsFBAdsOn = 0;
    IsSecondNetworkInterstitialOn = false;
    IsSecondNetworkRewardedOn = false;
}

void AllAdsHandler::start() {
    IsRequestedAdmobRewardBasedVideo = false;
    IsRewardVideoRequested = false;
}

void AllAdsHandler::onDestroy() {
    // Another handler may have taken over instance in its own awake, so only the current holder
    // clears it.
    if (instance == this) instance = nullptr;
}

void AllAdsHandler::HandleRewardBasedVideoOpened(const void*, const AdEventArgs&) {
    plat::log::info("-------- Admob Reward event HandleRewardBasedVideoOpened");
    IsVideoRewarded = false;
}

void AllAdsHandler::HandleRewardBasedVideoStarted(const void*, const AdEventArgs&) {
    plat::log::info("-------- Admob Reward event HandleRewardBasedVideoStarted");
    IsVideoRewarded = false;
}

void AllAdsHandler::HandleRewardBasedVideoClosed(const void*, const AdEventArgs&) {
    plat::log::info(fmt::format(
        "-------- Admob Reward event HandleRewardBasedVideoClosed event received is videoRewarded={}", IsVideoRewarded));
    // The outcome is delivered before the request state is reset. Code run by this call still sees
    // the old flags, and a request flag it sets itself is cleared again just below.
    if (AdManager::instance) AdManager::instance->VideoWatchedSuccessfully(IsVideoRewarded);
    RequestCount = 0;
    IsRequestedAdmobRewardBasedVideo = false;
    IsRewardVideoRequested = false;
}

void AllAdsHandler::HandleRewardBasedVideoLoaded(const void*, const AdEventArgs&) {
    plat::log::info("-------- Admob Reward event HandleRewardBasedVideoLoaded");
}

void AllAdsHandler::HandleRewardBasedVideoLeftApplication(const void*, const AdEventArgs&) {
    plat::log::info("-------- Admob Reward event HandleRewardBasedVideoLeftApplication");
}

void AllAdsHandler::HandleOnAdLoaded(const void*, const AdEventArgs&) { plat::log::info("-------- HandleOnAdLoaded"); }

void AllAdsHandler::HandleOnAdLeftApplication(const void*, const AdEventArgs&) {
    plat::log::info("-------- HandleOnAdLeftApplication");
}

// FBRewardedID and the two second-network identifiers keep their values.
void AllAdsHandler::SetIds(const std::string& adUnit, const std::string& reward, const std::string& interstitial) {
    AdmobAdUnitID = adUnit;
    AdmobRewardID = reward;
    FBInterstitialID = interstitial;
}

}  // namespace services
