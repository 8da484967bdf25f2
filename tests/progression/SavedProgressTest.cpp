// The menus' readings of saved progress that a stored value could break: each reads what fits
// the game as stored, and anything else (out of range, another type, not a number, a ladder
// record that is not nine spinner numbers) as the safe first choice, with a warning.
#include "progression/SavedProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Prefs.h"

namespace {

using plat::Prefs;

class SavedProgressTest : public ::testing::Test {
protected:
    // Prefs is reached through static calls, so the fixture points it at its own store. No engine
    // is needed, and each test starts with an empty store.
    void SetUp() override { Prefs::install(&store); }
    // Runs before the fixture's members are destroyed, so Prefs is never left pointing at a store
    // that is gone.
    void TearDown() override { Prefs::install(nullptr); }
    plat::PreferenceStore store;
};

// Callers take nextSeq() just before the reading under test, so lines logged earlier, by another
// case or by storing the value, are not counted.
int warningsSince(std::uint64_t seq) {
    int n = 0;
    for (const auto& line : plat::log::since(seq))
        if (line.level == plat::log::Level::Warning) ++n;
    return n;
}

// Shared by the tables for the spinner, the offer position and the popup look, which all expect an
// index and whether a warning was logged.
struct IndexCase {
    const char* what;
    std::function<void()> store;  // empty: the key stays absent
    int expected;
    bool warns;
};

TEST_F(SavedProgressTest, ChosenSpinnerFallsBackToTheFirstDesignWhenNotAnUnlockedOne) {
    // With 32 designs the valid indexes are 0 to 31. Design 0 needs no unlock key, 31 is accepted
    // because "s31" is set along with it, and 5 is in range but falls back to 0 since its key is
    // missing.
    const IndexCase cases[] = {
        {"absent", {}, 0, false},
        {"first", [] { Prefs::setInt("spinner", 0); }, 0, false},
        {"last design, unlocked", [] { Prefs::setInt("spinner", 31); Prefs::setString("s31", "true"); }, 31, false},
        {"a design still locked", [] { Prefs::setInt("spinner", 5); }, 0, true},
        {"one past the designs", [] { Prefs::setInt("spinner", 32); }, 0, true},
        {"negative", [] { Prefs::setInt("spinner", -4); }, 0, true},
        {"smallest whole number", [] { Prefs::setInt("spinner", std::numeric_limits<int>::min()); }, 0, true},
        {"stored as text", [] { Prefs::setString("spinner", "7"); }, 0, true},
    };
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the unlock keys as well as the index; otherwise "s31" from one case would still
        // be there for the next.
        Prefs::deleteAll();
        // An empty function tests as false. Calling it would throw std::bad_function_call, so the
        // absent case skips the call.
        if (c.store) c.store();
        const auto seq = plat::log::nextSeq();
        EXPECT_EQ(progression::chosenSpinner(32), c.expected);
        EXPECT_EQ(warningsSince(seq) > 0, c.warns);
    }
}

TEST_F(SavedProgressTest, OfferPositionAndPopupLookStayWithinTheirLists) {
    // The list length passed below is 10, so 9 is the last position that fits and 10 the first
    // that does not.
    const IndexCase positions[] = {
        {"absent", {}, 0, false},
        {"last", [] { Prefs::setInt("CurrentUpgradeIndex", 9); }, 9, false},
        {"past the list", [] { Prefs::setInt("CurrentUpgradeIndex", 10); }, 0, true},
        {"negative", [] { Prefs::setInt("CurrentUpgradeIndex", -1); }, 0, true},
    };
    for (const IndexCase& c : positions) {
        SCOPED_TRACE(c.what);
        Prefs::deleteAll();
        if (c.store) c.store();
        const auto seq = plat::log::nextSeq();
        EXPECT_EQ(progression::offerPosition(10), c.expected);
        EXPECT_EQ(warningsSince(seq) > 0, c.warns);
    }
    // With three looks, 0 to 2 fit. The float 1.0 would be a fitting number, yet it is refused
    // with a warning, because the stored type has to match too.
    const IndexCase looks[] = {
        {"absent", {}, 0, false},
        {"third of three", [] { Prefs::setInt("Dailyrewardpopup", 2); }, 2, false},
        {"a look the layout lost", [] { Prefs::setInt("Dailyrewardpopup", 3); }, 0, true},
        {"below 0", [] { Prefs::setInt("Dailyrewardpopup", -2); }, 0, true},
        {"a float", [] { Prefs::setFloat("Dailyrewardpopup", 1.0f); }, 0, true},
    };
    for (const IndexCase& c : looks) {
        SCOPED_TRACE(c.what);
        Prefs::deleteAll();
        if (c.store) c.store();
        const auto seq = plat::log::nextSeq();
        EXPECT_EQ(progression::popupLook("Dailyrewardpopup", 3), c.expected);
        EXPECT_EQ(warningsSince(seq) > 0, c.warns);
    }
}

TEST_F(SavedProgressTest, VideoPayoutIsTheNearestPayoutWithinItsRange) {
    struct Case {
        const char* what;
        std::function<void()> store;
        float expected;
        bool warns;
    };
    // The payout runs from 1000 to 1500, and numbers outside it go to the nearer end: 90000 and
    // infinity give 1500, while 12 and -1e30 give 1000. Not-a-number and text have no nearer end
    // and give the 1000 of an absent key.
    const Case cases[] = {
        {"absent", {}, 1000, false},
        {"walking", [] { Prefs::setFloat("VideoCoins", 1300); }, 1300, false},
        {"top", [] { Prefs::setFloat("VideoCoins", 1500); }, 1500, false},
        {"above", [] { Prefs::setFloat("VideoCoins", 90000); }, 1500, true},
        {"below", [] { Prefs::setFloat("VideoCoins", 12); }, 1000, true},
        {"negative", [] { Prefs::setFloat("VideoCoins", -1e30f); }, 1000, true},
        {"infinite", [] { Prefs::setFloat("VideoCoins", std::numeric_limits<float>::infinity()); }, 1500, true},
        {"not a number", [] { Prefs::setFloat("VideoCoins", std::nanf("")); }, 1000, true},
        {"text", [] { Prefs::setString("VideoCoins", "lots"); }, 1000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::deleteAll();
        if (c.store) c.store();
        const auto seq = plat::log::nextSeq();
        // Exact comparison works here because these whole numbers are held exactly in a float.
        EXPECT_EQ(progression::videoPayout(), c.expected);
        EXPECT_EQ(warningsSince(seq) > 0, c.warns);
    }
}

TEST_F(SavedProgressTest, LadderReadsBadUnknownAndMissingEntriesAsEmptySlots) {
    using Entries = std::array<int, progression::kLadderSlots>;
    struct Case {
        // An absent record is the normal state of a new player, so it gives nine empty slots
        // without a repair or a warning.
        const char* stored;  // null: absent
        Entries entries;
        bool repaired;
    };
    // A bad entry becomes 0 and the others keep their places. "2_x_5__ 6_7_+8_9_10" splits at the
    // underscores into nine parts; "x", the empty part, " 6" and "+8" are refused, leaving 2, 0,
    // 5, 0, 0, 7, 0, 9, 10. Spinner numbers go from 1 to 32, so 32 stays while 33 and -2 become 0.
    // A number too large for an int also costs just its own slot.
    const Case cases[] = {
        {nullptr, {0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"2_3_0_0_0_0_0_0_0", {2, 3, 0, 0, 0, 0, 0, 0, 0}, false},
        {"2_3_4", {2, 3, 4, 0, 0, 0, 0, 0, 0}, true},                        // truncated
        {"2_x_5__ 6_7_+8_9_10", {2, 0, 5, 0, 0, 7, 0, 9, 10}, true},         // not whole numbers
        {"99_33_32_-2_0_0_0_0_1", {0, 0, 32, 0, 0, 0, 0, 0, 1}, true},       // past the designs
        {"2_3_4_5_6_7_8_9_10_11_12", {2, 3, 4, 5, 6, 7, 8, 9, 10}, true},    // too long
        {"", {0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        {"99999999999999999999_2_0_0_0_0_0_0_0", {0, 2, 0, 0, 0, 0, 0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        // A null text cannot be printed, so the absent case needs a name of its own.
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        Prefs::deleteAll();
        if (c.stored) Prefs::setString("UnlockSpinnerPerDay", c.stored);
        const auto seq = plat::log::nextSeq();
        const progression::Ladder ladder = progression::readLadder(32);
        EXPECT_EQ(ladder.entries, c.entries);
        EXPECT_EQ(ladder.repaired, c.repaired);
        EXPECT_EQ(warningsSince(seq) > 0, c.repaired);
        // Written back, the record has the nine-entry form again.
        Prefs::setString("UnlockSpinnerPerDay", progression::ladderText(ladder.entries));
        // Reading the written text again must give the same slots and no repair. Otherwise a
        // damaged record would be repaired and warned about at every start.
        EXPECT_FALSE(progression::readLadder(32).repaired);
        EXPECT_EQ(progression::readLadder(32).entries, c.entries);
    }
    EXPECT_EQ(progression::ladderText({2, 0, 0, 0, 0, 0, 0, 0, 17}), "2_0_0_0_0_0_0_0_17");
}

TEST_F(SavedProgressTest, SpinnerOneIsUnlockedByRuleAndTheOthersByTheirKey) {
    // Nothing is stored yet, so spinner 1 is open without a key, while spinner 2 is locked.
    EXPECT_TRUE(progression::isSpinnerUnlocked(1));
    EXPECT_FALSE(progression::isSpinnerUnlocked(2));
    // Spinners count from 1 and keys from 0: "s1" belongs to spinner 2 and "s4" to spinner 5.
    Prefs::setString("s1", "true");
    Prefs::setString("s4", "TRUE");
    EXPECT_TRUE(progression::isSpinnerUnlocked(2));
    EXPECT_FALSE(progression::isSpinnerUnlocked(5)) << "only the exact text \"true\" unlocks";
    // Zero marks an empty ladder slot and is no spinner number, so it must read as locked.
    EXPECT_FALSE(progression::isSpinnerUnlocked(0));
}

}  // namespace
