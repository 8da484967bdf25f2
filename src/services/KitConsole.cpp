/*
 * Static-style entry points that let a console read what is on screen and trigger services. The
 * readers return an empty list when their source does not exist, and the actions report problems
 * as text.
 */
#include "services/KitConsole.h"

#include "platform/services/DevicePlugin.h"
#include "platform/services/ServiceAnswers.h"
#include "services/AD_Wrapper.h"
#include "services/AdManager.h"

namespace services {

std::vector<std::string> toastsShown() {
    const plat::DevicePlugin* plugin = plat::DevicePlugin::instance();
    return plugin ? plugin->toasts() : std::vector<std::string>{};
}

std::vector<std::string> pagesShown() {
    return AdManager::instance ? AdManager::instance->PagesShownNow() : std::vector<std::string>{};
}

std::string setServiceAnswers(const nlohmann::json& answers) { return plat::ServiceAnswers::current().apply(answers); }

std::string showAdvert(const std::string& kind) {
    AD_Wrapper* ads = AD_Wrapper::instance;
    // Checked before the kind, so an unknown kind also gets this answer when no wrapper exists.
    if (!ads) return "There is no ad wrapper in the loaded scenes.";
    if (kind == "interstitial") ads->ShowInterstitial();
    else if (kind == "rewarded") ads->ShowRewarded([] {});
    else if (kind == "appOpen") ads->ShowAppOpen();
    else return "Unknown advert kind \"" + kind + "\".";
    // Empty means the request was passed on, not that an advert appeared.
    return {};
}

}  // namespace services
