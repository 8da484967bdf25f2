// Reads and checks the arguments of one console command. Every getter throws ConsoleError with
// a sentence naming the argument when it is missing or of the wrong kind, so a command checks
// all its arguments before it changes anything.
//
//   ConsoleArgs args(command);
//   int frames = args.wholeNumber("frames", 1, 1);      // default 1, at least 1
//   std::string name = args.text("name");               // required
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace console {

/// A command that cannot be carried out; what() is the sentence the console answers with.
class ConsoleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ConsoleArgs {
public:
    explicit ConsoleArgs(const nlohmann::json& command) : command_(command) {}

    /// True when the argument is given (and not null).
    bool has(const std::string& key) const;
    /// A whole number of at least `min`; `fallback` when absent (required when no fallback).
    std::int64_t wholeNumber(const std::string& key, std::optional<std::int64_t> fallback, std::int64_t min) const;
    /// A finite number of at least `min` (when given); `fallback` when absent.
    double number(const std::string& key, std::optional<double> fallback = std::nullopt,
                  std::optional<double> min = std::nullopt) const;
    /// A non-empty string (required).
    std::string text(const std::string& key) const;
    /// A string (required; may be empty).
    std::string anyText(const std::string& key) const;
    /// A string that is one of `choices`; `fallback` when absent (required when no fallback).
    std::string choice(const std::string& key, const std::vector<std::string>& choices,
                       std::optional<std::string> fallback = std::nullopt) const;
    /// true or false (required).
    bool flag(const std::string& key) const;
    /// A JSON object (required).
    const nlohmann::json& object(const std::string& key) const;
    /// The raw value (required).
    const nlohmann::json& value(const std::string& key) const;

private:
    const nlohmann::json& require(const std::string& key) const;

    const nlohmann::json& command_;
};

}  // namespace console
