// The remote switches that turn each advert kind on or off. The switches start with their
// scene values (Boot.json) and are replaced by the fetched values when a fetch completes:
// start the remote service, sign in anonymously, register the handler, fetch.
//
//   if (RemoteConfigHandler::Instance && RemoteConfigHandler::Instance->CanShowRewardedAd()) ...
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"

namespace services {

/// One switch per advert kind: whether that kind may show.
struct AdSwitches {
    bool BannerAd = true;
    bool InterstitialAd = true;
    bool RewardedAd = true;
    bool RewardedInterstitialAd = true;
    bool AppOpenAd = true;
    bool MRECAd = true;

    bool operator==(const AdSwitches&) const = default;
};

class RemoteConfigHandler : public plat::Component, public AdSwitches {
public:
    PLAT_COMPONENT(RemoteConfigHandler)

    static inline RemoteConfigHandler* Instance = nullptr;

    /// When true the fetched values are ignored.
    bool isTestMode = false;
    /// A fetch has completed.
    bool isInitialized = false;
    /// The start-up has ended, with fetched values or without (a failed start, sign-in or
    /// fetch); `fetchEnded` is raised once when it does.
    bool fetchDone = false;
    plat::Signal<> fetchEnded;

    void awake() override;
    void onDestroy() override;

    /// The fetch-completed handler: every switch from its key, unless in test mode.
    void ApplyRemoteConfig(const nlohmann::json& response);
    /// The fetched boolean under `keyName` (false when not a boolean), or `defaultVal` when the
    /// fetched values do not hold the key.
    bool LoadKeyValue(bool defaultVal, const std::string& keyName) const;
    /// The fetched text under `keyName`, or `defaultVal` when the fetched values hold no text
    /// under it.
    std::string LoadStringValue(const std::string& defaultVal, const std::string& keyName) const;

    bool CanShowBannerAd() const { return BannerAd; }
    bool CanShowInterstitialAd() const { return InterstitialAd; }
    bool CanShowRewardedAd() const { return RewardedAd; }
    bool CanShowRewardedInterstitialAd() const { return RewardedInterstitialAd; }
    bool CanShowMRECAd() const { return MRECAd; }
    bool CanShowAppOpenAd() const { return AppOpenAd; }

private:
    void startFetching();
    void endFetching();
    nlohmann::json fetched_ = nlohmann::json::object();
    int handlerId_ = 0;
};

}  // namespace services
