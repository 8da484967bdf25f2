// The kit's dormant bridge to the advert networks. It still owns the rewarded-video closed
// handler, which runs the ad manager's pending rewarded-video callback; no network event is
// connected to it in this game.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace services {

/// What an advert event hands its handlers.
struct AdEventArgs {
    std::string message;
};

class AllAdsHandler : public plat::Component {
public:
    PLAT_COMPONENT(AllAdsHandler)

    static inline AllAdsHandler* instance = nullptr;

    // Placement identifiers (configuration; unread in this game).
    std::string AdmobAdUnitID, AdmobRewardID, FBInterstitialID, FBRewardedID;
    std::string SecondNetworkInterstitialID, SecondNetworkRewardedID;
    bool IsRequestedAdmobRewardBasedVideo = false;
    bool IsRewardVideoRequested = false;
    bool IsVideoRewarded = false;
    int IsFBAdsOn = 0;
    bool IsSecondNetworkInterstitialRequested = false;
    bool IsSecondNetworkRewardedRequested = false;
    bool IsSecondNetworkInterstitialOn = false;
    bool IsSecondNetworkRewardedOn = false;
    int RequestNextAdInFail = 0;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void HandleRewardBasedVideoOpened(const void* sender, const AdEventArgs& args);
    void HandleRewardBasedVideoStarted(const void* sender, const AdEventArgs& args);
    /// Runs and empties the ad manager's pending rewarded-video callback with IsVideoRewarded.
    void HandleRewardBasedVideoClosed(const void* sender, const AdEventArgs& args);
    void HandleRewardBasedVideoLoaded(const void* sender, const AdEventArgs& args);
    void HandleRewardBasedVideoLeftApplication(const void* sender, const AdEventArgs& args);
    void HandleOnAdLoaded(const void* sender, const AdEventArgs& args);
    void HandleOnAdLeftApplication(const void* sender, const AdEventArgs& args);
    void InitAdTypes() {}
    void SetIds(const std::string& adUnit, const std::string& reward, const std::string& interstitial);
    void InitSecondNetwork() {}
    void ShowSecondNetworkInterstitial() {}
    void ShowSecondNetworkRewarded() {}

private:
    int RequestCount = 0;
};

}  // namespace services
