#include "services/KitConsole.h"

#include "platform/services/DevicePlugin.h"
#include "platform/services/ServiceAnswers.h"
#include "services/AdManager.h"

namespace kit {

std::vector<std::string> toastsShown() {
    const plat::DevicePlugin* plugin = plat::DevicePlugin::instance();
    return plugin ? plugin->toasts() : std::vector<std::string>{};
}

std::vector<std::string> pagesShown() {
    return AdManager::instance ? AdManager::instance->PagesShownNow() : std::vector<std::string>{};
}

std::string setServiceAnswers(const nlohmann::json& answers) { return plat::ServiceAnswers::current().apply(answers); }

}  // namespace kit
