/*
 * Checks the typed accessors for saved settings against a real preference store: what an absent
 * key reads as, which key and type a setter writes, and how out-of-range values are brought back
 * into range. The accessors take no store argument, so the fixture installs its own store as the
 * current one, and the tests then plant or inspect raw entries beside the accessor calls. The key
 * table is checked from both sides, against what setters write and against what a first run reads.
 * Most tests are lists of cases run in a loop, with a trace naming the case that failed.
 */
#include "settings/SavedKeys.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <limits>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/store/Prefs.h"

namespace SavedKeys = settings::SavedKeys;

namespace {

using plat::PreferenceStore;
using plat::Prefs;
using plat::PrefType;
using SavedKeys::KeyType;

// Installs a new, empty store for each test, so no test sees keys written by another.
class SavedKeysTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::install(&store); }
    // Runs before the store member is destroyed, so Prefs is not left pointing at a dead store.
    void TearDown() override { Prefs::install(nullptr); }
    PreferenceStore store;
};

// Each accessor's result is turned into text, so that whole numbers, floats and strings fit in one
// list.
struct DefaultCase {
    const char* what;
    std::function<std::string()> read;
    std::string expected;
};

std::string text(int v) { return std::to_string(v); }
// The float overload prints decimals, so 1000 does not come out as "1000". The expected video
// payout is therefore built with this same function.
std::string text(float v) { return std::to_string(v); }

TEST_F(SavedKeysTest, FirstRunReadsTheTableDefaultsAndWritesNothing) {
    using namespace SavedKeys;
    // Some keys have more than one default, chosen by the caller: an absent best score reads 0, or
    // 57 when 57 is passed; the session count reads 1, or 0 with the start-up default; the name
    // reads empty for the field and "Fidget" for the label. Spinner indices count from 0, so
    // spinner 2 is flag 1.
    const std::vector<DefaultCase> cases = {
        {"coins", [] { return text(coins()); }, "0"},
        {"best size", [] { return text(bestScore()); }, "0"},
        {"best size, menu default", [] { return text(bestScore(57)); }, "57"},
        {"spinner", [] { return text(selectedSpinner()); }, "0"},
        {"spinner 2 locked", [] { return spinnerFlag(1); }, "false"},
        {"ladder", [] { return unlockSpinnerPerDay(); }, "0_0_0_0_0_0_0_0_0"},
        {"video coins", [] { return text(videoCoins()); }, text(1000.0f)},
        {"joystick floating", [] { return text(joystickType()); }, "2"},
        {"name field", [] { return myName(kMyNameFieldDefault); }, ""},
        {"name label", [] { return myName(kMyNameLabelDefault); }, "Fidget"},
        {"played", [] { return text(playedCount()); }, "0"},
        {"played for video", [] { return text(playedCountForVideo()); }, "0"},
        {"played for upgrade", [] { return text(playedCountForUpgrade()); }, "0"},
        {"played for resume", [] { return text(playedCountForResume()); }, "1"},
        {"player level", [] { return text(playerLevel()); }, "1"},
        {"challenge kind", [] { return text(challengeType()); }, "1"},
        {"help seen", [] { return std::string(hasHelpFirstTime() ? "yes" : "no"); }, "no"},
        {"daily popup", [] { return text(dailyRewardPopup()); }, "0"},
        {"video popup", [] { return text(watchVideoUpgradePopup()); }, "0"},
        {"upgrade index", [] { return text(currentUpgradeIndex()); }, "0"},
        {"sessions", [] { return text(sessionCount()); }, "1"},
        {"sessions at start-up", [] { return text(sessionCount(kSessionCountStartDefault)); }, "0"},
        {"rated", [] { return isRated(); }, "false"},
        {"rated, no default", [] { return isRated(""); }, ""},
        {"shared", [] { return isFBShared(); }, "false"},
        {"welcome gift", [] { return isGotWelcomeGift(); }, ""},
        {"facebook", [] { return facebookUsed(); }, "false"},
        {"youtube", [] { return youtubeUsed(); }, "false"},
        {"twitter", [] { return twitterUsed(); }, "false"},
        {"instagram", [] { return instagramUsed(); }, "false"},
        {"social slot", [] { return text(socialButtonType()); }, "0"},
        {"more-games tile", [] { return text(lastShownMGIndex()); }, "-1"},
        {"reminder index", [] { return text(notificationTimerIndex()); }, "0"},
        {"reminders stopped", [] { return text(stopNotification()); }, "0"},
        {"first install sent", [] { return text(firstTimeUser()); }, "0"},
        {"consent", [] { return text(gdprConsent()); }, "0"},
    };
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.read(), c.expected);
    }
    // Checked after all the reads: an accessor must return its default without saving it, or a
    // later reader with another default would find a stored value instead of its own.
    EXPECT_TRUE(store.entries().empty());
}

// The key is the literal text expected in the store, and stored is the type the entry must have
// there.
struct WriteCase {
    std::string key;
    std::function<void()> write;
    PrefType stored;
};

TEST_F(SavedKeysTest, EachSetterWritesItsExactKeyWithTheTableType) {
    using namespace SavedKeys;
    // The keys are spelled out instead of taken from the constants, so a changed constant fails
    // here. Players' saved data is found by these exact texts, odd spellings such as
    // "ScocialBtnType" included; a corrected spelling would make existing values read as absent.
    const std::vector<WriteCase> cases = {
        {"STORECOINS", [] { setCoins(5); }, PrefType::Int},
        {"BestScore", [] { setBestScore(5); }, PrefType::Int},
        {"spinner", [] { setSelectedSpinner(5); }, PrefType::Int},
        {"s4", [] { setSpinnerUnlocked(4); }, PrefType::String},
        {"UnlockSpinnerPerDay", [] { setUnlockSpinnerPerDay("1_0_0_0_0_0_0_0_0"); }, PrefType::String},
        {"VideoCoins", [] { setVideoCoins(1100.0f); }, PrefType::Float},
        {"joystickType", [] { setJoystickType(0); }, PrefType::Int},
        {"myName", [] { setMyName("Ace"); }, PrefType::String},
        {"playedCount", [] { setPlayedCount(5); }, PrefType::Int},
        {"playedCountForVideo", [] { setPlayedCountForVideo(5); }, PrefType::Int},
        {"playedCountForUpgrade", [] { setPlayedCountForUpgrade(5); }, PrefType::Int},
        {"playedCountForResume", [] { setPlayedCountForResume(5); }, PrefType::Int},
        {"PlayerLevel", [] { setPlayerLevel(5); }, PrefType::Int},
        {"challengeType", [] { setChallengeType(3); }, PrefType::Int},
        {"HelpFirstTime", [] { setHelpFirstTime(); }, PrefType::String},
        {"Dailyrewardpopup", [] { setDailyRewardPopup(2); }, PrefType::Int},
        {"Watchvideoupgradepopup", [] { setWatchVideoUpgradePopup(2); }, PrefType::Int},
        {"CurrentUpgradeIndex", [] { setCurrentUpgradeIndex(2); }, PrefType::Int},
        {"SessionCount", [] { setSessionCount(2); }, PrefType::Int},
        {"IsRated", [] { setIsRated("true"); }, PrefType::String},
        {"IsFBShared", [] { setIsFBShared("true"); }, PrefType::String},
        {"IsGotWelcomeGift", [] { setIsGotWelcomeGift("true"); }, PrefType::String},
        {"FacebookUsed", [] { setFacebookUsed("true"); }, PrefType::String},
        {"YoutubeUsed", [] { setYoutubeUsed("true"); }, PrefType::String},
        {"TwitterUsed", [] { setTwitterUsed("true"); }, PrefType::String},
        {"InstagramUsed", [] { setInstagramUsed("true"); }, PrefType::String},
        {"ScocialBtnType", [] { setSocialButtonType(3); }, PrefType::Int},
        {"LastShownMGIndex", [] { setLastShownMGIndex(4); }, PrefType::Int},
        {"Notificationtimerindex", [] { setNotificationTimerIndex(1); }, PrefType::Int},
        {"Stopnotification", [] { setStopNotification(1); }, PrefType::Int},
        {"FirstTimeUser", [] { setFirstTimeUser(1); }, PrefType::Int},
        {"GDPRConsent", [] { setGdprConsent(1); }, PrefType::Int},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.key);
        // Emptied before each write, so the single entry found afterwards is this setter's work
        // and shows that it touched no other key.
        store.deleteAll();
        c.write();
        const auto entries = store.entries();
        // An ASSERT, because the next checks read entry 0.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].key, c.key);
        EXPECT_EQ(entries[0].type, c.stored);
        // The row's own key can differ from the one looked up: "s4" is found under the row shared
        // by all spinner flags.
        const SavedKeys::KeyInfo* row = SavedKeys::find(c.key);
        ASSERT_NE(row, nullptr);
        // The table has its own set of types. WholeNumber is stored as Int and Float as Float;
        // whatever else a row says is stored as String, which is how the true/false settings are
        // kept.
        const PrefType documented = row->type == KeyType::WholeNumber ? PrefType::Int
                                    : row->type == KeyType::Float     ? PrefType::Float
                                                                      : PrefType::String;
        EXPECT_EQ(documented, c.stored);
    }
}

TEST_F(SavedKeysTest, WrittenValuesReadBackThroughTheAccessors) {
    using namespace SavedKeys;
    // Each value differs from the default its reader would give (1500 against 1000, 0 against 2,
    // "Ace" against "Fidget", 0 against 1), so an accessor that ignored the store would fail.
    setVideoCoins(1500.0f);
    setJoystickType(0);
    setMyName("Ace");
    setSessionCount(0);
    EXPECT_EQ(videoCoins(), 1500.0f);
    EXPECT_EQ(joystickType(), 0);
    EXPECT_EQ(myName(kMyNameLabelDefault), "Ace");
    EXPECT_EQ(sessionCount(), 0);  // a stored 0 is not replaced by the default
}

TEST_F(SavedKeysTest, SpinnerFlagIsUnlockedOnlyWhenItHoldsTrue) {
    // The comparison is exact: other capitals, "1", an empty text or a trailing space all leave
    // the spinner locked.
    const std::vector<std::pair<const char*, bool>> stored = {
        {"true", true}, {"false", false}, {"True", false}, {"TRUE", false}, {"1", false}, {"", false}, {"true ", false},
    };
    for (const auto& [value, unlocked] : stored) {
        SCOPED_TRACE(value);
        store.setString("s7", value);
        EXPECT_EQ(SavedKeys::isSpinnerUnlocked(7), unlocked);
    }
    store.setInt("s8", 1);  // written under another type: reads as absent
    EXPECT_FALSE(SavedKeys::isSpinnerUnlocked(8));
    EXPECT_EQ(SavedKeys::spinnerFlag(8), "false");
    // Nothing was written for spinner 9, so this is the plain absent case beside the wrong-type
    // case above.
    EXPECT_FALSE(SavedKeys::isSpinnerUnlocked(9));
    // The index goes into the key as it stands, with all its digits: 12 writes "s12" and must not
    // create "s1".
    SavedKeys::setSpinnerUnlocked(12);
    EXPECT_EQ(store.getString("s12", ""), "true");
    EXPECT_FALSE(store.hasKey("s1"));
}

// Whatever a stored number holds, it reads within the range its use can take, so no sum or
// product the game makes of it overflows.
TEST_F(SavedKeysTest, StoredNumbersAtTheEdgesReadWithinTheirRange) {
    using namespace SavedKeys;
    // Both bounds are inclusive.
    struct RangeCase {
        std::string_view key;
        std::function<int()> read;
        int low, high;
    };
    // Accessors that can be called with or without a default are wrapped in lambdas, since the
    // list needs functions that take no argument. The best score alone has INT_MAX as its upper
    // bound, so a large one is read unchanged. The tile index is the only one that may be -1,
    // which is also its value when absent.
    const std::vector<RangeCase> cases = {
        {kStoreCoins, coins, 0, kCountLimit},
        {kBestScore, [] { return bestScore(); }, 0, INT_MAX},
        {kSpinner, selectedSpinner, 0, kCountLimit},
        {kJoystickType, joystickType, 0, 2},
        {kPlayedCount, playedCount, 0, kCountLimit},
        {kPlayedCountForVideo, playedCountForVideo, 0, kCountLimit},
        {kPlayedCountForUpgrade, playedCountForUpgrade, 0, kCountLimit},
        {kPlayedCountForResume, playedCountForResume, 0, kCountLimit},
        {kPlayerLevel, playerLevel, 1, kCountLimit},
        {kChallengeType, challengeType, 1, 3},
        {kDailyRewardPopup, dailyRewardPopup, 0, kCountLimit},
        {kWatchVideoUpgradePopup, watchVideoUpgradePopup, 0, kCountLimit},
        {kCurrentUpgradeIndex, currentUpgradeIndex, 0, kCountLimit},
        {kSessionCount, [] { return sessionCount(kSessionCountStartDefault); }, 0, kCountLimit},
        {kScocialBtnType, socialButtonType, 0, 3},
        {kLastShownMGIndex, lastShownMGIndex, -1, kCountLimit},
        {kNotificationTimerIndex, notificationTimerIndex, 0, kCountLimit},
    };
    for (const RangeCase& c : cases) {
        // The small numbers lie on both sides of the narrow ranges (0 to 2, 1 to 3, 0 to 3 and
        // those starting at -1), and the large ones on both sides of the count limit. INT_MIN and
        // INT_MAX are the extremes an entry can hold.
        for (const int stored : {INT_MIN, -2, -1, 0, 1, 2, 3, 4, kCountLimit, kCountLimit + 1, INT_MAX}) {
            SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(stored));
            // Written straight to the store, so the reading side has to enforce the range whatever
            // the setters do.
            store.setInt(c.key, stored);
            const int value = c.read();
            // For the challenge kind, a stored 0 reads as 1 and a stored 4 as 3, the nearest
            // bound. The two exceptions below do not go to the nearest bound: a stored 4 in the
            // social slot reads as 0, not 3, and a joystick type of -1 reads as floating, not 0.
            EXPECT_GE(value, c.low);
            EXPECT_LE(value, c.high);
            // Values within the range read as stored (the joystick hand falls back to floating, the
    // social slot to its first network).
            if (stored >= c.low && stored <= c.high) EXPECT_EQ(value, stored);
            else if (c.key == kJoystickType) EXPECT_EQ(value, kJoystickFloating);
            else if (c.key == kScocialBtnType) EXPECT_EQ(value, 0);  // a pass past the last network starts again
            else EXPECT_EQ(value, stored < c.low ? c.low : c.high);
        }
    }
    // The challenge targets of the highest level still fit.
    store.setInt(kPlayerLevel, INT_MAX);
    // The product is formed in 64 bits so that the test itself cannot overflow. The level reads as
    // the count limit here, so this holds only while the limit is at most 42949672, that is
    // INT_MAX / 50 rounded down; raising the limit beyond that breaks the targets.
    EXPECT_GT(50LL * playerLevel(), 0);
    EXPECT_LE(50LL * playerLevel(), INT_MAX);
}

TEST_F(SavedKeysTest, TheVideoPayoutReadsWithinItsRangeWhateverIsStored) {
    using namespace SavedKeys;
    // The payout is held between 1000 and 1500. The infinities go to the bound on their side. NaN
    // needs its own case because every ordering comparison with it is false, so simple bound
    // checks can let it through; it must read as 1000.
    const std::vector<std::pair<float, float>> cases = {
        {1100.0f, 1100.0f},
        {-1.0f, 1000.0f},
        {1e30f, 1500.0f},
        {std::numeric_limits<float>::infinity(), 1500.0f},
        {-std::numeric_limits<float>::infinity(), 1000.0f},
        {std::numeric_limits<float>::quiet_NaN(), 1000.0f},
    };
    for (const auto& [stored, read] : cases) {
        SCOPED_TRACE(stored);
        // Stored directly, without the setter, so that the result depends on the reader alone.
        store.setFloat(kVideoCoins, stored);
        EXPECT_EQ(videoCoins(), read);
    }
}

TEST(SavedKeysCounters, CountersStopAtTheLimitInsteadOfWrapping) {
    using SavedKeys::kCountLimit;
    // A value already past the limit comes down to it, so INT_MAX gives the limit and no overflow.
    // There is no lower bound here: -5 steps to -4, and raising negatives to 0 is left to the
    // accessors.
    const std::vector<std::pair<int, int>> cases = {
        {0, 1}, {41, 42}, {kCountLimit - 1, kCountLimit}, {kCountLimit, kCountLimit}, {INT_MAX, kCountLimit}, {-5, -4}};
    for (const auto& [value, next] : cases) EXPECT_EQ(SavedKeys::nextCount(value), next) << value;
}

TEST_F(SavedKeysTest, RowsAreUniqueAndTheirDefaultsAreWhatAFirstRunReads) {
    std::set<std::string_view> seen;
    for (const SavedKeys::KeyInfo& row : SavedKeys::table()) {
        SCOPED_TRACE(std::string(row.key));
        // The second member of the result is false when the key was already in the set.
        EXPECT_TRUE(seen.insert(row.key).second) << "listed twice";
        const std::string_view d = row.defaultValue;
        if (row.type == KeyType::WholeNumber) {
            int value = 0;
            // from_chars stops at the first character that does not fit and still reports success,
            // so "5x" would pass as 5. Requiring the end pointer to reach the end of the text
            // rejects that, and an empty default fails through the error code.
            const auto result = std::from_chars(d.data(), d.data() + d.size(), value);
            EXPECT_TRUE(result.ec == std::errc() && result.ptr == d.data() + d.size()) << d;
        }
    }
    // The table's word on a key and what the game reads when the key is absent agree.
    struct Case {
        // Results are compared as double, which holds both the whole numbers and the float payout
        // exactly.
        std::string_view key;
        std::function<double()> firstRead;
    };
    // All of these read as something other than 0 on a first run, so a table row left at 0 would
    // show.
    const Case cases[] = {
        {"VideoCoins", [] { return SavedKeys::videoCoins(); }},
        {"PlayerLevel", [] { return SavedKeys::playerLevel(); }},
        {"joystickType", [] { return SavedKeys::joystickType(); }},
        {"challengeType", [] { return SavedKeys::challengeType(); }},
        {"playedCountForResume", [] { return SavedKeys::playedCountForResume(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key));
        const SavedKeys::KeyInfo* row = SavedKeys::find(c.key);
        // Stops before a missing row is dereferenced.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(std::stod(std::string(row->defaultValue)), c.firstRead());
    }
    // Neither walking the table nor reading the defaults may leave an entry behind.
    EXPECT_TRUE(store.entries().empty());
}

TEST(SavedKeysTable, FindMatchesSpinnerKeysOnlyByTheirDigits) {
    // A null second value means that no row is expected. "s0" and "s42" share the spinner row,
    // while "skey" and "spinner" also begin with s but have rows of their own. A bare "s" has no
    // digits and "s4x" has more than digits, so neither matches. Capitals count: "storecoins" is
    // not "STORECOINS".
    const std::vector<std::pair<const char*, const char*>> lookups = {
        {"s0", "s<k>"}, {"s42", "s<k>"}, {"skey", "skey"}, {"spinner", "spinner"},
        {"s", nullptr}, {"s4x", nullptr}, {"storecoins", nullptr}, {"STORECOINS", "STORECOINS"},
    };
    for (const auto& [key, row] : lookups) {
        SCOPED_TRACE(key);
        const SavedKeys::KeyInfo* found = SavedKeys::find(key);
        if (row == nullptr) {
            EXPECT_EQ(found, nullptr);
        } else {
            // Guards the dereference on the next line.
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->key, row);
        }
    }
}

}  // namespace
