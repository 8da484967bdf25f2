/*
 * Turns a scene's JSON file into typed settings, giving the caller's default when a key is absent
 * or has the wrong type. Loading reads the file first and then lays that scene's override, if
 * there is one, over it. The typed getters go through find, which notes each key asked for, so the
 * list of unread keys means something only once the scene has read its settings. Overrides sit in
 * one unlocked map shared by the whole process and affect later loads, not configurations already
 * handed out.
 */
#include "app/SceneConfig.h"

#include <cstdlib>
#include <map>

#include "platform/assets/AssetReader.h"
#include "platform/core/Log.h"

namespace app {

// data_ starts as an empty object and is replaced only after a parse that yields an object. Broken
// text, or valid JSON such as [1, 2], therefore leaves a configuration without keys, and the
// getters return their defaults.
SceneConfig SceneConfig::fromText(const std::string& text, const std::string& origin) {
    SceneConfig cfg;
    cfg.origin_ = origin;
    try {
        nlohmann::json j = nlohmann::json::parse(text);
        // The lookups, the override merge and the key listing all work on object keys, so no other
        // JSON type may get into data_.
        if (j.is_object()) cfg.data_ = std::move(j);
        else plat::log::error("scene settings in " + origin + " are not a JSON object; using defaults");
    } catch (const nlohmann::json::exception& e) {
        plat::log::error("scene settings in " + origin + " could not be read (" + e.what() + "); using defaults");
    }
    return cfg;
}

namespace {
// The map is built on first use, so an override can be set even during static initialisation.
std::map<std::string, nlohmann::json>& overrides() {
    static std::map<std::string, nlohmann::json> values;
    return values;
}
}  // namespace

// A new override replaces the scene's earlier one whole; the two are not merged. A value that is
// neither null nor an object is stored, but load ignores it.
void SceneConfig::setOverride(const std::string& scene, const nlohmann::json& values) {
    if (values.is_null()) overrides().erase(scene);
    else overrides()[scene] = values;
}

// The merge works on top-level keys: a file with a = 1 and b = 2 under an override of b = 5 gives
// a = 1 and b = 5, while a nested object is replaced whole. It also applies when the file could
// not be read, because loadFile then returns an empty object.
SceneConfig SceneConfig::load(const std::string& scene) {
    SceneConfig cfg = loadFile(scene);
    if (auto it = overrides().find(scene); it != overrides().end() && it->second.is_object())
        cfg.data_.update(it->second);
    return cfg;
}

SceneConfig SceneConfig::loadFile(const std::string& scene) {
    const std::string path = "config/" + scene + ".json";
    std::string text, why;
    if (!plat::assets::read(path, text, why)) {
        // The program checks its assets when it starts, so this is a file gone since.
        plat::log::error(why + "; using the default scene settings");
        SceneConfig cfg;
        // The path is kept even though nothing was read, so a type warning caused by an override
        // still names a source.
        cfg.origin_ = path;
        return cfg;
    }
    return fromText(text, path);
}

nlohmann::json::const_iterator SceneConfig::find(const std::string& key) const {
    // The key is noted even when the file lacks it. This makes const getters write to asked_, so
    // threads sharing one configuration need their own locking.
    asked_.insert(key);
    return data_.find(key);
}

std::vector<std::string> SceneConfig::unreadKeys() const {
    std::vector<std::string> keys;
    // Only top-level keys are compared, and keys laid over by an override count too. Reading
    // through json() marks nothing as asked for.
    for (const auto& item : data_.items())
        if (!asked_.contains(item.key())) keys.push_back(item.key());
    return keys;
}

void SceneConfig::mistyped(const std::string& key) const {
    plat::log::warning("scene setting '" + key + "' in " + origin_ + " has the wrong type; using the default");
}

int SceneConfig::getInt(const std::string& key, int fallback) const {
    auto it = find(key);
    if (it == data_.end()) return fallback;
    // A number written with a decimal point, such as 400.0, parses as floating point and is
    // refused here with a warning.
    if (it->is_number_integer()) return it->get<int>();
    mistyped(key);
    return fallback;
}

float SceneConfig::getFloat(const std::string& key, float fallback) const {
    auto it = find(key);
    if (it == data_.end()) return fallback;
    // Whole numbers are accepted too, so a setting of 5 reads as 5.0.
    if (it->is_number()) return it->get<float>();
    mistyped(key);
    return fallback;
}

bool SceneConfig::getBool(const std::string& key, bool fallback) const {
    auto it = find(key);
    if (it == data_.end()) return fallback;
    if (it->is_boolean()) return it->get<bool>();
    mistyped(key);
    return fallback;
}

std::string SceneConfig::getString(const std::string& key, const std::string& fallback) const {
    auto it = find(key);
    if (it == data_.end()) return fallback;
    if (it->is_string()) return it->get<std::string>();
    mistyped(key);
    return fallback;
}

plat::Vec2 SceneConfig::getVec2(const std::string& key, plat::Vec2 fallback) const {
    auto it = find(key);
    if (it == data_.end()) return fallback;
    // The value must be an array of exactly two numbers, x then y; [1, 2, 3] gives the fallback.
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
        return {(*it)[0].get<float>(), (*it)[1].get<float>()};
    mistyped(key);
    return fallback;
}

std::vector<int> SceneConfig::getIntList(const std::string& key, const std::vector<int>& fallback) const {
    auto it = find(key);
    if (it == data_.end()) return fallback;
    std::vector<int> out;
    if (!it->is_array()) { mistyped(key); return fallback; }
    for (const auto& v : *it) {
        // One wrong element rejects the whole list: [1, 2, "x"] gives the fallback, not [1, 2]. An
        // empty array is valid and gives an empty list.
        if (!v.is_number_integer()) { mistyped(key); return fallback; }
        out.push_back(v.get<int>());
    }
    return out;
}

std::vector<std::string> SceneConfig::getStringList(const std::string& key,
                                                    const std::vector<std::string>& fallback) const {
    auto it = find(key);
    if (it == data_.end()) return fallback;
    std::vector<std::string> out;
    if (!it->is_array()) { mistyped(key); return fallback; }
    for (const auto& v : *it) {
        if (!v.is_string()) { mistyped(key); return fallback; }
        out.push_back(v.get<std::string>());
    }
    return out;
}

namespace {
// Accepts only a string of a hash sign and six hex digits, and leaves out untouched when it
// returns false.
bool parseColor(const nlohmann::json& v, plat::Color& out) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if (s.size() != 7 || s[0] != '#') return false;
        char* end = nullptr;
        const unsigned long rgb = std::strtoul(s.c_str() + 1, &end, 16);
        // strtoul stops at the first character that is not a hex digit, so "#12G456" ends after
        // "12" and fails this test.
        if (end != s.c_str() + 7) return false;
        out = plat::Color::hex(static_cast<unsigned>(rgb));
        return true;
    }
    return false;
}
}  // namespace

plat::Color SceneConfig::getColor(const std::string& key, plat::Color fallback) const {
    auto it = find(key);
    if (it == data_.end()) return fallback;
    plat::Color c;
    if (parseColor(*it, c)) return c;
    mistyped(key);
    return fallback;
}

std::vector<plat::Color> SceneConfig::getColorList(const std::string& key,
                                                   const std::vector<plat::Color>& fallback) const {
    auto it = find(key);
    if (it == data_.end()) return fallback;
    if (!it->is_array()) { mistyped(key); return fallback; }
    std::vector<plat::Color> out;
    for (const auto& v : *it) {
        plat::Color c;
        // A single bad colour discards those already collected, as in the other list getters.
        if (!parseColor(v, c)) { mistyped(key); return fallback; }
        out.push_back(c);
    }
    return out;
}

std::vector<std::string> readAssetLines(const std::string& relativePath) {
    std::string text, why;
    if (!plat::assets::read(relativePath, text, why)) {
        // A file that cannot be read gives the same empty list as an empty file; only the log
        // tells them apart.
        plat::log::error(why);
        return {};
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t lf = text.find('\n', start);
        // After a final line feed start equals the text size, so nothing more is added: "a\n\nb\n"
        // gives "a", "" and "b". Carriage returns stay in the lines.
        if (lf == std::string::npos) {
            if (start < text.size()) lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, lf - start));
        start = lf + 1;
    }
    return lines;
}

}  // namespace app
