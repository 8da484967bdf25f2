#include "platform/services/Analytics.h"

#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace plat {
namespace {
Analytics* g_analytics = nullptr;
}  // namespace

Analytics* Analytics::instance() { return g_analytics; }

void Analytics::awake() { g_analytics = this; }

void Analytics::onDestroy() {
    if (g_analytics == this) g_analytics = nullptr;
}

std::string Analytics::filePath() const {
    const std::string& dir = engine().config().dataDir;
    return dir.empty() ? std::string() : (std::filesystem::path(dir) / "analytics.jsonl").string();
}

void Analytics::logEvent(const std::string& name, const nlohmann::json& parameters) {
    nlohmann::json line = {{"event", name},
                           {"parameters", parameters},
                           {"unixTime", static_cast<long long>(std::time(nullptr))},
                           {"sessionTime", Time::unscaledTime()}};
    events_.push_back(line);
    const std::string path = filePath();
    if (path.empty()) return;
    std::ofstream out(path, std::ios::app);
    out << line.dump() << '\n';
    if (!out) log::error("Analytics: could not write " + path);
}

}  // namespace plat
