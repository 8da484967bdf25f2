// The live leaderboard on a small headless match: each refresh orders the spinners in play by
// mass, largest first, by exchanges in place (so equal masses keep the order the previous
// refreshes left, and an exchange can turn two equal ones round), and writes each row with its
// own spinner's name and mass; rows beyond the spinners are hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchRig.h"
#include "platform/ui/UIText.h"

using arena::SpinnerState;

namespace {

using matchtest::MatchRig;

struct Row {
    std::string name;
    std::string mass;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Row& r) { return os << r.name << " " << r.mass; }

// A match with `rows` leaderboard rows (a name text with the mass text as its first child).
class Board {
public:
    explicit Board(int rows) {
        for (int k = 0; k < rows; ++k) {
            plat::SceneObject* row = rig.engine.createObject("row" + std::to_string(k));
            row->add<plat::UIText>();
            rig.engine.createObject("mass", row)->add<plat::UIText>();
            rig.gm->playersNameListLB.emplace_back(row);
        }
    }

    /// A spinner joins the match: "P..." names a piece of the player's spinner, any other name
    /// an opponent. They stand apart, so none touches another.
    SpinnerState* join(const std::string& name, int mass) {
        const plat::Vec2 at{-20.0f + 10.0f * static_cast<float>(spinners_.size()), 15};
        SpinnerState* s = nullptr;
        if (name[0] == 'P') s = rig.piece(at, mass);
        else s = rig.opponent(at, mass);
        s->playerName = name;
        spinners_.push_back(s);
        return s;
    }

    /// The shown rows, top first.
    std::vector<Row> refresh() {
        rig.gm->setPlayersLB();
        std::vector<Row> shown;
        for (const auto& row : rig.gm->playersNameListLB) {
            if (!row->activeSelf()) continue;
            shown.push_back({row->get<plat::UIText>()->text, row->child(0)->get<plat::UIText>()->text});
        }
        return shown;
    }

    MatchRig rig;

private:
    std::vector<SpinnerState*> spinners_;
};

TEST(Leaderboard, RowsShowEachSpinnersOwnNameAndMassLargestFirst) {
    struct Spinner {
        const char* name;
        int mass;
    };
    struct Case {
        const char* what;
        int rows;
        std::vector<Spinner> joined;  // in the order they join the match
        std::vector<Row> shown;
    };
    const Case cases[] = {
        {"more spinners than rows: the heaviest, the player among them",
         4,
         {{"P1", 30}, {"Ann", 50}, {"Bo", 10}, {"Cy", 50}, {"Di", 40}},
         {{"Ann", "50"}, {"Cy", "50"}, {"Di", "40"}, {"P1", "30"}}},
        {"fewer spinners than rows: the rest are hidden",
         5,
         {{"Ann", 7}, {"P1", 120}, {"Bo", 0}},
         {{"P1", "120"}, {"Ann", "7"}, {"Bo", "0"}}},
        // i = 0 meets Cy (2) only after Bo (1): Ann goes to the end, behind Bo.
        {"an exchange turns two equal masses round",
         3,
         {{"Ann", 1}, {"Bo", 1}, {"Cy", 2}},
         {{"Cy", "2"}, {"Bo", "1"}, {"Ann", "1"}}},
        {"the player's row tied with an opponent's",
         4,
         {{"P1", 20}, {"Ann", 20}, {"Bo", 30}},
         {{"Bo", "30"}, {"Ann", "20"}, {"P1", "20"}}},
        {"a split shows the player twice",
         4,
         {{"P1", 25}, {"Ann", 60}, {"P1", 26}, {"Bo", 3}},
         {{"Ann", "60"}, {"P1", "26"}, {"P1", "25"}, {"Bo", "3"}}},
        {"the heaviest last to join",
         2,
         {{"Ann", 5}, {"Bo", 6}, {"Cy", 7}, {"P1", 1000}},
         {{"P1", "1000"}, {"Cy", "7"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board board(c.rows);
        for (const Spinner& s : c.joined) board.join(s.name, s.mass);
        EXPECT_EQ(board.refresh(), c.shown);
    }
}

// The next refresh starts from the order the last one left: equal masses keep it, whatever order
// the spinners joined in.
TEST(Leaderboard, EachRefreshReordersInPlaceFromTheLastOrder) {
    Board board(4);
    board.join("P1", 30);
    board.join("Ann", 50);
    SpinnerState* bo = board.join("Bo", 10);
    board.join("Cy", 50);
    SpinnerState* di = board.join("Di", 40);
    ASSERT_EQ(board.refresh(), (std::vector<Row>{{"Ann", "50"}, {"Cy", "50"}, {"Di", "40"}, {"P1", "30"}}));
    // In place now: Ann, Cy, Di, P1, Bo. From the joining order Ann would stay ahead of Cy.
    bo->setMass(60, arena::MassChange::Set);
    EXPECT_EQ(board.refresh(), (std::vector<Row>{{"Bo", "60"}, {"Cy", "50"}, {"Ann", "50"}, {"Di", "40"}}));
    di->setMass(45, arena::MassChange::Set);
    EXPECT_EQ(board.refresh(), (std::vector<Row>{{"Bo", "60"}, {"Cy", "50"}, {"Ann", "50"}, {"Di", "45"}}));
}

// A spinner that leaves the match leaves the board; the rows close up and the last is hidden.
TEST(Leaderboard, ASpinnerThatLeavesLeavesTheRows) {
    Board board(3);
    board.join("Ann", 9);
    auto* bo = static_cast<arena::enemyController*>(board.join("Bo", 8));
    board.join("P1", 7);
    ASSERT_EQ(board.refresh().size(), 3u);
    board.rig.engine.destroy(&bo->object());
    board.rig.engine.runFrame();
    EXPECT_EQ(board.refresh(), (std::vector<Row>{{"Ann", "9"}, {"P1", "7"}}));
}

}  // namespace
