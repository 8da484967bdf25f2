/*
 * Gives command handlers typed, checked access to the arguments of one JSON command. Each getter
 * fetches its value through require, checks type and range, and throws ConsoleError with a
 * sentence naming the key, which the console sends back as the error. Getters that take a fallback
 * return it when the key is absent or null.
 */
#include "app/console/ConsoleArgs.h"

#include <cmath>

namespace console {

namespace {

// Being noreturn lets choice() end in a call to it without a return statement.
[[noreturn]] void fail(const std::string& sentence) { throw ConsoleError(sentence); }

// Three choices a, b and c give "a", "b" or "c"; two give "a" or "b", without a comma.
std::string joined(const std::vector<std::string>& choices) {
    std::string out;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (i > 0) out += i + 1 == choices.size() ? " or " : ", ";
        out += "\"" + choices[i] + "\"";
    }
    return out;
}

}  // namespace

// An explicit null counts as absent, so {"frames":null} takes the fallback just as a missing key
// does.
bool ConsoleArgs::has(const std::string& key) const {
    auto it = command_.find(key);
    return it != command_.end() && !it->is_null();
}

const nlohmann::json& ConsoleArgs::require(const std::string& key) const {
    if (!has(key)) fail("The argument \"" + key + "\" is missing.");
    return command_.at(key);
}

std::int64_t ConsoleArgs::wholeNumber(const std::string& key, std::optional<std::int64_t> fallback,
                                      std::int64_t min) const {
    // The fallback is returned as given, without a check against `min`.
    if (!has(key) && fallback) return *fallback;
    const nlohmann::json& v = require(key);
    const std::string rule = "\"" + key + "\" must be a whole number of at least " + std::to_string(min) + ".";
    std::int64_t n = 0;
    // Must come before the is_number_integer test, which is also true for unsigned values; a
    // number above INT64_MAX would otherwise wrap instead of being refused.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT64_MAX)) fail(rule);
        n = static_cast<std::int64_t>(u);
    } else if (v.is_number_integer()) {
        n = v.get<std::int64_t>();
    } else if (v.is_number_float()) {
        // 3.0 is a whole number too; 2.5 is not.
        const double d = v.get<double>();
        // The 9.0e15 bound lies just under 2^53, up to which a double holds whole numbers exactly,
        // and it keeps the cast below in range. So 1e16 is refused, while the same value written
        // as plain digits is accepted above.
        if (!std::isfinite(d) || std::floor(d) != d || std::fabs(d) > 9.0e15) fail(rule);
        n = static_cast<std::int64_t>(d);
    } else {
        fail(rule);
    }
    if (n < min) fail(rule);
    return n;
}

double ConsoleArgs::number(const std::string& key, std::optional<double> fallback, std::optional<double> min) const {
    if (!has(key) && fallback) return *fallback;
    const nlohmann::json& v = require(key);
    const std::string rule =
        min ? "\"" + key + "\" must be a number of at least " + nlohmann::json(*min).dump() + "."
            : "\"" + key + "\" must be a number.";
    // Integers pass too: 2 is read as 2.0.
    if (!v.is_number()) fail(rule);
    const double d = v.get<double>();
    if (!std::isfinite(d) || (min && d < *min)) fail(rule);
    return d;
}

std::string ConsoleArgs::anyText(const std::string& key) const {
    const nlohmann::json& v = require(key);
    if (!v.is_string()) fail("\"" + key + "\" must be a string.");
    return v.get<std::string>();
}

std::string ConsoleArgs::text(const std::string& key) const {
    std::string s = anyText(key);
    if (s.empty()) fail("\"" + key + "\" must not be empty.");
    return s;
}

std::string ConsoleArgs::choice(const std::string& key, const std::vector<std::string>& choices,
                                std::optional<std::string> fallback) const {
    if (!has(key) && fallback) return *fallback;
    const nlohmann::json& v = require(key);
    if (v.is_string())
        for (const std::string& c : choices)
            if (v.get<std::string>() == c) return c;
    // Reached for a value of the wrong type as well as for an unlisted string, so both get the
    // same list of choices.
    fail("\"" + key + "\" must be " + joined(choices) + ".");
}

bool ConsoleArgs::flag(const std::string& key) const {
    const nlohmann::json& v = require(key);
    if (!v.is_boolean()) fail("\"" + key + "\" must be true or false.");
    return v.get<bool>();
}

const nlohmann::json& ConsoleArgs::object(const std::string& key) const {
    const nlohmann::json& v = require(key);
    if (!v.is_object()) fail("\"" + key + "\" must be an object.");
    return v;
}

// Accepts any JSON type except null, which require treats as missing.
const nlohmann::json& ConsoleArgs::value(const std::string& key) const { return require(key); }

}  // namespace console
