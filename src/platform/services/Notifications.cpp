/*
 * Keeps the schedule as a list in memory and mirrors it to a JSON file. awake() publishes the
 * instance and loads the file; after that, cancelAll(), schedule() and replaceAll() change the
 * list first and then rewrite the whole file. Loading runs the other way: parseSchedule() hands
 * each array element to fromJson(), whose field readers share one `why` string for the first
 * fault. New entries pass through add(), which bounds the delay and stamps the fire time, while
 * loaded ones bypass it.
 */
#include "platform/services/Notifications.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/DataFile.h"

namespace plat {

namespace {

// The keys must match those fromJson() looks up, since an absent key silently falls back to its
// default. The outer braces become an object because each element is a pair starting with a
// string; the four colour numbers become an array.
nlohmann::json toJson(const LocalNotification& n) {
    const Color& c = n.smallIconColor;
    return {{"id", n.id}, {"delaySeconds", n.delaySeconds}, {"fireUnixTime", n.fireUnixTime}, {"title", n.title},
            {"message", n.message}, {"ticker", n.ticker}, {"sound", n.sound}, {"vibrate", n.vibrate},
            {"lights", n.lights}, {"smallIcon", n.smallIcon}, {"smallIconColor", {c.r, c.g, c.b, c.a}},
            {"largeIcon", n.largeIcon}};
}

// Field readers for one entry: a field that is absent keeps the default; one of the wrong kind
// or out of range makes the entry bad (false, with `why` naming the field).
bool readText(const nlohmann::json& j, const char* key, std::string& out, std::string& why) {
    const auto it = j.find(key);
    if (it == j.end()) return true;
    // The comma operator fills `why` first, then yields false as the result.
    if (!it->is_string()) return (why = std::string("\"") + key + "\" is not a string"), false;
    out = it->get<std::string>();
    return true;
}

bool readFlag(const nlohmann::json& j, const char* key, bool& out, std::string& why) {
    const auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_boolean()) return (why = std::string("\"") + key + "\" is not true or false"), false;
    out = it->get<bool>();
    return true;
}

template <typename Int>
bool readWhole(const nlohmann::json& j, const char* key, Int& out, std::string& why) {
    const auto it = j.find(key);
    if (it == j.end()) return true;
    // The unsigned case is tested first because the library also counts unsigned values as
    // integers, and reading a huge one as signed would change it. For a 32-bit id, 2147483648 is
    // unsigned and above the maximum, so it is refused; -1 takes the signed branch and fits; 3.0
    // is a floating-point value and is refused.
    const bool fits = it->is_number_unsigned()
                          ? it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<Int>::max())
                          : it->is_number_integer() && it->get<std::int64_t>() >= std::numeric_limits<Int>::min() &&
                                it->get<std::int64_t>() <= std::numeric_limits<Int>::max();
    if (!fits) return (why = std::string("\"") + key + "\" is not a whole number in range"), false;
    out = it->is_number_unsigned() ? static_cast<Int>(it->get<std::uint64_t>()) : static_cast<Int>(it->get<std::int64_t>());
    return true;
}

// Accepts whole and fractional numbers from -limit to limit, both included. `out` is written only
// on success.
bool readNumber(const nlohmann::json& value, double limit, double& out) {
    if (!value.is_number()) return false;
    const double d = value.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > limit) return false;
    out = d;
    return true;
}

// Starts from a default LocalNotification and overwrites the fields that are present, so the entry
// {} is valid and gives id 0 with the ticker "Ticker". One bad field rejects the whole entry.
std::optional<LocalNotification> fromJson(const nlohmann::json& j, std::string& why) {
    if (!j.is_object()) {
        why = "it is not an object";
        return std::nullopt;
    }
    LocalNotification n;
    const auto delay = j.find("delaySeconds");
    if (delay != j.end() && !readNumber(*delay, Notifications::kMaxDelaySeconds, n.delaySeconds)) {
        why = "\"delaySeconds\" is not a number of seconds in range";
        return std::nullopt;
    }
    // The chain stops at the first reader that fails, so `why` names the earliest bad field in
    // this order, not in the order of the file.
    if (!readWhole(j, "id", n.id, why) || !readWhole(j, "fireUnixTime", n.fireUnixTime, why) ||
        !readText(j, "title", n.title, why) || !readText(j, "message", n.message, why) ||
        !readText(j, "ticker", n.ticker, why) || !readFlag(j, "sound", n.sound, why) ||
        !readFlag(j, "vibrate", n.vibrate, why) || !readFlag(j, "lights", n.lights, why) ||
        !readText(j, "smallIcon", n.smallIcon, why) || !readText(j, "largeIcon", n.largeIcon, why))
        return std::nullopt;
    if (auto c = j.find("smallIconColor"); c != j.end()) {
        double rgba[4] = {};
        // The size is checked before any element is indexed, as indexing a const array past its
        // end is undefined. The bound of 1e6 keeps each value well within a float; components are
        // not clamped to 0..1.
        const bool ok = c->is_array() && c->size() == 4 && readNumber((*c)[0], 1e6, rgba[0]) &&
                        readNumber((*c)[1], 1e6, rgba[1]) && readNumber((*c)[2], 1e6, rgba[2]) &&
                        readNumber((*c)[3], 1e6, rgba[3]);
        if (!ok) {
            why = "\"smallIconColor\" is not four numbers";
            return std::nullopt;
        }
        n.smallIconColor = {static_cast<float>(rgba[0]), static_cast<float>(rgba[1]), static_cast<float>(rgba[2]),
                            static_cast<float>(rgba[3])};
    }
    return n;
}

}  // namespace

void Notifications::awake() {
    publish();
    read();
}

void Notifications::onDestroy() {
    withdraw();
}

std::string Notifications::filePath() const {
    return datafile::pathIn(engine().config().dataDir, "notifications.json");
}

void Notifications::cancelAll() {
    // The file is kept and rewritten as an empty array, so the next run loads an empty schedule.
    scheduled_.clear();
    write();
}

void Notifications::add(LocalNotification notification) {
    // Written as a negation so that NaN, which fails every comparison, becomes 0 along with
    // negative delays.
    if (!(notification.delaySeconds >= 0)) notification.delaySeconds = 0;
    notification.delaySeconds = std::min(notification.delaySeconds, kMaxDelaySeconds);
    // Replaces whatever fire time the caller set. The cap above keeps the cast in range, and the
    // fraction is dropped: a delay of 90.7 fires 90 seconds from now.
    notification.fireUnixTime = static_cast<long long>(std::time(nullptr)) + static_cast<long long>(notification.delaySeconds);
    scheduled_.push_back(std::move(notification));
}

void Notifications::schedule(LocalNotification notification) {
    add(std::move(notification));
    write();
}

void Notifications::replaceAll(std::vector<LocalNotification> notifications) {
    // The parameter is the method's own copy, so clearing first does no harm even when the caller
    // passes scheduled() itself.
    scheduled_.clear();
    for (LocalNotification& n : notifications) add(std::move(n));
    write();
}

std::optional<std::vector<LocalNotification>> Notifications::parseSchedule(std::string_view text, int& skipped,
                                                                          std::string& why) {
    skipped = 0;
    const std::optional<nlohmann::json> j = datafile::parseJson(text, why);
    if (!j) return std::nullopt;
    if (!j->is_array()) {
        why = "it is not a JSON array";
        return std::nullopt;
    }
    std::vector<LocalNotification> schedule;
    // With three entries of which the last two are bad, the result holds one notification,
    // `skipped` is 2 and `why` tells the second entry's fault.
    for (const nlohmann::json& item : *j) {
        std::string itemWhy;
        if (std::optional<LocalNotification> n = fromJson(item, itemWhy)) {
            schedule.push_back(std::move(*n));
        } else {
            if (skipped == 0) why = itemWhy;  // the first bad entry's fault, for the log
            ++skipped;
        }
    }
    return schedule;
}

void Notifications::read() {
    const std::string path = filePath();
    std::string why;
    int skipped = 0;
    std::optional<std::vector<LocalNotification>> schedule = datafile::readParsed(
        path, why, [&skipped](std::string_view bytes, std::string& w) { return parseSchedule(bytes, skipped, w); });
    // No schedule and no reason means there is nothing to report; the list in memory stays as it
    // is.
    if (!schedule && why.empty()) return;
    if (!schedule) {
        // The schedule is the game's own file: one that cannot be used is kept for a look.
        log::warning("Notifications: ignoring " + path + ": " + why + "; " + datafile::setAside(path));
        return;
    }
    // Stored fire times are taken over unchanged, so a restart does not begin a reminder's delay
    // again.
    scheduled_ = std::move(*schedule);
    if (skipped > 0)
        log::warning("Notifications: skipped " + std::to_string(skipped) + " bad entries of " + path + " (first: " +
                     why + ")");
}

void Notifications::write() {
    const std::string path = filePath();
    if (path.empty()) return;
    // Made an array explicitly: a default JSON value is null, so an empty schedule would be saved
    // as something parseSchedule() refuses.
    nlohmann::json all = nlohmann::json::array();
    for (const LocalNotification& n : scheduled_) all.push_back(toJson(n));
    std::string why;
    const bool written = datafile::replace(path, all.dump(2) + "\n", why);
    // Said once for a spell of failing writes, not at every change of the schedule.
    writeSpell_.note(written, "Notifications: could not save the schedule: " + why,
                     "Notifications: the schedule is saved again");
}

}  // namespace plat
