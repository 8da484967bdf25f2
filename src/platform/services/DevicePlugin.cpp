/*
 * Turns plug-in calls made by name into drawn toasts, web view overlays and browser links.
 * callStatic() checks the class, the method and the argument count, then hands over to the same
 * public methods that can be called directly. Every link, shared ones included, passes through
 * openLink(), which records it before acting on it. Toasts expire in update(), while a web view
 * stays until it is hidden or replaced. Button presses on a web view go back to the game through
 * send().
 */
#include "platform/services/DevicePlugin.h"

#include <algorithm>
#include <cctype>

#include <SDL.h>

#include "platform/core/Backend.h"
#include "platform/core/Build.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/LinkCheck.h"
#include "platform/services/ServiceCards.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace plat {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A store link as a desktop browser can open it.
std::string browserForm(const std::string& link) {
    const std::string marketDetails = "market://details?id=";
    if (lower(link.substr(0, marketDetails.size())) == marketDetails)
        return "https://play.google.com/store/apps/details?id=" + link.substr(marketDetails.size());
    if (lower(link.substr(0, 9)) == "market://") return "https://play.google.com/store/" + link.substr(9);
    return link;
}

}  // namespace

void DevicePlugin::awake() { publish(); }

void DevicePlugin::onDestroy() {
    withdraw();
}

void DevicePlugin::update() {
    // Unscaled time lets a toast run out even while game time is slowed or stopped.
    if (toast_ && Time::unscaledTime() >= toastUntil_) {
        engine().destroy(toast_.get());
        toast_.reset();
    }
}

void DevicePlugin::expectArgs(const std::string& method, const std::vector<std::string>& args, std::size_t count) {
    if (args.size() != count)
        throw PluginError("The plug-in method " + method + " takes " + std::to_string(count) + " argument(s), got " +
                          std::to_string(args.size()) + ".");
}

void DevicePlugin::callStatic(const std::string& className, const std::string& method,
                              const std::vector<std::string>& args) {
    // Names are matched exactly, case included. Each branch checks the count before it reads
    // args[0], so a short list throws PluginError instead of being read past its end.
    if (className != kPluginClass) throw PluginError("No plug-in class named " + className + ".");
    if (method == "ShowToastMessage") { expectArgs(method, args, 1); showToast(args[0]); return; }
    if (method == "SetToastObj") { expectArgs(method, args, 0); return; }
    if (method == "LoadDummyExitView") { expectArgs(method, args, 1); preloadedExitLink_ = args[0]; return; }
    if (method == "LoadDummyMoreGamesView") { expectArgs(method, args, 1); preloadedMoreGamesLink_ = args[0]; return; }
    if (method == "showMoreGamesView") { expectArgs(method, args, 2); showWebView(args[0], false); return; }
    if (method == "showExitView") { expectArgs(method, args, 1); showWebView(args[0], true); return; }
    if (method == "hideWebView") { expectArgs(method, args, 0); hideWebView(); return; }
    if (method == "FBShare") { expectArgs(method, args, 1); share(args[0]); return; }
    if (method == "shareIt") {
        expectArgs(method, args, 1);
        // The link is built from packageId, whatever the argument says.
        share("https://play.google.com/store/apps/details?id=" + packageId);
        return;
    }
    throw PluginError("The plug-in class has no static method " + method + ".");
}

void DevicePlugin::showToast(const std::string& message) {
    toasts_.push_back(message);
    log::info("Toast: " + message);
    // The old strip goes before the new one is built, so at most one toast is up and the latest
    // message wins.
    if (toast_) engine().destroy(toast_.get());
    Engine& e = engine();
    // A thin strip along the top edge, between the corners' buttons and above the pages' close
    // buttons, so a toast hides nothing that could be pressed.
    SceneObject* strip = cards::strip(e, cards::layer(e, canvas), "Toast", {0, 326, 0}, {640, 52},
                                      Color::hex(0x1E2A4A, 0.92f));
    build::anchor(strip, Anchor::Top);
    SceneObject* text = cards::caption(e, strip, "ToastText", {0, 0, 0}, message, 24);
    // 620 of the strip's 640 units leaves 10 free at each side.
    text->get<UIRect>()->size.x = 620;  // a long message is cut to the strip
    text->get<UIText>()->ellipsis = true;
    toast_ = strip;
    toastText_ = message;
    // The end time is fixed here: a toast shown at 10.0 with toastSeconds 2.0 goes at the first
    // update at or after 12.0. Changing toastSeconds later affects only later toasts.
    toastUntil_ = Time::unscaledTime() + toastSeconds;
}

// toastText_ keeps its last value after the toast has gone, so toast_ decides whether it counts.
std::string DevicePlugin::toastOnScreen() const { return toast_ ? toastText_ : std::string(); }

void DevicePlugin::showWebView(const std::string& link, bool exitView) {
    hideWebView();
    Engine& e = engine();
    SceneObject* card = cards::fullScreen(e, cards::layer(e, canvas), exitView ? "ExitWebView" : "WebView",
                                          cards::kDialogColor);
    cards::cardCaption(e, card, "WebViewTitle", {0, 180, 0}, exitView ? "Leaving so soon?" : "Web page", 48, cards::kTextDark);
    cards::cardCaption(e, card, "WebViewLink", {0, 60, 0}, link, 30, cards::kTextDark);
    SceneObject* close = cards::action(e, card, "WebViewCloseBtn", {460, 240, 0}, {90, 90}, "X", [this] {
        // Copied so that the handler still gets the closed view's link if it shows another view,
        // which overwrites webViewLink_.
        const std::string shown = webViewLink_;
        hideWebView();
        send("WebViewHidden", shown);
    }, cards::kCloseColor);
    build::portrait(close, {290, 400, 0});  // upright: the tall panel's top right corner
    // The button only reports "ExitApp"; the view stays up and leaving is up to the receiver of
    // the message.
    if (exitView) cards::action(e, card, "WebViewExitBtn", {0, -160, 0}, {300, 96}, "Exit", [this] { send("ExitApp", ""); });
    webView_ = card;
    webViewLink_ = link;
    log::info("WebView: " + link);
}

void DevicePlugin::hideWebView() {
    if (webView_) engine().destroy(webView_.get());
    webView_.reset();
}

bool DevicePlugin::isAllowedLink(const std::string& link) { return links::isOpenable(link); }

std::vector<std::string> DevicePlugin::openedLinks() const {
    std::vector<std::string> links;
    for (const LinkRequest& request : requests_)
        if (request.opened) links.push_back(request.url);
    return links;
}

bool DevicePlugin::openLink(const std::string& link) {
    const bool allowed = isAllowedLink(link);
    // Recorded before the browser is tried, so `opened` and the return value tell that the link
    // passed the check, not that a browser came up.
    requests_.push_back({link, allowed});
    if (!allowed) {
        log::error("Refused to open the link \"" + link + "\": only http, https and store links naming a package are opened");
        return false;
    }
    log::info("Opening link " + link);
    // The window test comes first, so without a window SDL is never called. SDL_OpenURL returns 0
    // on success.
    if (engine().backend().hasWindow() && SDL_OpenURL(browserForm(link).c_str()) != 0)
        log::error(std::string("Could not open the link: ") + SDL_GetError());
    return true;
}

void DevicePlugin::share(const std::string& link) { openLink(link); }

void DevicePlugin::exitApp() {
    log::info("DevicePlugin: leaving the game");
    engine().requestQuit();
}

void DevicePlugin::send(const std::string& method, const std::string& argument) {
    // An empty std::function throws when called, so messages are dropped while no receiver is set.
    if (onMessage) onMessage(method, argument);
}

}  // namespace plat
