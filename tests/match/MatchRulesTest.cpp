// The match's rules on a small headless match: who eats whom in a fight and what the winner
// gains, the merge's contact count, the split's halves and limits, the survive clock and the
// bookkeeping at the end of a match.
#include <gtest/gtest.h>

#include "MatchRig.h"
#include "arena/BoosterKinds.h"
#include "arena/SpeedBooster.h"
#include "arena/coinController.h"
#include "settings/StoreManager.h"

using arena::enemyController;
using arena::playerController;
using arena::SpinnerState;
using match::GameManager;
using settings::StoreManager;

namespace {

using matchtest::MatchRig;

bool shown(const plat::SceneObject* o) { return o && o->activeInHierarchy(); }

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
        enemyController* them = rig.opponent({0.5f, 0}, c.opponent);
        rig.steps(2);
        EXPECT_EQ(rig.gm->enemiesKilledCount, c.kills);
        EXPECT_EQ(them->mass(), c.opponentAfter);
        if (c.pieceAfter > c.piece || c.piece == c.opponent) {
            EXPECT_EQ(me->mass(), c.pieceAfter);
            EXPECT_EQ(GameManager::myPlayerMass, me->mass());
        }
        const bool pieceLost = c.opponent > c.piece;
        EXPECT_EQ(rig.gm->myPlayerList.size(), pieceLost ? 1u : 2u);
    }
}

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
        EXPECT_EQ(a->mass(), c.aAfter);
        EXPECT_EQ(b->mass(), c.bAfter);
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
        SpinnerState* eater = nullptr;
        if (std::string(c.eater) == "piece") eater = rig.piece({0, 0}, c.mass);
        else eater = rig.opponent({0, 0}, c.mass);
        rig.food({0.3f, 0}, c.tag);
        rig.steps(1);
        EXPECT_EQ(eater->mass(), c.mass + 1);
        if (std::string(c.eater) == "piece") {
            EXPECT_EQ(GameManager::myPlayerMass, c.mass + 1);
        }
    }
}

TEST(MatchRules, EveryMassChangeOfEitherKindIsAnnouncedOnceWithWhatFollowsFromIt) {
    MatchRig rig;
    playerController* me = rig.piece({0, 0}, 60);
    rig.piece({20, 20}, 10);
    enemyController* hunter = rig.opponent({-15, -15}, 7);
    enemyController* prey = rig.opponent({0.5f, 0}, 40);
    struct Heard {
        const SpinnerState* spinner;
        arena::MassChange cause;
        int mass;
        float scale;
    };
    const float scaleBefore = me->defalutScaleValue;
    std::vector<Heard> heard;
    const int id = SpinnerState::massChanged.connect([&](SpinnerState& s, arena::MassChange cause) {
        heard.push_back({&s, cause, s.mass(), s.defalutScaleValue});
    });
    rig.food({-14.7f, -15}, "foodType2");
    rig.steps(1);
    SpinnerState::massChanged.disconnect(id);

    std::vector<Heard> fromPiece, fromHunter, fromPrey;
    for (const Heard& h : heard) {
        if (h.spinner == me) fromPiece.push_back(h);
        if (h.spinner == hunter) fromHunter.push_back(h);
        if (h.spinner == prey) fromPrey.push_back(h);
    }
    ASSERT_EQ(fromPiece.size(), 1u);  // the fight the piece won
    EXPECT_EQ(fromPiece[0].cause, arena::MassChange::Fight);
    EXPECT_EQ(fromPiece[0].mass, 65);
    EXPECT_GT(fromPiece[0].scale, scaleBefore);  // announced once the new scale is derived
    EXPECT_EQ(fromPiece[0].scale, me->defalutScaleValue);
    ASSERT_EQ(fromHunter.size(), 1u);  // an opponent's change is announced too
    EXPECT_EQ(fromHunter[0].cause, arena::MassChange::ScatteredFood);
    EXPECT_EQ(fromHunter[0].mass, 8);
    EXPECT_TRUE(fromPrey.empty());  // the eaten opponent keeps its mass until it comes back
    EXPECT_TRUE(me->isPlayerPiece());
    EXPECT_FALSE(hunter->isPlayerPiece());
}

// Every kind of the booster table, taken by either spinner kind: the spin rises by the kind's
// bonus, the booster is back at once elsewhere, and the wind-down waits the kind's time.
TEST(MatchRules, BothSpinnerKindsTakeEveryBoosterKindByItsTable) {
    for (const arena::BoosterKind& kind : arena::kBoosterKinds) {
        for (const char* taker : {"piece", "opponent"}) {
            SCOPED_TRACE(std::string(taker) + " takes " + std::string(kind.tag));
            MatchRig rig;
            arena::Spinner* spinner = nullptr;
            if (std::string(taker) == "piece") spinner = rig.piece({0, 0}, 10);
            else spinner = rig.opponent({0, 0}, 10);
            const int before = spinner->speedOfFidget;
            plat::SceneObject* booster = rig.pickup<arena::SpeedBooster>({0.3f, 0}, std::string(kind.tag));
            rig.steps(2);
            EXPECT_EQ(spinner->speedOfFidget, before + kind.spinBonus);
            EXPECT_TRUE(booster->activeSelf());
            EXPECT_NE(booster->localPosition(), (plat::Vec3{0.3f, 0, 0}));
            EXPECT_FALSE(spinner->setFidgetToNormalSpeed);
            rig.run(kind.boostSeconds - 0.2);
            EXPECT_FALSE(spinner->setFidgetToNormalSpeed);
            rig.run(0.4);
            EXPECT_TRUE(spinner->setFidgetToNormalSpeed);
        }
    }
}

// Either spinner kind takes a coin, which is back at once elsewhere; only the player is paid.
TEST(MatchRules, ACoinPaysOnlyThePlayerItsValue) {
    for (const bool byPiece : {true, false}) {
        SCOPED_TRACE(byPiece ? "piece" : "opponent");
        MatchRig rig;
        if (byPiece) rig.piece({0, 0}, 10);
        else rig.opponent({0, 0}, 10);
        const int wallet = StoreManager::GetCoins();
        plat::SceneObject* coin = rig.pickup<arena::coinController>({0.3f, 0}, "coin");
        rig.steps(2);
        const int pay = byPiece ? rig.gm->settings.coinValue : 0;
        EXPECT_EQ(StoreManager::GetCoins() - wallet, pay);
        EXPECT_EQ(rig.gm->coinsCollectedCount, pay);
        EXPECT_TRUE(coin->activeSelf());
        EXPECT_NE(coin->localPosition(), (plat::Vec3{0.3f, 0, 0}));
    }
}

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
        them->object().setLocalScale(c.loserScale);
        rig.steps(2);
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
    const Case cases[] = {
        {50, 49, 10, "player1"},  // the nearest lighter one
        {50, 50, 10, "player2"},  // an equal one is no prey
        {50, 50, 50, ""},
        {50, 60, 51, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hunter) + " hunting " + std::to_string(c.near) + ", " + std::to_string(c.far));
        MatchRig rig;
        rig.piece({3, 0}, c.near);
        rig.piece({0, 4}, c.far);
        enemyController* hunter = rig.opponent({0, 0}, c.hunter);
        rig.steps(1);
        hunter->GetClosestObject();
        const plat::SceneObject* prey = hunter->nearEnemyObj.get();
        EXPECT_EQ(prey ? prey->name() : std::string(), c.prey);
    }
}

TEST(MatchRules, TwoPiecesMergeAfterExactlyTheCombineCountOfContacts) {
    MatchRig rig;
    const int combine = rig.gm->settings.splitCombineCount;
    playerController* first = rig.piece({0, 0}, 30);
    playerController* second = rig.piece({0.5f, 0}, 25);
    // Held against each other: the first contact begins and counts, every later step they
    // touch counts once more.
    auto touchFor = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            if (!second->object().activeSelf() || second->object().isDestroyed()) return;
            second->object().setPosition({0.5f, 0, 0});
            first->object().setPosition({0, 0, 0});
            rig.steps(1);
        }
    };
    touchFor(combine - 1);
    ASSERT_EQ(rig.gm->myPlayerList.size(), 2u) << "merged one contact early";
    EXPECT_EQ(second->collisionCount, combine - 1);
    touchFor(1);
    ASSERT_EQ(rig.gm->myPlayerList.size(), 1u);
    EXPECT_EQ(rig.gm->myPlayerList.front().get(), &first->object());
    EXPECT_EQ(first->mass(), 55);
    EXPECT_EQ(first->collisionCount, 0);
    EXPECT_EQ(GameManager::myPlayerMass, 55);
    EXPECT_TRUE(shown(rig.gm->splitBtn.get())) << "one piece of 55 may split again";
}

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
        rig.gm->splitClick();
        ASSERT_EQ(rig.gm->myPlayerList.size(), static_cast<std::size_t>(c.pieces));
        EXPECT_EQ(me->mass(), c.first);
        if (c.pieces == 2) {
            auto* flying = rig.gm->myPlayerList[1]->get<playerController>();
            EXPECT_EQ(flying->mass(), c.second);
            EXPECT_EQ(flying->splitCase, 0);
            EXPECT_FALSE(shown(rig.gm->splitBtn.get()));
        }
    }
}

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
        EXPECT_NEAR(flying->splitTargetPos.x, c.at.x + (c.at.x + c.targetX > 25 ? 25 - c.at.x : c.targetX), 1e-3);
        EXPECT_NEAR(flying->splitTargetPos.y, 0, 1e-3);
    }
}

// The split-off piece flies out until exactly 1.3 s after the split: still flying out in the
// last frame before, turned back in the first frame at or after it. It merges only once the two
// pieces have touched for the combine count of physics steps, never while it flies out.
TEST(MatchRules, TheSplitOffPieceTurnsBackAtItsFlyOutTimeAndMergesOnlyAfterTheCombineCount) {
    constexpr double kFlyOut = 1.3;
    struct Case {
        int mass;
        plat::Vec2 at;
    };
    const Case cases[] = {{100, {0, 0}}, {41, {-10, 5}}, {300, {20, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mass);
        MatchRig rig;
        const int combine = rig.gm->settings.splitCombineCount;
        playerController* me = rig.piece(c.at, c.mass);
        const double splitAt = rig.engine.clock().time;
        rig.gm->splitClick();
        ASSERT_EQ(rig.gm->myPlayerList.size(), 2u);
        auto* flying = rig.gm->myPlayerList[1]->get<playerController>();
        const int halves = me->mass() + flying->mass();

        double lastOut = splitAt;
        while (flying->splitCase == 0 && rig.engine.clock().time < splitAt + 2) {
            lastOut = rig.engine.clock().time;
            EXPECT_EQ(flying->collisionCount, 0);
            EXPECT_EQ(me->collisionCount, 0);
            rig.engine.runFrame();
        }
        const double turned = rig.engine.clock().time;
        EXPECT_EQ(flying->splitCase, 1);
        EXPECT_LT(lastOut, splitAt + kFlyOut - 1e-6) << "still flying out at " << lastOut - splitAt << " s";
        EXPECT_GE(turned, splitAt + kFlyOut - 1e-6) << "turned back at " << turned - splitAt << " s";
        EXPECT_LT(turned - lastOut, 1.5 / 60) << "turned back later than a frame after";

        // Back on the first piece: every physics step in contact counts, and the pieces stay two
        // until the count is full.
        std::int64_t firstCounted = -1;
        int countBefore = 0;
        while (rig.gm->myPlayerList.size() == 2 && rig.engine.clock().time < splitAt + 10) {
            countBefore = flying->collisionCount;
            rig.steps(1);
            if (firstCounted < 0 && rig.gm->myPlayerList.size() == 2 && flying->collisionCount > 0)
                firstCounted = rig.engine.clock().stepCount;
        }
        ASSERT_EQ(rig.gm->myPlayerList.size(), 1u) << "never merged";
        ASSERT_GE(firstCounted, 0);
        EXPECT_EQ(countBefore, combine - 1) << "merged before the count was full";
        // The first counted step is one of the combine count.
        EXPECT_EQ(rig.engine.clock().stepCount - firstCounted, combine - 1);
        EXPECT_EQ(me->mass(), halves);
    }
}

TEST(MatchRules, TheSurviveClockRunsOnlyWhileTheMatchIsPlayed) {
    MatchRig rig;
    GameManager::challengeModeType = 1;
    rig.gm->surviveTime = 3;
    rig.piece({0, 0}, 100);
    rig.gm->isStartGamePlay = false;
    const float t0 = rig.gm->currentPlayTime;
    rig.run(1.0);
    EXPECT_EQ(rig.gm->currentPlayTime, t0) << "the introduction does not count";
    rig.gm->isStartGamePlay = true;
    rig.run(2.0);
    EXPECT_NEAR(rig.gm->currentPlayTime - t0, 2.0f, 0.02f);
    EXPECT_FALSE(rig.gm->isTargetReached);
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
        plat::Prefs::setInt("playedCountForVideo", 2);
        GameManager::levelNumber = 4;
        GameManager::myPlayerMass = c.mass;
        rig.gm->showResultPage(nullptr);
        rig.run(1.9);
        EXPECT_EQ(plat::Prefs::getInt("playedCount", 0), 0) << "counted when the blast is over";
        rig.run(0.2);
        rig.gm->openResultPage();  // a second call changes nothing
        EXPECT_EQ(plat::Prefs::getInt(StoreManager::Best_Score, 0), c.bestAfter);
        EXPECT_EQ(plat::Prefs::getInt("playedCount", 0), 5);
        EXPECT_EQ(plat::Prefs::getInt("playedCountForVideo", 0), 3);
        EXPECT_EQ(plat::Prefs::getInt("playedCountForUpgrade", 0), 1);
        EXPECT_EQ(GameManager::levelNumber, 5);
    }
}

}  // namespace
