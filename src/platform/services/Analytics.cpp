#include "platform/services/Analytics.h"

#include <ctime>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/store/DataFile.h"

namespace plat {

void Analytics::awake() {
    publish();
    // The file is the game's own; something else in its place would refuse every event.
    const std::string path = filePath();
    if (path.empty() || datafile::kindOf(path) != datafile::Kind::Other) return;
    log::warning("Analytics: " + path + " is not a regular file; " + datafile::setAside(path));
}

void Analytics::onDestroy() {
    withdraw();
}

std::string Analytics::filePath() const {
    return datafile::pathIn(engine().config().dataDir, "analytics.jsonl");
}

void Analytics::logEvent(const std::string& name, const nlohmann::json& parameters) {
    nlohmann::json line = {{"event", name},
                           {"parameters", parameters},
                           {"unixTime", static_cast<long long>(std::time(nullptr))},
                           {"sessionTime", Time::unscaledTime()}};
    events_.push_back(line);
    const std::string path = filePath();
    if (path.empty()) return;
    std::string why;
    const bool written = datafile::append(path, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", why);
    // Said once for a spell of failing writes (a full disk refuses every event alike).
    writeSpell_.note(written, "Analytics: could not save events: " + why + "; they are kept for this run only",
                     "Analytics: events are saved again");
}

}  // namespace plat
