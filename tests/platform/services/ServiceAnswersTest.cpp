// The answers tools set for the simulated services: every accepted value, and refusals that
// leave the answers as they were.
#include <gtest/gtest.h>

#include "platform/services/ServiceAnswers.h"

namespace {

// A JSON object of answers goes into apply, which sets the named fields and returns an empty
// string, or returns some text when it refuses. The first test applies twice to one object to show
// that unnamed fields keep their value. The second gives each bad input a new object, so the
// default Player shows that nothing was stored.
TEST(ServiceAnswers, AppliesEachAcceptedValue) {
    plat::ServiceAnswers a;
    EXPECT_EQ(a.apply({{"rewarded", "close"}, {"interstitial", "show"}, {"consent", "decline"}}), "");
    EXPECT_EQ(a.rewarded, plat::RewardedAnswer::Close);
    EXPECT_EQ(a.interstitial, plat::FullScreenAnswer::Show);
    EXPECT_EQ(a.consent, plat::ConsentAnswer::Decline);
    EXPECT_EQ(a.apply({{"rewarded", "unavailable"}}), "");
    EXPECT_EQ(a.rewarded, plat::RewardedAnswer::Unavailable);
    EXPECT_EQ(a.interstitial, plat::FullScreenAnswer::Show);  // untouched
}

TEST(ServiceAnswers, RefusesUnknownOrMistypedValuesAndChangesNothing) {
    // The fourth entry has one bad answer out of two, and rewarded must still stay at its default.
    const nlohmann::json bad[] = {
        {{"rewarded", "later"}},
        {{"interstitial", "complete"}},
        {{"consent", true}},
        {{"rewarded", "complete"}, {"consent", "maybe"}},
        nlohmann::json::array(),
    };
    for (const auto& args : bad) {
        plat::ServiceAnswers a;
        EXPECT_NE(a.apply(args), "") << args.dump();
        EXPECT_EQ(a.rewarded, plat::RewardedAnswer::Player) << args.dump();
        EXPECT_EQ(a.consent, plat::ConsentAnswer::Player) << args.dump();
    }
}

}  // namespace
