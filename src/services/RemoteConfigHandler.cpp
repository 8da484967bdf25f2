/*
 * Runs a chain against the platform's remote config service: start, anonymous sign-in, fetch, then
 * applying the values. The callbacks hold a Ref to this component, so they leave it alone once it
 * is destroyed. A failed step and a finished fetch both end in endFetching, which raises
 * fetchEnded at most once. The ad switches keep their scene values until a response overrides
 * them.
 */
#include "services/RemoteConfigHandler.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/services/RemoteConfig.h"

namespace services {

void RemoteConfigHandler::awake() {
    if (Instance && Instance != this) {
        // A second handler removes its whole object and starts no fetch. Its onDestroy then finds
        // no handler id and another Instance, so the first one is left untouched.
        engine().destroy(&object());
        return;
    }
    Instance = this;
    startFetching();
}

void RemoteConfigHandler::onDestroy() {
    if (handlerId_)
        if (auto* rc = plat::RemoteConfig::instance()) rc->removeFetchHandler(handlerId_);
    if (Instance == this) Instance = nullptr;
}

void RemoteConfigHandler::startFetching() {
    plat::RemoteConfig* rc = plat::RemoteConfig::instance();
    if (!rc) {
        plat::log::error("Remote config service is not available");
        // This is set directly and fetchEnded is not raised, so code that waits for the end has to
        // test fetchDone first.
        fetchDone = true;
        return;
    }
    plat::Ref<RemoteConfigHandler> self(this);
    // Each step waits for the previous one; a failure ends the start-up with the scene values.
    auto fetch = [self, rc] {
        // The callbacks hold rc as a raw pointer, so it is used only while it is still the current
        // service.
        if (!self || plat::RemoteConfig::instance() != rc) return;
        // The handler is registered before the fetch begins, so that values it delivers find a
        // receiver.
        self->handlerId_ = rc->addFetchHandler([self](const nlohmann::json& values) {
            if (self) self->ApplyRemoteConfig(values);
        });
        // The result is ignored: success and failure both end the wait.
        rc->fetch([self](bool) {
            if (self) self->endFetching();
        });
    };
    auto signIn = [self, rc, fetch] {
        if (!self || plat::RemoteConfig::instance() != rc) return;
        if (rc->isSignedIn()) return fetch();
        rc->signInAnonymously([self, fetch](bool ok) {
            if (ok) return fetch();
            plat::log::error("Remote config sign-in failed");
            if (self) self->endFetching();
        });
    };
    if (rc->isStarted()) return signIn();
    rc->start([self, signIn](bool ok) {
        if (ok) return signIn();
        plat::log::error("Remote config start failed");
        if (self) self->endFetching();
    });
}

void RemoteConfigHandler::endFetching() {
    if (fetchDone) return;
    fetchDone = true;
    fetchEnded.emit();
}

std::string RemoteConfigHandler::LoadStringValue(const std::string& defaultVal, const std::string& keyName) const {
    auto it = fetched_.find(keyName);
    return it != fetched_.end() && it->is_string() ? it->get<std::string>() : defaultVal;
}

bool RemoteConfigHandler::LoadKeyValue(bool defaultVal, const std::string& keyName) const {
    auto it = fetched_.find(keyName);
    if (it == fetched_.end()) return defaultVal;
    // Only a missing key keeps the default. A key with another type, such as the string "true",
    // reads as false, whereas LoadStringValue falls back to its default.
    return it->is_boolean() ? it->get<bool>() : false;
}

void RemoteConfigHandler::ApplyRemoteConfig(const nlohmann::json& response) {
    // Anything but an object becomes an empty one, so later lookups find no key and return their
    // defaults.
    fetched_ = response.is_object() ? response : nlohmann::json::object();
    // Test mode keeps the ad switches as they are, but the response is stored already and the Load
    // functions read from it.
    if (!isTestMode) {
        // Each switch is its own default, so a key absent from the response leaves it unchanged.
        BannerAd = LoadKeyValue(BannerAd, "BannerAd");
        InterstitialAd = LoadKeyValue(InterstitialAd, "InterstitialAd");
        RewardedAd = LoadKeyValue(RewardedAd, "RewardedAd");
        RewardedInterstitialAd = LoadKeyValue(RewardedInterstitialAd, "RewardedInterstitialAd");
        AppOpenAd = LoadKeyValue(AppOpenAd, "AppOpenAd");
        MRECAd = LoadKeyValue(MRECAd, "MrecAd");
    }
    isInitialized = true;
}

}  // namespace services
