// The simulated device plug-in: the static methods a phone's plug-in class offers to the game
// (toasts, web views, sharing, leaving), links opened in the system browser, and messages the
// plug-in sends back to the game. Toasts are drawn on the kit's canvas for `toastSeconds`; a web
// view is an overlay that names its link. Only http, https and store links naming a package
// are opened (platform/services/LinkCheck.h); anything else is refused and logged. Without a window links are recorded only.
//
//   auto* plugin = plat::DevicePlugin::instance();
//   plugin->callStatic(plat::DevicePlugin::kPluginClass, "ShowToastMessage", {"Coins added"});
//   plugin->onMessage = [](const std::string& method, const std::string& arg) { ... };
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/LiveInstance.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace plat {

/// A plug-in call that cannot be made (unknown class or method, wrong arguments).
class PluginError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DevicePlugin : public Component, public LiveInstance<DevicePlugin> {
public:
    PLAT_COMPONENT(DevicePlugin)

    /// The plug-in class the game calls.
    static constexpr const char* kPluginClass = "com.orvane.webviewhandler.WebViewActivity";

    /// Where toasts and web views are drawn (the kit's canvas); null: the services' own canvas.
    Ref<SceneObject> canvas;
    float toastSeconds = 2.0f;
    /// The application's package identifier (for its store page).
    std::string packageId = "com.spinnerarena.game";
    /// Receives the messages the plug-in sends back: ("OpenLink", package), ("ExitApp", ""),
    /// ("WebViewHidden", link).
    std::function<void(const std::string& method, const std::string& argument)> onMessage;

    void awake() override;
    void update() override;
    void onDestroy() override;

    /// Calls a static method of the plug-in class: "ShowToastMessage"(text), "SetToastObj"(),
    /// "LoadDummyExitView"(link), "LoadDummyMoreGamesView"(link), "showMoreGamesView"(link,
    /// package), "showExitView"(link), "hideWebView"(), "FBShare"(link), "shareIt"(kind).
    /// Throws PluginError for any other class, method or argument count.
    void callStatic(const std::string& className, const std::string& method, const std::vector<std::string>& args);

    /// Shows a toast (replacing one on screen) and records it.
    void showToast(const std::string& message);
    /// Every toast shown since start, oldest first.
    const std::vector<std::string>& toasts() const { return toasts_; }
    /// The toast on screen now ("" when none).
    std::string toastOnScreen() const;

    /// Shows a web view naming `link`; the exit view also offers to leave.
    void showWebView(const std::string& link, bool exitView);
    void hideWebView();
    /// The link of the web view up now ("" when none).
    std::string webViewLink() const { return webView_ ? webViewLink_ : std::string(); }

    /// Opens an http, https or store link in the system browser (recorded only without a
    /// window). Returns false, logging the refusal, for any other link.
    bool openLink(const std::string& link);
    /// Links opened since start, oldest first (the opened ones of linkRequests()).
    std::vector<std::string> openedLinks() const;
    /// One request to open a link, and whether it was opened (false: refused).
    struct LinkRequest {
        std::string url;
        bool opened = false;
    };
    /// Every link asked for since start, refused ones included, oldest first.
    const std::vector<LinkRequest>& linkRequests() const { return requests_; }
    /// True for http and https links with a host and store links naming a package.
    static bool isAllowedLink(const std::string& link);

    /// Opens the share link.
    void share(const std::string& link);
    /// Leaves the game (moves the task to the back and finishes the activity on a phone).
    void exitApp();

private:
    void send(const std::string& method, const std::string& argument);
    static void expectArgs(const std::string& method, const std::vector<std::string>& args, std::size_t count);

    std::vector<std::string> toasts_;
    std::vector<LinkRequest> requests_;
    Ref<SceneObject> toast_;
    std::string toastText_;
    double toastUntil_ = 0;
    Ref<SceneObject> webView_;
    std::string webViewLink_;
    std::string preloadedExitLink_;
    std::string preloadedMoreGamesLink_;
};

}  // namespace plat
