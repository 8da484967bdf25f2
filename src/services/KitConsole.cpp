#include "services/KitConsole.h"

#include <functional>
#include <optional>
#include <utility>

#include "platform/services/DevicePlugin.h"
#include "platform/services/Notifications.h"
#include "platform/services/ServiceAnswers.h"
#include "services/AD_Wrapper.h"
#include "services/AdManager.h"
#include "services/KitPopups.h"
#include "services/SocialBtnsController.h"
#include "services/XmlLoader.h"

using nlohmann::json;

namespace services {

namespace {

// Each part of the kit's snapshot: nothing while that part does not exist.
std::optional<json> notificationsPart() {
    const plat::Notifications* service = plat::Notifications::instance();
    if (!service) return std::nullopt;
    json reminders = json::array();
    for (const plat::LocalNotification& n : service->scheduled())
        reminders.push_back({{"id", n.id}, {"hours", n.delaySeconds / 3600.0}, {"message", n.message}});
    return reminders;
}

std::optional<json> moreGamesPart() {
    const XmlLoader* xml = services::find<XmlLoader>();
    if (!xml) return std::nullopt;
    return json{{"nodeCount", xml->nodeCount()},
                {"iconsLoaded", xml->numberOfIconLoaded()},
                {"featuresLoaded", xml->numberOfFeatureImagesLoaded()},
                {"allImagesLoaded", xml->allImagesLoaded()}};
}

std::optional<json> socialPart() {
    const SocialBtnsController* slot = SocialBtnsController::instance;
    if (!slot) return std::nullopt;
    const auto shown = slot->shown();
    return json{{"BtnType", slot->btnType()},
                {"shown", shown ? json(SocialBtnsController::kNetworkNames[static_cast<std::size_t>(*shown)]) : json()}};
}

// The parts in the snapshot's order; a new part of the kit is one line here.
const std::pair<const char*, std::function<std::optional<json>()>> kParts[] = {
    {"notifications", notificationsPart},
    {"moreGames", moreGamesPart},
    {"social", socialPart},
};

}  // namespace

json kitSnapshot() {
    json kit = json::object();
    for (const auto& [name, part] : kParts)
        if (std::optional<json> value = part()) kit[name] = std::move(*value);
    return kit.empty() ? json() : kit;
}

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
    if (!ads) return "There is no ad wrapper in the loaded scenes.";
    if (kind == "interstitial") ads->ShowInterstitial();
    else if (kind == "rewarded") ads->ShowRewarded([] {});
    else if (kind == "appOpen") ads->ShowAppOpen();
    else return "Unknown advert kind \"" + kind + "\".";
    return {};
}

}  // namespace services
