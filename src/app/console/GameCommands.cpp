// The console's game commands (set, setmass, move, network, ads, focus) and the preference store
// commands (prefs, setpref, delpref).
#include <cmath>
#include <limits>
#include <variant>

#include "app/console/AutomationConsole.h"
#include "app/console/ConsoleArgs.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"

namespace console {

using nlohmann::json;

namespace {

/// An empty result is success; anything else is the hook's error sentence.
json hookResult(const std::string& error) {
    // The throw ends the command, so code after a hookResult call runs only when the hook
    // succeeded. The refusal sentences of the default hooks surface here.
    if (!error.empty()) throw ConsoleError(error);
    return json::object();
}

json prefValue(const plat::PrefEntry& e) {
    // visit picks the alternative the variant holds, so a string stays a JSON string and a number
    // a number. A float is widened to double, so 0.1f reads back as 0.10000000149011612.
    return std::visit([](const auto& v) { return json(v); }, e.value);
}

/// The answer to a write the store could not put on disk. The game goes on with the new value
/// and the store writes it as soon as it can, but nothing is acknowledged before that.
std::string notSavedSentence(const plat::PreferenceStore& store) {
    // When the store gives no reason the parentheses are dropped, and the sentence runs straight
    // on from "not saved" to the semicolon.
    const std::string why = store.lastError();
    return "The change was not saved" + (why.empty() ? std::string() : " (" + why + ")") +
           "; the game keeps it for this run and saves it as soon as the store takes writes again.";
}

/// Keys and string values longer than the store takes are refused before anything changes.
void checkLength(const std::string& text, const char* what) {
    // size() counts bytes, not characters, so "é" in UTF-8 counts as two; a text of exactly
    // kMaxTextBytes passes.
    if (text.size() > plat::PreferenceStore::kMaxTextBytes)
        throw ConsoleError(std::string("\"") + what + "\" is longer than " +
                           std::to_string(plat::PreferenceStore::kMaxTextBytes) + " bytes.");
}

}  // namespace

json AutomationConsole::set(const ConsoleArgs& args) { return hookResult(hooks_.set(args.object("values"))); }

json AutomationConsole::setMass(const ConsoleArgs& args) {
    const auto piece = static_cast<int>(args.wholeNumber("piece", 0, 0));
    // nullopt makes the mass required, and 0.0 is the lowest value accepted, zero included; piece,
    // by contrast, falls back to 0 when absent.
    const auto mass = static_cast<float>(args.number("mass", std::nullopt, 0.0));
    return hookResult(hooks_.setMass(piece, mass));
}

json AutomationConsole::move(const ConsoleArgs& args) {
    const auto piece = static_cast<int>(args.wholeNumber("piece", 0, 0));
    const auto x = static_cast<float>(args.number("x"));
    const auto y = static_cast<float>(args.number("y"));
    return hookResult(hooks_.move(piece, x, y));
}

json AutomationConsole::network(const ConsoleArgs& args) { return hookResult(hooks_.network(args.flag("online"))); }

json AutomationConsole::ads(const ConsoleArgs& args) {
    // Only arguments checked here are copied, so the hook receives no other names. "show" is also
    // checked before any hook runs, so {"rewarded": "close", "show": "x"} throws with nothing
    // changed.
    json answers = json::object();
    if (args.has("rewarded")) answers["rewarded"] = args.choice("rewarded", {"complete", "close", "unavailable"});
    if (args.has("interstitial")) answers["interstitial"] = args.choice("interstitial", {"show", "unavailable"});
    if (args.has("consent")) answers["consent"] = args.choice("consent", {"accept", "decline"});
    const bool show = args.has("show");
    const std::string kind = show ? args.choice("show", {"interstitial", "rewarded", "appOpen"}) : std::string();
    if (answers.empty() && !show)
        throw ConsoleError("Give at least one of \"rewarded\", \"interstitial\", \"consent\" or \"show\".");
    // The answers first, so the advert asked for now already follows them.
    if (!answers.empty()) hookResult(hooks_.ads(answers));
    return show ? hookResult(hooks_.showAdvert(kind)) : json::object();
}

json AutomationConsole::focus(const ConsoleArgs& args) {
    engine_.notifyFocus(args.flag("focused"));
    return json::object();
}

// --- preference store ----------------------------------------------------------------------

json AutomationConsole::prefs(const ConsoleArgs&) {
    json all = json::object();
    for (const plat::PrefEntry& e : engine_.prefs().entries())
        all[e.key] = json{{"type", plat::prefTypeName(e.type)}, {"value", prefValue(e)}};
    return json{{"prefs", all}};
}

json AutomationConsole::setPref(const ConsoleArgs& args) {
    const std::string key = args.text("key");
    checkLength(key, "key");
    const std::string type = args.choice("type", {"int", "float", "string"});
    // Fetched before the branches, so a missing value is refused whatever the type; the string
    // branch then tests its kind itself.
    const json& value = args.value("value");
    plat::PreferenceStore& store = engine_.prefs();
    bool saved = false;
    if (type == "int") {
        // wholeNumber takes only a lower bound, so the upper one is tested in 64 bits before
        // narrowing: -2147483649 is refused by this call, 2147483648 by the next line.
        const std::int64_t n = args.wholeNumber("value", std::nullopt, std::numeric_limits<int>::min());
        if (n > std::numeric_limits<int>::max()) throw ConsoleError("\"value\" does not fit a 32-bit whole number.");
        saved = store.setInt(key, static_cast<int>(n));
    } else if (type == "float") {
        const double d = args.number("value");
        // Converting a double outside float's range is undefined behaviour, so the test comes
        // before the cast: the limit is about 3.4e38, and 1e39 is refused. Values within range may
        // still lose precision.
        if (std::fabs(d) > std::numeric_limits<float>::max()) throw ConsoleError("\"value\" does not fit a float.");
        saved = store.setFloat(key, static_cast<float>(d));
    } else {
        // A number is refused rather than turned into text, so 5 must be given as "5". The kind is
        // tested first because get_ref below needs a string.
        if (!value.is_string()) throw ConsoleError("\"value\" must be a string.");
        checkLength(value.get_ref<const std::string&>(), "value");
        saved = store.setString(key, value.get<std::string>());
    }
    if (!saved) throw ConsoleError(notSavedSentence(store));
    return json::object();
}

json AutomationConsole::delPref(const ConsoleArgs& args) {
    const bool all = args.has("all");
    // Equal flags mean both or neither was given. has() also accepts {"all": false}, so the value
    // itself is tested below and false does not reach deleteAll.
    if (all == args.has("key")) throw ConsoleError("Give either \"key\" or \"all\": true.");
    bool saved = false;
    if (all) {
        if (!args.flag("all")) throw ConsoleError("\"all\" must be true.");
        saved = engine_.prefs().deleteAll();
    } else {
        saved = engine_.prefs().deleteKey(args.text("key"));
    }
    if (!saved) throw ConsoleError(notSavedSentence(engine_.prefs()));
    return json::object();
}

}  // namespace console
