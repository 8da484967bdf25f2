// The match's side of its end pages and of the menus: the page due with the match's result,
// the continue answered once, and the request the menus hand down to the next match.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "MatchRig.h"
#include "match/MatchEnding.h"
#include "match/MatchRequest.h"

using match::GameManager;
using matchtest::MatchRig;

namespace {

// The match tells its end pages which one is due, with its result; the first loss offers the
// continue, a continue taken through the match sends the second loss to the result page a
// second after the blast, and a continue that ran out makes the result page the end.
TEST(MatchEnding, TheMatchNamesTheDuePageWithItsResultAndAnswersTheContinue) {
    MatchRig rig;
    std::vector<std::pair<match::EndPage, match::MatchResult>> due;
    const int listener = match::MatchEnding::pageDue.connect(
        [&due](match::EndPage page, const match::MatchResult& r) { due.emplace_back(page, r); });
    ASSERT_EQ(match::MatchEnding::current(), rig.gm);
    GameManager::levelNumber = 4;
    GameManager::myPlayerMass = 37;
    rig.gm->enemiesKilledCount = 2;
    rig.gm->coinsCollectedCount = 50;

    rig.gm->showResultPage(nullptr);
    rig.run(2.1);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].first, match::EndPage::Continue);
    const match::MatchResult& first = due[0].second;
    EXPECT_EQ(first.mass, 37);
    EXPECT_EQ(first.kills, 2);
    EXPECT_EQ(first.coins, 50);
    EXPECT_EQ(first.level, 5) << "counted before the page opens";
    EXPECT_FALSE(first.videoAfterContinue);

    match::MatchEnding::current()->continueMatch();
    EXPECT_FALSE(rig.gm->isPlayerBlasted);
    rig.gm->showResultPage(nullptr);
    rig.run(2.9);
    EXPECT_EQ(due.size(), 1u) << "the result page waits a second after the blast";
    rig.run(0.2);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[1].first, match::EndPage::Result) << "no second continue";
    EXPECT_TRUE(due[1].second.videoAfterContinue);
    EXPECT_EQ(due[1].second.finishPageType, 1);
    EXPECT_EQ(due[1].second.level, 6);

    GameManager::FinishPageType = 0;
    match::MatchEnding::current()->endWithResultPage();
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(due[2].first, match::EndPage::Result);
    EXPECT_EQ(GameManager::FinishPageType, 1);
    match::MatchEnding::pageDue.disconnect(listener);
}

// What the menus hand down is what the next match reads; the last final size is handed over
// once.
TEST(MatchEnding, TheMenusRequestIsTheMatchsModeState) {
    MatchRig rig;
    struct Case {
        match::MatchMode mode;
        int kind;
        bool online;
        int challengeKind;
    };
    for (const Case& c : {Case{match::MatchMode::Online, 2, true, 0}, Case{match::MatchMode::Computer, 2, false, 0},
                          Case{match::MatchMode::Challenge, 2, false, 2}}) {
        GameManager::isOfflineMode = false;
        match::requestMode(c.mode, c.kind);
        EXPECT_TRUE(GameManager::isOfflineMode);
        EXPECT_EQ(GameManager::isForceOfflineMode, c.online);
        EXPECT_EQ(GameManager::challengeModeType, c.challengeKind);
    }
    match::amendRequest([](match::MatchRequest& next) {
        next.design = 5;
        next.hand = 0;
        next.bigStart = true;
    });
    EXPECT_EQ(GameManager::selectedFidgetIndex, 5);
    EXPECT_EQ(GameManager::joyStickType, 0);
    EXPECT_TRUE(rig.gm->takeBigStart());
    EXPECT_FALSE(match::requested().bigStart) << "the big start is taken once";
    GameManager::myPlayerMass = 88;
    EXPECT_EQ(match::takeLastFinalSize(), 88);
    EXPECT_EQ(match::takeLastFinalSize(), 0);
}

}  // namespace
