// A scene's settings (tuning values, counts, links, level lists) read from the asset
// config/<scene>.json when the scene is built. Values missing from the file, or a file that is
// malformed, fall back to the defaults the code passes, which equal the shipped values; a
// malformed file is reported once in the log. The program does not start without its files
// (app::checkAssets); one that goes missing later is logged as an error and read as empty.
//
//   SceneConfig cfg = SceneConfig::load("InGame");
//   int food = cfg.getInt("foodCount", 400);
//   cfg.read("coinCount", settings.coinCount);  // stays at its default when the file has none
#pragma once

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace app {

class SceneConfig {
public:
    /// Reads the scene's file through the platform's asset reader.
    static SceneConfig load(const std::string& scene);
    /// A configuration from JSON text (tests); malformed text gives an empty configuration.
    static SceneConfig fromText(const std::string& text, const std::string& origin = "text");
    /// Values laid over a scene's file from now on (benchmarks and tests); null clears them.
    static void setOverride(const std::string& scene, const nlohmann::json& values);

    int getInt(const std::string& key, int fallback) const;
    float getFloat(const std::string& key, float fallback) const;
    bool getBool(const std::string& key, bool fallback) const;
    std::string getString(const std::string& key, const std::string& fallback) const;
    plat::Vec2 getVec2(const std::string& key, plat::Vec2 fallback) const;
    std::vector<int> getIntList(const std::string& key, const std::vector<int>& fallback) const;
    std::vector<std::string> getStringList(const std::string& key, const std::vector<std::string>& fallback) const;
    plat::Color getColor(const std::string& key, plat::Color fallback) const;
    std::vector<plat::Color> getColorList(const std::string& key, const std::vector<plat::Color>& fallback) const;
    const nlohmann::json& json() const { return data_; }

    /// Sets `value` from `key` when the file holds it with the right type and leaves it as it
    /// is otherwise, so a settings struct's defaults stand for whatever the file leaves out.
    void read(const std::string& key, int& value) const { value = getInt(key, value); }
    void read(const std::string& key, float& value) const { value = getFloat(key, value); }
    void read(const std::string& key, bool& value) const { value = getBool(key, value); }
    void read(const std::string& key, std::string& value) const { value = getString(key, value); }
    void read(const std::string& key, plat::Vec2& value) const { value = getVec2(key, value); }
    void read(const std::string& key, plat::Color& value) const { value = getColor(key, value); }
    void read(const std::string& key, std::vector<int>& value) const { value = getIntList(key, value); }
    void read(const std::string& key, std::vector<std::string>& value) const {
        value = getStringList(key, value);
    }
    void read(const std::string& key, std::vector<plat::Color>& value) const {
        value = getColorList(key, value);
    }

    /// The file's keys that nothing has asked for so far, in order: once a scene's settings
    /// are read, a misspelt or forgotten key.
    std::vector<std::string> unreadKeys() const;

private:
    static SceneConfig loadFile(const std::string& scene);
    nlohmann::json data_ = nlohmann::json::object();
    std::string origin_;
    mutable std::set<std::string> asked_;
    nlohmann::json::const_iterator find(const std::string& key) const;
    void mistyped(const std::string& key) const;
};

/// Reads a text file of the assets into lines (split at line feeds, keeping empty pieces
/// except a final one after the last line feed).
std::vector<std::string> readAssetLines(const std::string& relativePath);

}  // namespace app
