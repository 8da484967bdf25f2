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

// What a match hands the page that ends it:
//   mass: the final size (the player's latest mass); kills, coins: opponents destroyed and coins
//   collected by the player; playSeconds: seconds played in a survive challenge; level: the
//   matches finished, this one included; challengeKind: the challenge just played (0 none);
//   finishPageType: the page that ends the match (1 result, 2 target complete, 3 level up);
//   videoAfterContinue: a continue was taken, so the end pages offer their follow-up video.
struct MatchResult {
    int mass = 0, kills = 0, coins = 0;
    float playSeconds = 0;
    int level = 0, challengeKind = 0, finishPageType = 0;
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
