// What the menus ask of the next match ("call down"): the mode, the challenge kind, the chosen
// spinner design, the joystick hand, the big start and the number of matches finished so far.
// The menus hand it down part by part as the player chooses, and the scene load of "InGame"
// then plays it; the match driver keeps it as its mode state, which tools read.
//
//   match::requestMode(match::MatchMode::Challenge, SavedKeys::challengeType());
//   match::amendRequest([&](match::MatchRequest& r) { r.design = index - 1; });
//   const int level = match::requested().level;
#pragma once

namespace match {

/// The ways into a match that the menus offer.
enum class MatchMode { Online, Computer, Challenge };

struct MatchRequest {
    /// Set by every way into a match.
    bool offline = true;
    /// The "online" mode: opponents carry online names and the match needs a connection.
    bool online = false;
    /// 0 no challenge; 1 survive a time, 2 reach a size, 3 destroy opponents.
    int challengeKind = 0;
    /// The chosen spinner design, from 0.
    int design = 0;
    /// The joystick hand: 0 left, 1 right, 2 floating.
    int hand = 2;
    /// The player's first piece starts big (the big-size offer's video).
    bool bigStart = false;
    /// The matches finished so far; the next match's end raises it.
    int level = 0;
};

/// The request as it stands now.
MatchRequest requested();
/// Hands the next match its whole request.
void request(const MatchRequest& next);
/// Changes part of the request: `change` edits the request as it stands, which is then handed
/// down.
template <class Change>
void amendRequest(Change change) {
    MatchRequest next = requested();
    change(next);
    request(next);
}
/// Asks for a mode: online, against the computer, or a challenge of `challengeKind`.
void requestMode(MatchMode mode, int challengeKind = 0);
/// The final size the last match left, handed over once: from then on it reads 0.
int takeLastFinalSize();

}  // namespace match
