// The unlock ladder: its nine day slots rebuilt at every showing from the record and the
// locked spinners (only the game's own designs), the scroll to the first empty slot, claiming
// into the record, records that are not nine spinner numbers, and selecting from a slot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuTestScene.h"
#include "app/art/GameArt.h"
#include "platform/core/Random.h"
#include "platform/ui/UIScrollBar.h"
#include "progression/SpinnerUnlockType.h"
#include "progression/UnlockPage.h"

using match::GameManager;
using progression::SpinnerUnlockType;
using progression::UnlockPage;

namespace {

using menutest::MenuScene;

// What a slot shows: its spinner and which of claim, select and day is up; "-" when hidden.
struct Slot {
    // Counted from 1, unlike the stored keys and selected index, which count from 0. slots()
    // writes 0 here for a hidden slot, so an index left on its component cannot upset a
    // comparison.
    int index;
    char shows;  // 'c' claim, 's' select, 'd' day label, '-' the slot is hidden
    bool operator==(const Slot&) const = default;
};

// Lets a failed comparison print slots compactly: spinner 2 ready to claim prints as 2c.
std::ostream& operator<<(std::ostream& os, const Slot& s) { return os << s.index << s.shows; }

struct Ladder : MenuScene {
    // The first call loads the menu and waits out its entrance; later calls only click, so a test
    // can close and reopen the ladder within one scene and see what another showing rebuilds.
    void openLadder() {
        if (!loaded) {
            loadPastIntroduction();
            seconds(1.5);
            loaded = true;
        }
        click("OpenUnLockPage");
        frames(1);
    }
    void closeLadder() {
        click("UnlockPage/Close");
        frames(1);
    }
    // Reads the nine slots from the live scene objects, not from the record, so a test sees what
    // the player would see at that moment.
    std::vector<Slot> slots() {
        std::vector<Slot> out;
        for (int j = 1; j <= 9; ++j) {
            const std::string slot = "unlockSlot" + std::to_string(j);
            const auto* type = find(slot)->get<SpinnerUnlockType>();
            // Stays '?' when a visible slot shows none of its three buttons or more than one. No
            // expected value uses '?', so such a mix fails the comparison.
            char shows = '?';
            if (!find(slot)->activeSelf()) shows = '-';
            else if (shown(slot + "/ClaimBtn") && !shown(slot + "/SelectBtn") && !shown(slot + "/DayBtn")) shows = 'c';
            else if (shown(slot + "/SelectBtn") && !shown(slot + "/ClaimBtn") && !shown(slot + "/DayBtn")) shows = 's';
            else if (shown(slot + "/DayBtn") && !shown(slot + "/ClaimBtn") && !shown(slot + "/SelectBtn")) shows = 'd';
            out.push_back({shows == '-' ? 0 : type->index, shows});
        }
        return out;
    }
    float scroll() { return find("ScrollBarObj")->get<plat::UIScrollBar>()->value(); }
    // The fallback text tells a key that was not written apart from one stored as an empty string.
    std::string record() { return plat::Prefs::getString("UnlockSpinnerPerDay", "<absent>"); }
    bool loaded = false;
};

// The keys count from zero: spinner 5 is unlocked by s4. Call it before openLadder(), which builds
// the slots from these keys.
void unlock(int n) { plat::Prefs::setString("s" + std::to_string(n - 1), "true"); }

TEST(UnlockPage, FreshLadderOffersSpinnerTwoAndScrollsToItAfterAMoment) {
    Ladder scene;
    scene.openLadder();
    EXPECT_EQ(scene.slots(), (std::vector<Slot>{{2, 'c'}, {3, 'd'}, {4, 'd'}, {5, 'd'}, {6, 'd'}, {7, 'd'}, {8, 'd'},
                                                 {9, 'd'}, {10, 'd'}}));
    EXPECT_EQ(UnlockPage::instance->todaysUnlockIndex, 0);
    // The scroll is delayed: right after opening the bar is still at 0, and 0.2 seconds later it
    // has moved. The target is the empty slot's zero-based index over nine plus 0.15, here 0/9 +
    // 0.15.
    EXPECT_EQ(scene.scroll(), 0);
    scene.seconds(0.2);
    EXPECT_FLOAT_EQ(scene.scroll(), 0.15f);
    EXPECT_EQ(scene.record(), "<absent>") << "showing writes nothing";
}

TEST(UnlockPage, AClaimIsRecordedAndTheNextShowingOffersTheNextSpinner) {
    Ladder scene;
    scene.openLadder();
    scene.click("unlockSlot1/ClaimBtn");
    EXPECT_EQ(plat::Prefs::getString("s1", ""), "true");
    // The record holds one spinner number per slot, joined by underscores, with 0 for a slot not
    // yet claimed. The key s1 and the leading 2 mean the same spinner.
    EXPECT_EQ(scene.record(), "2_0_0_0_0_0_0_0_0");
    EXPECT_EQ(scene.slots()[0], (Slot{2, 's'}));
    EXPECT_EQ(scene.slots()[1], (Slot{3, 'd'})) << "the other slots wait for the next showing";
    scene.closeLadder();
    // Reopening rebuilds the slots from the record: slot 1 keeps claimed spinner 2, and the first
    // empty slot, now the second, becomes the claimable one.
    scene.openLadder();
    EXPECT_EQ(scene.slots()[0], (Slot{2, 's'}));
    EXPECT_EQ(scene.slots()[1], (Slot{3, 'c'}));
    EXPECT_EQ(scene.slots()[2], (Slot{4, 'd'}));
    scene.seconds(0.25);
    // The first empty slot now has index 1, so the target is 1/9 + 0.15, about 0.261.
    EXPECT_FLOAT_EQ(scene.scroll(), 1.0f / 9 + 0.15f);
    scene.click("unlockSlot2/ClaimBtn");
    EXPECT_EQ(scene.record(), "2_3_0_0_0_0_0_0_0");
}

TEST(UnlockPage, SpinnersUnlockedElsewhereAreSkipped) {
    Ladder scene;
    // With 2 and 4 unlocked outside the ladder and no record, the locked spinners run 3, 5, 6 and
    // so on. Slot 1 therefore takes 3 and slot 2 takes 5.
    unlock(2);
    unlock(4);
    scene.openLadder();
    EXPECT_EQ(scene.slots()[0], (Slot{3, 'c'}));
    EXPECT_EQ(scene.slots()[1], (Slot{5, 'd'}));
}

TEST(UnlockPage, CountsOnlyTheGamesOwnDesigns) {
    const int designs = art::spinnerDesignCount();
    {
        SCOPED_TRACE("all but the last design unlocked");
        Ladder scene;
        // Starts at 2 because spinner 1 needs no key, and stops before the last design, which
        // leaves exactly one spinner to hand out. The other eight slots must then hide instead of
        // offering numbers beyond the designs.
        for (int n = 2; n < designs; ++n) unlock(n);
        scene.openLadder();
        EXPECT_EQ(scene.slots()[0], (Slot{designs, 'c'}));
        for (int j = 1; j < 9; ++j) EXPECT_EQ(scene.slots()[static_cast<std::size_t>(j)].shows, '-') << j;
    }
    {
        SCOPED_TRACE("every design unlocked");
        Ladder scene;
        for (int n = 2; n <= designs; ++n) unlock(n);
        // Two claims are on record and nothing is locked, so the claimed slots still show select
        // while the seven empty ones have no spinner to offer and hide.
        plat::Prefs::setString("UnlockSpinnerPerDay", "5_9_0_0_0_0_0_0_0");
        scene.openLadder();
        const std::vector<Slot> slots = scene.slots();
        EXPECT_EQ(slots[0], (Slot{5, 's'}));
        EXPECT_EQ(slots[1], (Slot{9, 's'}));
        for (int j = 2; j < 9; ++j) EXPECT_EQ(slots[static_cast<std::size_t>(j)].shows, '-') << j;
        for (const Slot& s : slots) EXPECT_NE(s.shows, 'c');
    }
}

TEST(UnlockPage, ClaimedSlotsStayShownWhenFewLockedSpinnersAreLeft) {
    const int designs = art::spinnerDesignCount();
    Ladder scene;
    for (int n = 2; n <= designs - 2; ++n) unlock(n);  // two locked spinners left
    // Four claimed slots plus two locked spinners fill six slots; the last three hide. Counting
    // only the locked spinners would show two slots and lose claims the player already made.
    plat::Prefs::setString("UnlockSpinnerPerDay", "2_3_4_5_0_0_0_0_0");
    scene.openLadder();
    EXPECT_EQ(scene.slots(), (std::vector<Slot>{{2, 's'}, {3, 's'}, {4, 's'}, {5, 's'}, {designs - 1, 'c'},
                                                 {designs, 'd'}, {0, '-'}, {0, '-'}, {0, '-'}}));
}

TEST(UnlockPage, ARecordThatIsNotNineSpinnerNumbersReadsBadEntriesAsEmptyAndIsWrittenWhole) {
    struct Case {
        const char* stored;
        // Stored separately because the record alone does not unlock a spinner: each one also
        // needs its own key, or it would still count as locked and be offered again.
        std::vector<int> unlocked;  // the spinners the record's claims unlocked
        std::vector<Slot> first3;
        const char* afterClaim;
    };
    // Missing entries, text and numbers beyond the designs all read as 0. In the third case 77 is
    // dropped and so are the entries after the ninth, so the claim writes 2 into slot 1 and
    // exactly nine entries.
    const Case cases[] = {
        {"2_3", {2, 3}, {{2, 's'}, {3, 's'}, {4, 'c'}}, "2_3_4_0_0_0_0_0_0"},
        {"2_banana_0_0_0_0_0_0_0", {2}, {{2, 's'}, {3, 'c'}, {4, 'd'}}, "2_3_0_0_0_0_0_0_0"},
        {"77_0_0_0_0_0_0_0_0_0_0_0", {}, {{2, 'c'}, {3, 'd'}, {4, 'd'}}, "2_0_0_0_0_0_0_0_0"},
        {"", {}, {{2, 'c'}, {3, 'd'}, {4, 'd'}}, "2_0_0_0_0_0_0_0_0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Ladder scene;
        for (int n : c.unlocked) unlock(n);
        plat::Prefs::setString("UnlockSpinnerPerDay", c.stored);
        scene.openLadder();
        const std::vector<Slot> slots = scene.slots();
        EXPECT_EQ(std::vector<Slot>(slots.begin(), slots.begin() + 3), c.first3);
        // This index counts from 0 and the slot objects from 1. For the record "2_3" it is 2, so
        // the click goes to unlockSlot3.
        const int claimAt = UnlockPage::instance->todaysUnlockIndex;
        scene.click("unlockSlot" + std::to_string(claimAt + 1) + "/ClaimBtn");
        EXPECT_EQ(scene.record(), c.afterClaim);
    }
}

TEST(UnlockPage, SelectingWithoutANicknameChoosesTheSpinnerAndClosesTheLadder) {
    Ladder scene;
    scene.openLadder();
    scene.click("unlockSlot1/ClaimBtn");
    scene.click("unlockSlot1/SelectBtn");
    scene.frames(1);
    // Spinner 2 is stored as index 1, both in the running game and under the saved key.
    EXPECT_EQ(GameManager::selectedFidgetIndex, 1);
    EXPECT_EQ(plat::Prefs::getInt("spinner", -1), 1);
    EXPECT_FALSE(scene.shown("UnlockPage"));
    // Longer than the 7 seconds the slowest play button takes, so a match that was started by
    // mistake would have loaded by now.
    scene.seconds(8);
    EXPECT_FALSE(scene.loadedMatch());
}

TEST(UnlockPage, SelectingWithANicknamePlaysARandomModeButNeverOnlineWithoutAConnection) {
    // The mode is drawn at random, so several seeds are tried; a single one might miss the online
    // choice by luck.
    for (int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        Ladder scene;
        // Seeded after the scene is built and before the select click that draws the mode, which
        // makes each round repeatable.
        plat::Random::seed(static_cast<std::uint64_t>(seed));
        scene.openLadder();
        scene.typeName("Spinnie");
        scene.click("unlockSlot1/ClaimBtn");
        scene.click("unlockSlot1/SelectBtn");
        EXPECT_TRUE(scene.shown("UnlockPage")) << "the ladder stays while the match loads";
        // Just past the 7 seconds that the computer and challenge modes wait before loading the
        // match.
        scene.seconds(7.2);
        EXPECT_TRUE(scene.loadedMatch());
        // The kit is not in this scene, so the ladder sees no connection.
        EXPECT_FALSE(GameManager::isForceOfflineMode);
        EXPECT_EQ(GameManager::selectedFidgetIndex, 1);
    }
}

}  // namespace
