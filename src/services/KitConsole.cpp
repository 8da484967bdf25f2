/*
 * Gives tools a view of the kit and a few ways to drive it. The snapshot is built from a table of
 * part functions, each of which looks up its live component and returns either JSON or nothing.
 * The remaining functions pass straight through to the device plug-in, the ad manager, the
 * simulated services or the ad wrapper.
 */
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
#include "services/RatePopHandler.h"
#include "services/SocialBtnsController.h"
#include "services/XmlLoader.h"
#include "util/Page.h"

using nlohmann::json;

namespace services {

namespace {

// Each part of the kit's snapshot: nothing while that part does not exist.
// The popups of the ad manager's registry that are shown now, by their component's name.
std::optional<json> popupsPart() {
    const AdManager* ads = AdManager::instance;
    if (!ads) return std::nullopt;
    json names = json::array();
    // Registry entries may be empty references, and a popup under a hidden parent counts as hidden
    // even if its own flag is on. Objects without a page component have no name to report and are
    // skipped.
    for (const auto& ref : ads->Allpopups) {
        const plat::SceneObject* popup = ref.get();
        if (!popup || !popup->activeInHierarchy()) continue;
        if (const auto* page = popup->get<util::PageBase>()) names.push_back(page->pageName());
    }
    return names;
}

std::optional<json> ratingPart() {
    const RatePopHandler* rate = RatePopHandler::instance;
    if (!rate) return std::nullopt;
    return json{{"litStars", rate->litStars()}, {"rateShown", rate->rateShown()}, {"thankYouShown", rate->thankYouShown()}};
}

std::optional<json> notificationsPart() {
    const plat::Notifications* service = plat::Notifications::instance();
    if (!service) return std::nullopt;
    json reminders = json::array();
    // Delays are kept in seconds but reported in hours, so 5400 seconds reads as 1.5.
    for (const plat::LocalNotification& n : service->scheduled())
        reminders.push_back({{"id", n.id}, {"hours", n.delaySeconds / 3600.0}, {"message", n.message}});
    return reminders;
}

std::optional<json> moreGamesPart() {
    // Found by searching the components of the loaded scenes, so this costs a walk over the
    // objects on each snapshot.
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
    // The shown network's value doubles as its index into kNetworkNames, so the two must keep the
    // same order. With no network shown the field is a JSON null.
    return json{{"BtnType", slot->btnType()},
                {"shown", shown ? json(SocialBtnsController::kNetworkNames[static_cast<std::size_t>(*shown)]) : json()}};
}

// The parts in the snapshot's order; a new part of the kit is one line here.
const std::pair<const char*, std::function<std::optional<json>()>> kParts[] = {
    {"popups", popupsPart},
    {"rating", ratingPart},
    {"notifications", notificationsPart},
    {"moreGames", moreGamesPart},
    {"social", socialPart},
};

}  // namespace

json kitSnapshot() {
    json kit = json::object();
    // A part that exists but has nothing to list still gets its field: with an ad manager and no
    // popup open, "popups" is an empty array, whereas without an ad manager the field is absent.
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
    // Checked before the kind, so an unknown kind is reported only when a wrapper exists.
    if (!ads) return "There is no ad wrapper in the loaded scenes.";
    if (kind == "interstitial") ads->ShowInterstitial();
    else if (kind == "rewarded") ads->ShowRewarded([] {});
    else if (kind == "appOpen") ads->ShowAppOpen();
    else return "Unknown advert kind \"" + kind + "\".";
    return {};
}

}  // namespace services
