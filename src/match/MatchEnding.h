// How a match and the pages that end it talk ("signal up, call down"). The match announces
// which end page is due with its result (final size, kills, coins, time, level, finish page
// type, ...); each end page listens for its own. The pages answer through the live match's
// calls: a continue that was earned, a continue refused by its timer.
//
//   int id = match::MatchEnding::pageDue.connect([this](match::EndPage page, const match::MatchResult& r) {
//       if (page == match::EndPage::Result) Open(r);
//   });
//   if (match::MatchEnding* m = match::MatchEnding::current()) m->continueMatch();
#pragma once

#include "platform/core/Signal.h"

namespace match {

/// The pages that may follow a match's end.
enum class EndPage { Continue, Result, TargetComplete, LevelUp };

/// What a match hands the page that ends it.
struct MatchResult {
    /// The final size (the player's latest mass).
    int mass = 0;
    /// Opponents destroyed and coins collected by the player in this match.
    int kills = 0;
    int coins = 0;
    /// Seconds played in a survive challenge.
    float playSeconds = 0;
    /// The matches finished, this one included.
    int level = 0;
    /// The challenge kind just played (0 none).
    int challengeKind = 0;
    /// Which page ends the match: 1 result, 2 target complete, 3 level up.
    int finishPageType = 0;
    /// A continue was taken: the end pages offer their follow-up video.
    bool videoAfterContinue = false;
};

class MatchEnding {
public:
    virtual ~MatchEnding() = default;

    /// The page `page` is due, with the match's result.
    static inline plat::Signal<EndPage, const MatchResult&> pageDue;

    /// The live match (the loaded match scene's driver), or null.
    static MatchEnding* current();

    /// The match's result as it stands now.
    virtual MatchResult result() const = 0;
    /// The continue was earned: the destroyed spinner comes back and the match goes on; the
    /// continue page is not offered again in this match.
    virtual void continueMatch() = 0;
    /// The continue ran out: the result page ends the match.
    virtual void endWithResultPage() = 0;
};

}  // namespace match
