#include "platform/services/Notifications.h"

#include <ctime>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace plat {
namespace {

Notifications* g_notifications = nullptr;

nlohmann::json toJson(const LocalNotification& n) {
    const Color& c = n.smallIconColor;
    return {{"id", n.id}, {"delaySeconds", n.delaySeconds}, {"fireUnixTime", n.fireUnixTime}, {"title", n.title},
            {"message", n.message}, {"ticker", n.ticker}, {"sound", n.sound}, {"vibrate", n.vibrate},
            {"lights", n.lights}, {"smallIcon", n.smallIcon}, {"smallIconColor", {c.r, c.g, c.b, c.a}},
            {"largeIcon", n.largeIcon}};
}

LocalNotification fromJson(const nlohmann::json& j) {
    LocalNotification n;
    n.id = j.value("id", 0);
    n.delaySeconds = j.value("delaySeconds", 0.0);
    n.fireUnixTime = j.value("fireUnixTime", 0LL);
    n.title = j.value("title", std::string());
    n.message = j.value("message", std::string());
    n.ticker = j.value("ticker", std::string("Ticker"));
    n.sound = j.value("sound", true);
    n.vibrate = j.value("vibrate", true);
    n.lights = j.value("lights", true);
    n.smallIcon = j.value("smallIcon", std::string());
    if (auto c = j.find("smallIconColor"); c != j.end() && c->is_array() && c->size() == 4)
        n.smallIconColor = {(*c)[0].get<float>(), (*c)[1].get<float>(), (*c)[2].get<float>(), (*c)[3].get<float>()};
    n.largeIcon = j.value("largeIcon", std::string());
    return n;
}

}  // namespace

Notifications* Notifications::instance() { return g_notifications; }

void Notifications::awake() {
    g_notifications = this;
    read();
}

void Notifications::onDestroy() {
    if (g_notifications == this) g_notifications = nullptr;
}

std::string Notifications::filePath() const {
    const std::string& dir = engine().config().dataDir;
    return dir.empty() ? std::string() : (std::filesystem::path(dir) / "notifications.json").string();
}

void Notifications::cancelAll() {
    scheduled_.clear();
    write();
}

void Notifications::schedule(LocalNotification notification) {
    notification.fireUnixTime = static_cast<long long>(std::time(nullptr)) + static_cast<long long>(notification.delaySeconds);
    scheduled_.push_back(std::move(notification));
    write();
}

void Notifications::read() {
    const std::string path = filePath();
    if (path.empty()) return;
    std::ifstream in(path);
    if (!in) return;
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_array()) {
        log::warning("Notifications: ignoring unreadable " + path);
        return;
    }
    try {
        for (const auto& item : j)
            if (item.is_object()) scheduled_.push_back(fromJson(item));
    } catch (const nlohmann::json::exception& e) {
        log::warning(std::string("Notifications: ignoring a bad entry: ") + e.what());
    }
}

void Notifications::write() const {
    const std::string path = filePath();
    if (path.empty()) return;
    nlohmann::json all = nlohmann::json::array();
    for (const LocalNotification& n : scheduled_) all.push_back(toJson(n));
    std::ofstream out(path, std::ios::trunc);
    out << all.dump(2) << '\n';
    if (!out) log::error("Notifications: could not write " + path);
}

}  // namespace plat
