// The match's rules on a small headless match: who eats whom in a fight and what the winner
// gains, the merge's contact count, the split's halves and limits, the survive clock and the
// bookkeeping at the end of a match.
#include <gtest/gtest.h>

#include "MatchRig.h"
#include "settings/StoreManager.h"

using arena::enemyController;
using arena::playerController;
using arena::SpinnerState;
using match::GameManager;
using settings::StoreManager;

namespace {

using matchtest::MatchRig;

// A null object counts as hidden, and so does one that is active itself but sits under an inactive
// parent.
bool shown(const plat::SceneObject* o) { return o && o->activeInHierarchy(); }

// Each case builds its own rig, so kills and masses start afresh. The masses 41 against 40 and 40
// against 41 pin the rule from both sides: a lead of one is enough to win, and the prize is still
// five.
TEST(MatchRules, AFightIsWonOnlyByTheStrictlyHeavierSpinnerForAFlatFive) {
    struct Case {
        int piece, opponent;
        int pieceAfter, opponentAfter;
        int kills;
    };
    const Case cases[] = {
        {60, 40, 65, 40, 1},    // the piece eats: +5 whatever the loser weighed
        {41, 40, 46, 40, 1},
        {500, 1, 505, 1, 1},
        {40, 40, 40, 40, 0},    // equal masses: nothing happens
        {40, 41, 40, 46, 0},    // the opponent eats the piece
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.piece) + " against " + std::to_string(c.opponent));
        MatchRig rig;
        playerController* me = rig.piece({0, 0}, c.piece);
        rig.piece({20, 20}, 10);  // a second piece, so losing one does not end the match
        // The centres are half a unit apart, close enough for the two to touch without either one
        // moving.
        enemyController* them = rig.opponent({0.5f, 0}, c.opponent);
        rig.steps(2);
        EXPECT_EQ(rig.gm->enemiesKilledCount, c.kills);
        EXPECT_EQ(them->mass, c.opponentAfter);
        // The piece's mass is read only if it won or tied. In the case 40 against 41 it has been
        // eaten, so the list size below tells the outcome instead.
        if (c.pieceAfter > c.piece || c.piece == c.opponent) {
            EXPECT_EQ(me->mass, c.pieceAfter);
            EXPECT_EQ(GameManager::myPlayerMass, me->mass);
        }
        const bool pieceLost = c.opponent > c.piece;
        EXPECT_EQ(rig.gm->myPlayerList.size(), pieceLost ? 1u : 2u);
    }
}

// The pair 7 against 100 makes the second opponent the winner, which shows that the order of
// creation does not decide. A tie leaves both masses at 20 and nobody fades.
TEST(MatchRules, OpponentsEatOnlyStrictlyLighterOpponents) {
    struct Case {
        int a, b;
        int aAfter, bAfter;
        bool bFades;
    };
    const Case cases[] = {{30, 20, 35, 20, true}, {20, 20, 20, 20, false}, {7, 100, 7, 105, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " against " + std::to_string(c.b));
        MatchRig rig;
        enemyController* a = rig.opponent({0, 0}, c.a);
        enemyController* b = rig.opponent({0.5f, 0}, c.b);
        rig.steps(2);
        EXPECT_EQ(a->mass, c.aAfter);
        EXPECT_EQ(b->mass, c.bAfter);
        // Fading is read from two signs together: the loser may no longer move and its collider
        // shape is off. Only b is checked, so the case 7 against 100, where a loses, expects
        // false.
        EXPECT_EQ(!b->isReadyToMove && !b->object().get<plat::CircleCollider>()->shapeEnabled(), c.bFades);
    }
}

TEST(MatchRules, EveryFoodItemAddsExactlyOneToWhoeverEatsIt) {
    struct Case {
        const char* eater;
        const char* tag;
        int mass;
    };
    const Case cases[] = {{"piece", "food", 0},     {"piece", "foodType2", 49}, {"piece", "food", 300},
                          {"opponent", "food", 7},  {"opponent", "foodType2", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.eater) + " eats " + c.tag + " at " + std::to_string(c.mass));
        MatchRig rig;
        // Both controllers convert to SpinnerState, so one pointer serves the mass check for
        // either kind of eater.
        SpinnerState* eater = nullptr;
        if (std::string(c.eater) == "piece") eater = rig.piece({0, 0}, c.mass);
        else eater = rig.opponent({0, 0}, c.mass);
        // The item's circle has a radius of 0.35 and lies 0.3 away, so it covers the eater's
        // centre. Even the smallest eater overlaps it within the single step that follows.
        rig.food({0.3f, 0}, c.tag);
        rig.steps(1);
        EXPECT_EQ(eater->mass, c.mass + 1);
        // myPlayerMass follows the player's own spinner, so it is compared only when a piece did
        // the eating.
        if (std::string(c.eater) == "piece") {
            EXPECT_EQ(GameManager::myPlayerMass, c.mass + 1);
        }
    }
}

// For example, 0.0625 × 5 × 20 is 6.25 and gives 6 items, while 1.3 would give 130 and is held at
// 20. The scale 0.2 lands exactly on the limit.
TEST(MatchRules, AnEatenSpinnerScattersFoodByItsDrawnSize) {
    struct Case {
        float loserScale;
        int items;
    };
    // Drawn scale × 5 × maxFoodToGenerateAtDie (20), the fraction dropped, at most 20.
    const Case cases[] = {{0.0625f, 6}, {0.1f, 10}, {0.15f, 15}, {0.19f, 19}, {0.2f, 20}, {1.3f, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loserScale);
        MatchRig rig;
        rig.piece({0, 0}, 100);
        enemyController* them = rig.opponent({0.5f, 0}, 3);
        // The scale is set by hand after the mass, so the two disagree on purpose. The loser
        // weighs 3 in every case, and the differing item counts can come only from its scale.
        them->object().setLocalScale(c.loserScale);
        rig.steps(2);
        // Without a kill there is nothing to scatter, so the case stops here instead of reporting
        // a misleading count.
        ASSERT_EQ(rig.gm->enemiesKilledCount, 1);
        EXPECT_EQ(rig.scattered(), c.items);
    }
}

TEST(MatchRules, OpponentsHuntOnlyStrictlyLighterSpinners) {
    struct Case {
        int hunter;
        int near, far;      // two pieces, the nearer one first
        const char* prey;   // the piece it hunts, or "" for none
    };
    // The pieces stand 3 and 4 units from the hunter. With masses 50 and 10 the nearer one is
    // passed over because it ties with the hunter, so the farther one becomes the prey.
    const Case cases[] = {
        {50, 49, 10, "player1"},  // the nearest lighter one
        {50, 50, 10, "player2"},  // an equal one is no prey
        {50, 50, 50, ""},
        {50, 60, 51, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hunter) + " hunting " + std::to_string(c.near) + ", " + std::to_string(c.far));
        MatchRig rig;
        // The rig numbers pieces in the order they are made, so the near one is player1 and the
        // far one player2, the names used in the table.
        rig.piece({3, 0}, c.near);
        rig.piece({0, 4}, c.far);
        enemyController* hunter = rig.opponent({0, 0}, c.hunter);
        rig.steps(1);
        hunter->GetClosestObject();
        const plat::SceneObject* prey = hunter->nearEnemyObj.get();
        // A hunter without prey holds a null reference, which is turned into an empty string to
        // match the table's entry for none.
        EXPECT_EQ(prey ? prey->name() : std::string(), c.prey);
    }
}

TEST(MatchRules, TwoPiecesMergeAfterExactlyTheCombineCountOfContacts) {
    MatchRig rig;
    // Read from the settings, so the test still holds if the count is tuned.
    const int combine = rig.gm->settings.splitCombineCount;
    playerController* first = rig.piece({0, 0}, 30);
    playerController* second = rig.piece({0.5f, 0}, 25);
    // Held against each other: the first contact begins and counts, every later step they
    // touch counts once more.
    auto touchFor = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            // After the merge the second piece is hidden or destroyed, so the loop must stop
            // before it moves that piece again.
            if (!second->object().activeSelf() || second->object().isDestroyed()) return;
            // Both bodies are dynamic and solid, so the physics would push them apart. Putting
            // them back before each step keeps the contact going, so that every step adds one to
            // the count.
            second->object().setPosition({0.5f, 0, 0});
            first->object().setPosition({0, 0, 0});
            rig.steps(1);
        }
    };
    touchFor(combine - 1);
    ASSERT_EQ(rig.gm->myPlayerList.size(), 2u) << "merged one contact early";
    // The count is read from the second piece, the later one in the list. It is also the one that
    // disappears in the merge.
    EXPECT_EQ(second->collisionCount, combine - 1);
    touchFor(1);
    ASSERT_EQ(rig.gm->myPlayerList.size(), 1u);
    // The earlier piece survives and takes the sum, 30 + 25 = 55. Its own contact count is back at
    // zero, so a later merge starts from the beginning.
    EXPECT_EQ(rig.gm->myPlayerList.front().get(), &first->object());
    EXPECT_EQ(first->mass, 55);
    EXPECT_EQ(first->collisionCount, 0);
    EXPECT_EQ(GameManager::myPlayerMass, 55);
    EXPECT_TRUE(shown(rig.gm->splitBtn.get())) << "one piece of 55 may split again";
}

// Halving drops the remainder: 41 becomes 20 and 20, and 301 becomes 150 and 150, so one unit is
// lost. At 39 the piece stays whole, and the 0 in the last column is not read.
TEST(MatchRules, ASplitHalvesTheMassOnlyFromTheActiveCount) {
    struct Case {
        int mass;
        int pieces;
        int first, second;
    };
    const Case cases[] = {{41, 2, 20, 20}, {40, 2, 20, 20}, {39, 1, 39, 0}, {301, 2, 150, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mass);
        MatchRig rig;
        playerController* me = rig.piece({0, 0}, c.mass);
        EXPECT_EQ(shown(rig.gm->splitBtn.get()), c.mass >= rig.gm->settings.splitActiveCount);
        // Called directly, not through the button, so the case of 39 shows that the split itself
        // refuses and does not rely on the button being hidden.
        rig.gm->splitClick();
        ASSERT_EQ(rig.gm->myPlayerList.size(), static_cast<std::size_t>(c.pieces));
        EXPECT_EQ(me->mass, c.first);
        if (c.pieces == 2) {
            auto* flying = rig.gm->myPlayerList[1]->get<playerController>();
            EXPECT_EQ(flying->mass, c.second);
            EXPECT_EQ(flying->splitCase, 0);
            // The button goes away while there are two pieces, even when each half weighs 150 and
            // is far above the active count.
            EXPECT_FALSE(shown(rig.gm->splitBtn.get()));
        }
    }
}

// The distance d shrinks as the piece grows: 18 at scale 0.5, 13 at 1 and 7 at 1.5. In world units
// the targets are 4.5, 13 and 15.75.
TEST(MatchRules, TheSplitAimsByTheDrawnScaleWithinTheFlightLimits) {
    struct Case {
        plat::Vec2 at;
        float scale;
        float targetX;
    };
    // The marker lies d·s ahead in the piece's own frame, so d·s² in the world.
    const Case cases[] = {{{0, 0}, 0.5f, 18 * 0.25f}, {{0, 0}, 1.0f, 13}, {{0, 0}, 1.5f, 7 * 2.25f}, {{20, 0}, 1.0f, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        MatchRig rig;
        playerController* me = rig.piece(c.at, 100);
        me->object().setLocalScale(c.scale);
        rig.gm->splitClick();
        ASSERT_EQ(rig.gm->myPlayerList.size(), 2u);
        const auto* flying = rig.gm->myPlayerList[1]->get<playerController>();
        // The target may not pass x = 25. From x = 20 the table's 25 would reach 45, so the
        // expected flight is cut to 5 and ends at 25. The other cases stay below the limit and use
        // targetX as it is.
        EXPECT_NEAR(flying->splitTargetPos.x, c.at.x + (c.at.x + c.targetX > 25 ? 25 - c.at.x : c.targetX), 1e-3);
        EXPECT_NEAR(flying->splitTargetPos.y, 0, 1e-3);
    }
}

TEST(MatchRules, TheSurviveClockRunsOnlyWhileTheMatchIsPlayed) {
    MatchRig rig;
    GameManager::challengeModeType = 1;
    rig.gm->surviveTime = 3;
    rig.piece({0, 0}, 100);
    rig.gm->isStartGamePlay = false;
    // Adding the piece ran a frame while the match was already on, so the clock may not stand at
    // zero. The checks below therefore compare against this reading.
    const float t0 = rig.gm->currentPlayTime;
    rig.run(1.0);
    EXPECT_EQ(rig.gm->currentPlayTime, t0) << "the introduction does not count";
    rig.gm->isStartGamePlay = true;
    rig.run(2.0);
    // The tolerance is a little more than one frame of 1/60 s.
    EXPECT_NEAR(rig.gm->currentPlayTime - t0, 2.0f, 0.02f);
    EXPECT_FALSE(rig.gm->isTargetReached);
    // This brings the played time to about 3.05 s, just past the survive time of 3 s.
    rig.run(1.05);
    EXPECT_TRUE(rig.gm->isTargetReached);
    const float reached = rig.gm->currentPlayTime;
    rig.run(1.0);
    EXPECT_EQ(rig.gm->currentPlayTime, reached) << "the clock stops at the target";
}

TEST(MatchRules, EveryMatchEndKeepsTheBestSizeAndCountsTheMatchOnce) {
    struct Case {
        int best;
        int mass;
        int bestAfter;
    };
    for (const Case c : {Case{0, 80, 80}, Case{200, 80, 200}, Case{80, 80, 80}}) {
        SCOPED_TRACE(c.best);
        MatchRig rig;
        plat::Prefs::setInt(StoreManager::Best_Score, c.best);
        // Starts at 2 so that the check for 3 shows the counter being raised, not merely set.
        plat::Prefs::setInt("playedCountForVideo", 2);
        GameManager::levelNumber = 4;
        GameManager::myPlayerMass = c.mass;
        rig.gm->showResultPage(nullptr);
        // 1.9 s and then 0.2 s more bracket the moment of counting, which must fall between 1.9
        // and 2.1 s after the call.
        rig.run(1.9);
        EXPECT_EQ(plat::Prefs::getInt("playedCount", 0), 0) << "counted when the blast is over";
        rig.run(0.2);
        rig.gm->openResultPage();  // a second call changes nothing
        EXPECT_EQ(plat::Prefs::getInt(StoreManager::Best_Score, 0), c.bestAfter);
        // The rig cleared the store, so this is not an old count plus one: the 5 matches the level
        // number, which rises from 4 to 5.
        EXPECT_EQ(plat::Prefs::getInt("playedCount", 0), 5);
        EXPECT_EQ(plat::Prefs::getInt("playedCountForVideo", 0), 3);
        EXPECT_EQ(plat::Prefs::getInt("playedCountForUpgrade", 0), 1);
        EXPECT_EQ(GameManager::levelNumber, 5);
    }
}

}  // namespace
