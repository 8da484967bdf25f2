// What the automation console asks of the game itself: the match driver's static fields, the
// pages and toasts shown, the wallet, and the game-specific commands (set, setmass, move,
// network, ads). The game implements this once and hands it to the AutomationConsole.
//
//   class MyHooks : public ConsoleGameHooks {
//       std::optional<int> coins() override { return Wallet::balance(); }
//   };
//
// A query that returns std::nullopt means "this part of the game does not exist yet": its field
// is left out of the snapshot, never faked. A command that returns a non-empty string failed;
// the string is the error sentence the console answers with.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace console {

class ConsoleGameHooks {
public:
    virtual ~ConsoleGameHooks() = default;

    // --- snapshot parts ----------------------------------------------------------------
    /// Every static field of the match driver plus the player spinner's isStartMoving.
    virtual std::optional<nlohmann::json> statics() { return std::nullopt; }
    /// The match block: a JSON null outside the match scene, else an object.
    virtual std::optional<nlohmann::json> match() { return std::nullopt; }
    /// The component names of the pages and popups shown now.
    virtual std::optional<std::vector<std::string>> pages() { return std::nullopt; }
    /// Every toast shown since start, oldest first.
    virtual std::optional<std::vector<std::string>> toasts() { return std::nullopt; }
    /// The wallet's balance.
    virtual std::optional<int> coins() { return std::nullopt; }
    /// The progression block: a JSON null while none of its pages exist, else an object.
    virtual std::optional<nlohmann::json> progression() { return std::nullopt; }
    /// The kit block: a JSON null while none of its parts exist, else an object.
    virtual std::optional<nlohmann::json> kit() { return std::nullopt; }
    /// Every link the game asked the system to open since start: [{"url", "opened"}].
    virtual std::optional<nlohmann::json> links() { return std::nullopt; }
    /// What of the game's own holds its time now (its pause dialog, a lost focus), beside what
    /// the engine holds it for.
    virtual std::vector<std::string> pausedBy() { return {}; }

    // --- game commands (empty string: done; otherwise the error sentence) ----------------
    /// Assigns the match driver's static fields named in `values` (an object).
    virtual std::string set(const nlohmann::json& values);
    /// Sets the mass of the player's piece `piece` and runs what a growth event runs.
    virtual std::string setMass(int piece, float mass);
    /// Puts the player's piece `piece` at a world position.
    virtual std::string move(int piece, float x, float y);
    /// Sets the device's reachability as the game sees it from now on.
    virtual std::string network(bool online);
    /// Sets how the simulated advertising services answer from now on. `answers` holds any of
    /// "rewarded", "interstitial" and "consent", already checked by the console.
    virtual std::string ads(const nlohmann::json& answers);
    /// Asks for a full-screen advert now, as a page would: "interstitial", "rewarded" (its reward
    /// pays nothing) or "appOpen".
    virtual std::string showAdvert(const std::string& kind);
};

}  // namespace console
