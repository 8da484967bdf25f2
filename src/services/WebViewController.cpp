/*
 * Passes game requests to the device plug-in by method name and routes the plug-in's messages back
 * to the matching method here. Calls made through CallPlugin throw on failure, while OpenURL
 * reports a missing plug-in as false. Two flags record which web view is up, and the back key
 * decides from them.
 */
#include "services/WebViewController.h"

#include "platform/core/Log.h"
#include "platform/services/DevicePlugin.h"
#include "services/AdManager.h"

namespace services {

void WebViewController::awake() {
    // The newest controller takes over, which is why onDestroy clears the pointer only if it still
    // refers to this one.
    instance = this;
    if (auto* plugin = plat::DevicePlugin::instance()) {
        plat::Ref<WebViewController> self(this);
        // The callback stays with the plug-in after this component is gone, so it holds a checked
        // reference. Unknown method names are ignored.
        plugin->onMessage = [self](const std::string& method, const std::string& arg) {
            if (!self) return;
            if (method == "OpenLink") self->OpenLink(arg);
            else if (method == "ExitApp") self->ExitApp(arg);
            else if (method == "WebViewHidden") self->WebViewHidden(arg);
        };
    }
}

void WebViewController::start() { SetToastObj(); }

void WebViewController::onDestroy() {
    if (instance == this) instance = nullptr;
}

void WebViewController::CallPlugin(const std::string& method, const std::vector<std::string>& args) {
    plat::DevicePlugin* plugin = plat::DevicePlugin::instance();
    // Throws the same type as a failed call, so callers need one catch for both.
    if (!plugin) throw plat::PluginError("The device plug-in is not available.");
    plugin->callStatic(plat::DevicePlugin::kPluginClass, method, args);
}

bool WebViewController::OpenURL(const std::string& link) {
    plat::DevicePlugin* plugin = plat::DevicePlugin::instance();
    if (!plugin) {
        plat::log::error("No device plug-in to open the link " + link);
        return false;
    }
    return plugin->openLink(link);
}

void WebViewController::ShowToastMsg(const std::string& msg) {
    plat::log::info("----------- callToShowToastMsg");
    CallPlugin("ShowToastMessage", {msg});
}

void WebViewController::SetToastObj() { CallPlugin("SetToastObj", {}); }

void WebViewController::LoadDummyUrls() {
    const AdManager* ads = AdManager::instance;
    // Without an ad manager the plug-in still gets both calls, with empty links.
    CallPlugin("LoadDummyExitView", {ads ? ads->ExitLink : std::string()});
    CallPlugin("LoadDummyMoreGamesView", {ads ? ads->MgLink : std::string()});
}

void WebViewController::ShowMoreGames() {
    showWebView = true;
    CallPlugin("showMoreGamesView", {AdManager::instance ? AdManager::instance->MgLink : std::string(), packageId});
}

void WebViewController::BackPressedAction() {
    // The more-games view is tested first. With no view up, one press shows the exit view and the
    // next hides it.
    if (showWebView) {
        CallPlugin("hideWebView", {});
        showWebView = false;
    } else if (showExitView) {
        CallPlugin("hideWebView", {});
        showExitView = false;
    } else {
        CallPlugin("showExitView", {AdManager::instance ? AdManager::instance->ExitLink : std::string()});
        showExitView = true;
    }
}

void WebViewController::OpenLink(const std::string& str) {
    plat::log::info("---------- OpenLink=" + str);
    OpenURL("market://details?id=" + str);
}

void WebViewController::ExitApp(const std::string& /*str*/) {
    plat::log::info("----------ExitApp---");
    if (auto* plugin = plat::DevicePlugin::instance()) plugin->exitApp();
}

void WebViewController::WebViewHidden(const std::string& str) { plat::log::info("---------- WebViewHidden=" + str); }

}  // namespace services
