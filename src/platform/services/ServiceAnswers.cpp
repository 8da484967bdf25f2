/*
 * Holds the one process-wide set of answers the simulated services give, and turns a JSON object
 * of words into changes to it. apply reads each argument as text, matches it against a fixed list
 * of words and gathers the results in a copy, which replaces the live settings only when no check
 * failed.
 */
#include "platform/services/ServiceAnswers.h"

#include <optional>

namespace plat {
namespace {

// None of the three parsers yields Player, so apply can move a service off player behaviour but
// cannot bring it back; reset does that.
std::optional<RewardedAnswer> parseRewarded(const std::string& s) {
    if (s == "complete") return RewardedAnswer::Complete;
    if (s == "close") return RewardedAnswer::Close;
    if (s == "unavailable") return RewardedAnswer::Unavailable;
    return std::nullopt;
}

std::optional<FullScreenAnswer> parseFullScreen(const std::string& s) {
    if (s == "show") return FullScreenAnswer::Show;
    if (s == "unavailable") return FullScreenAnswer::Unavailable;
    return std::nullopt;
}

std::optional<ConsentAnswer> parseConsent(const std::string& s) {
    if (s == "accept") return ConsentAnswer::Accept;
    if (s == "decline") return ConsentAnswer::Decline;
    return std::nullopt;
}

// Reads an optional string argument; sets `error` when present but not a string.
std::optional<std::string> textArgument(const nlohmann::json& args, const char* key, std::string& error) {
    if (!args.contains(key)) return std::nullopt;
    const auto& v = args.at(key);
    if (!v.is_string()) {
        error = std::string("The argument \"") + key + "\" must be a string.";
        return std::nullopt;
    }
    return v.get<std::string>();
}

}  // namespace

ServiceAnswers& ServiceAnswers::current() {
    static ServiceAnswers answers;
    return answers;
}

void ServiceAnswers::reset() { current() = ServiceAnswers{}; }

std::string ServiceAnswers::apply(const nlohmann::json& answers) {
    if (!answers.is_object()) return "The advert answers must be an object.";
    std::string error;
    // Edits go to a copy so that an early return leaves the live answers whole: with "close" for
    // rewarded and a misspelt interstitial, neither changes. Answers not named keep their present
    // value.
    ServiceAnswers next = *this;
    if (auto s = textArgument(answers, "rewarded", error)) {
        auto a = parseRewarded(*s);
        if (!a) return "The rewarded answer must be \"complete\", \"close\" or \"unavailable\".";
        next.rewarded = *a;
    }
    if (auto s = textArgument(answers, "interstitial", error)) {
        auto a = parseFullScreen(*s);
        if (!a) return "The interstitial answer must be \"show\" or \"unavailable\".";
        next.interstitial = *a;
    }
    if (auto s = textArgument(answers, "consent", error)) {
        auto a = parseConsent(*s);
        if (!a) return "The consent answer must be \"accept\" or \"decline\".";
        next.consent = *a;
    }
    // textArgument returns empty for a mistyped argument just as for an absent one, so only this
    // check stops a number from passing as "not given".
    if (!error.empty()) return error;
    *this = next;
    return {};
}

}  // namespace plat
