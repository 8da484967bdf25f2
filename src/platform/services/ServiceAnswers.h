// How the simulated outside services answer. By default they behave as for a player: adverts
// load and show, a rewarded advert pays when its countdown runs out, the consent dialog waits
// for a press. Quality-assurance tools (the automation console's `ads` command) switch them to
// fixed answers:
//
//   plat::ServiceAnswers::current().rewarded = plat::RewardedAnswer::Close;   // closed early
//   std::string error = plat::ServiceAnswers::current().apply({{"interstitial", "unavailable"}});
//
// The answers are process-wide settings, read by AdNetwork and ConsentService when they act.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace plat {

/// What a rewarded advert (or rewarded interstitial) does when asked to show.
enum class RewardedAnswer { Player, Complete, Close, Unavailable };
/// What an interstitial or app-open advert does when asked to show.
enum class FullScreenAnswer { Player, Show, Unavailable };
/// How the consent dialog is answered when it is due.
enum class ConsentAnswer { Player, Accept, Decline };

struct ServiceAnswers {
    RewardedAnswer rewarded = RewardedAnswer::Player;
    FullScreenAnswer interstitial = FullScreenAnswer::Player;
    ConsentAnswer consent = ConsentAnswer::Player;

    /// The answers in force.
    static ServiceAnswers& current();
    /// Back to player behaviour for every service.
    static void reset();
    /// Applies {"rewarded": "complete"|"close"|"unavailable", "interstitial": "show"|"unavailable",
    /// "consent": "accept"|"decline"} (any subset). Returns an error sentence and changes nothing
    /// when an argument is unknown or mistyped; returns an empty string on success.
    std::string apply(const nlohmann::json& answers);
};

}  // namespace plat
