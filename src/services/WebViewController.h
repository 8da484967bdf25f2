// The bridge to the device plug-in class: toasts, web views for more games and for leaving,
// the back key's web-view handling, store links, and the messages the plug-in sends back
// (OpenLink, ExitApp and the hide notice WebViewHidden).
//
//   WebViewController::instance->ShowToastMsg("Coins added");
//   WebViewController::CallPlugin("FBShare", {url});      // throws plat::PluginError on failure
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace services {

class WebViewController : public plat::Component {
public:
    PLAT_COMPONENT(WebViewController)

    static inline WebViewController* instance = nullptr;

    /// The more-games web view is up / the exit web view is up.
    bool showWebView = false;
    bool showExitView = false;
    /// The application's package identifier (for the more-games view).
    std::string packageId = "com.spinnerarena.game";

    void awake() override;
    void start() override;
    void onDestroy() override;

    /// Logs the call, then the plug-in's "ShowToastMessage".
    void ShowToastMsg(const std::string& msg);
    /// The plug-in's "SetToastObj" (before the first frame).
    void SetToastObj();
    /// Preloads the exit and more-games web views with the ad manager's links.
    void LoadDummyUrls();
    /// Shows the more-games web view.
    void ShowMoreGames();
    /// The back key: hides a web view that is up, otherwise shows the exit web view.
    void BackPressedAction();
    /// From the plug-in: opens the store page of the package `str`.
    void OpenLink(const std::string& str);
    /// From the plug-in: leaves the game.
    void ExitApp(const std::string& str);
    /// From the plug-in: a web view was hidden.
    void WebViewHidden(const std::string& str);

    /// One static call into the plug-in class; failures (plat::PluginError, or no plug-in at
    /// all) propagate to the caller.
    static void CallPlugin(const std::string& method, const std::vector<std::string>& args);
    /// Opens a link in the browser or the store; false (and a log line) when refused.
    static bool OpenURL(const std::string& link);
};

}  // namespace services
