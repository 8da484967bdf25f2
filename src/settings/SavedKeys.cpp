/*
 * Reads and writes the saved game values through Prefs, one getter and one setter per key, keeping
 * no copy in memory. A getter passes the key and a default, then brings most numbers into their
 * range; a setter that takes a value hands it on unchanged, so ranges are enforced on reading, not
 * on writing. A constant table describes the same keys as text and serves find() and table(). The
 * accessors never consult that table, so a changed default has to be edited in both places.
 * lateMerge() separately decides, per key, how a late change joins the saved value.
 */
#include "settings/SavedKeys.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cmath>

#include "platform/store/Prefs.h"

namespace settings {

namespace SavedKeys {
namespace {

using plat::Prefs;
using KT = KeyType;

// A stored whole number within [low, high]; the default too.
int storedInt(std::string_view key, int defaultValue, int low, int high) {
    // The clamp runs after the lookup, so it bounds a caller's default as well as a stored value.
    // std::clamp needs low <= high, which the fixed bounds of the callers here satisfy.
    return std::clamp(Prefs::getInt(key, defaultValue), low, high);
}

// A stored count or list position: 0 to kCountLimit.
int storedCount(std::string_view key, int defaultValue) { return storedInt(key, defaultValue, 0, kCountLimit); }

// The array size is deduced from the rows, so a new key needs only a new row. The default column
// is descriptive text: "1000" here and kVideoCoinsDefault in videoCoins() are separate values to
// be kept equal.
constexpr std::array kTable{
    // Progress, settings and match counters.
    KeyInfo{kStoreCoins, KT::WholeNumber, "0", "the coin balance"},
    KeyInfo{kBestScore, KT::WholeNumber, "0",
            "the largest final size; the main menu reads it with the last match's final size as default"},
    KeyInfo{kSpinner, KT::WholeNumber, "0", "the chosen spinner, counted from 0"},
    KeyInfo{"s<k>", KT::String, "false", "\"true\" once spinner k + 1 is unlocked; \"s0\" is never written"},
    KeyInfo{kUnlockSpinnerPerDay, KT::String, kEmptyLadder,
            "the unlock ladder: nine numbers joined by \"_\", 0 for an empty slot"},
    KeyInfo{kVideoCoins, KT::Float, "1000", "the upgrade page's next video payout, 1000 to 1500"},
    KeyInfo{kJoystickType, KT::WholeNumber, "2", "the joystick hand: 0 left, 1 right, 2 floating"},
    KeyInfo{kSoundKey, KT::WholeNumber, "1", "sound effects on (1/0); absent means on and is then written as 1"},
    KeyInfo{kMusicKey, KT::WholeNumber, "1", "background music on (1/0); absent means on and is then written as 1"},
    KeyInfo{kMyName, KT::String, "", "the nickname; empty for the menu's name field, \"Fidget\" on the spinner"},
    KeyInfo{kPlayedCount, KT::WholeNumber, "0", "the number of finished matches"},
    KeyInfo{kPlayedCountForVideo, KT::WholeNumber, "0", "finished matches since the big-size offer was last due"},
    KeyInfo{kPlayedCountForUpgrade, KT::WholeNumber, "0",
            "finished matches since the start page last sent the player to the upgrade page"},
    KeyInfo{kPlayedCountForResume, KT::WholeNumber, "1", "advanced when the match driver is created"},
    KeyInfo{kPlayerLevel, KT::WholeNumber, "1", "the player's level"},
    KeyInfo{kChallengeType, KT::WholeNumber, "1", "the next challenge: 1 survive, 2 grow, 3 destroy"},
    KeyInfo{kHelpFirstTime, KT::String, "", "absent until the first run stores \"true\"; present skips the introduction"},
    KeyInfo{kDailyRewardPopup, KT::WholeNumber, "0", "the daily-reward popup variant for the next opening"},
    KeyInfo{kWatchVideoUpgradePopup, KT::WholeNumber, "0", "the video-offer popup variant for the next opening"},
    KeyInfo{kCurrentUpgradeIndex, KT::WholeNumber, "0", "the video offer's list position to try next"},
    // Ads and services.
    KeyInfo{kSessionCount, KT::WholeNumber, "0", "application starts; 0 at start-up, 1 where other parts read it"},
    KeyInfo{kIsRated, KT::String, "false", "\"true\" once rated; empty where read without a default"},
    KeyInfo{kIsFBShared, KT::String, "false", "\"true\" once shared from the share popup"},
    KeyInfo{kIsGotWelcomeGift, KT::String, "", "absent until the welcome page is accepted (\"true\")"},
    KeyInfo{kFacebookUsed, KT::String, "false", "\"true\" once that social-network button was used"},
    KeyInfo{kYoutubeUsed, KT::String, "false", "\"true\" once that social-network button was used"},
    KeyInfo{kTwitterUsed, KT::String, "false", "\"true\" once that social-network button was used"},
    KeyInfo{kInstagramUsed, KT::String, "false", "\"true\" once that social-network button was used"},
    KeyInfo{kScocialBtnType, KT::WholeNumber, "0", "the network the rotating social-button slot tries first (0 to 3)"},
    KeyInfo{kLastShownMGIndex, KT::WholeNumber, "-1", "the more-games tile shown last"},
    KeyInfo{kNotificationTimerIndex, KT::WholeNumber, "0", "index into the reminder text and delay tables"},
    KeyInfo{kStopNotification, KT::WholeNumber, "0", "1 stops the scheduling of reminders at start"},
    KeyInfo{kFirstTimeUser, KT::WholeNumber, "0", "1 once the first-install event was sent"},
    KeyInfo{kGDPRConsent, KT::WholeNumber, "0", "1 once the consent flow completed with consent"},
};

// "s" followed by one or more decimal digits.
bool isSpinnerKey(std::string_view key) {
    // The length test demands at least one character after the one-letter prefix, so a bare "s" is
    // refused instead of passing the digit loop with nothing to check.
    if (key.size() < 2 || key.substr(0, kSpinnerPrefix.size()) != kSpinnerPrefix) return false;
    for (char c : key.substr(kSpinnerPrefix.size())) {
        // One non-digit is enough to refuse, which keeps "skey" and "spinner" from being taken for
        // spinner flags although they start with "s". The cast matters because std::isdigit is
        // undefined for negative char values other than EOF.
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
    }
    return true;
}

}  // namespace

// The span views a constant with static storage, so it stays valid for the whole run, as do the
// row pointers find() returns.
std::span<const KeyInfo> table() { return kTable; }

const KeyInfo* find(std::string_view key) {
    // All numbered spinner keys share one row: "s12" is looked up as "s<k>", while "skey" is
    // looked up as itself.
    const std::string_view wanted = isSpinnerKey(key) ? std::string_view("s<k>") : key;
    for (const KeyInfo& info : kTable) {
        if (info.key == wanted) return &info;
    }
    return nullptr;
}

// The match is exact and case-sensitive, so an empty string, "True" and "1" all count as false.
bool isTrue(std::string_view flag) { return flag == kTrue; }

// The limit is compared before adding, so even INT_MAX cannot overflow: 9,999,999 gives
// 10,000,000, which then stays. There is no lower bound here; the getters supply it.
int nextCount(int value) { return value >= kCountLimit ? kCountLimit : value + 1; }

// Keys are compared by exact name, and one not named here falls through to the default result. A
// new counter whose gains should be added up therefore has to be listed explicitly.
plat::PreferenceStore::LateMerge lateMerge(std::string_view key) {
    using Kind = plat::PreferenceStore::LateMerge::Kind;
    // The counts the game only moves on (what was earned, spent or played meanwhile is added),
    // and the best size (the larger stays); every other value the player set is set again.
    if (key == kStoreCoins || key == kSessionCount || key == kPlayedCount || key == kPlayedCountForVideo ||
        key == kPlayedCountForUpgrade)
        return {Kind::Add, 0};
    // The level starts at 1, not 0, so the base is 1: a rise from 1 to 3 counts as a gain of 2,
    // not 3.
    if (key == kPlayerLevel) return {Kind::Add, 1};
    // Adding would be wrong for a record: sizes 300 and 500 have to leave 500, not 800.
    if (key == kBestScore) return {Kind::Larger, 0};
    return {};
}

// A negative balance in the store reads as 0, and one above kCountLimit reads as the limit.
int coins() { return storedCount(kStoreCoins, 0); }
void setCoins(int value) { Prefs::setInt(kStoreCoins, value); }
// With INT_MAX as the upper bound only negative values are changed; a size above kCountLimit is
// returned whole, unlike the counts.
int bestScore(int defaultValue) { return storedInt(kBestScore, defaultValue, 0, INT_MAX); }
void setBestScore(int value) { Prefs::setInt(kBestScore, value); }
int selectedSpinner() { return storedCount(kSpinner, 0); }
void setSelectedSpinner(int index) { Prefs::setInt(kSpinner, index); }
// k is not checked. 12 gives "s12", but a negative k gives a key such as "s-1", which find() does
// not recognise as a spinner key.
std::string spinnerKey(int k) {
    std::string key(kSpinnerPrefix);
    key.append(std::to_string(k));
    return key;
}
std::string spinnerFlag(int k) { return Prefs::getString(spinnerKey(k), kFalse); }
// An absent key yields "false" from spinnerFlag() and so reads as locked.
bool isSpinnerUnlocked(int k) { return isTrue(spinnerFlag(k)); }
void setSpinnerUnlocked(int k) { Prefs::setString(spinnerKey(k), kTrue); }
std::string unlockSpinnerPerDay() { return Prefs::getString(kUnlockSpinnerPerDay, kEmptyLadder); }
void setUnlockSpinnerPerDay(std::string_view ladder) { Prefs::setString(kUnlockSpinnerPerDay, ladder); }
float videoCoins() {
    const float coins = Prefs::getFloat(kVideoCoins, kVideoCoinsDefault);
    // NaN is tested first because its comparisons are all false, so std::clamp would hand it
    // straight back. Otherwise 900 becomes 1000, 1200 stays and 2000 becomes 1500.
    return std::isnan(coins) ? kVideoCoinsDefault : std::clamp(coins, kVideoCoinsDefault, kVideoCoinsMax);
}
void setVideoCoins(float value) { Prefs::setFloat(kVideoCoins, value); }
int joystickType() {
    const int hand = Prefs::getInt(kJoystickType, kJoystickFloating);
    // An out-of-range value falls back to floating and is not clamped: a clamp would turn -1 into
    // 0, the left hand.
    return hand >= 0 && hand <= kJoystickFloating ? hand : kJoystickFloating;
}
void setJoystickType(int value) { Prefs::setInt(kJoystickType, value); }
std::string myName(std::string_view defaultValue) { return Prefs::getString(kMyName, defaultValue); }
void setMyName(std::string_view name) { Prefs::setString(kMyName, name); }
int playedCount() { return storedCount(kPlayedCount, 0); }
void setPlayedCount(int value) { Prefs::setInt(kPlayedCount, value); }
int playedCountForVideo() { return storedCount(kPlayedCountForVideo, 0); }
void setPlayedCountForVideo(int value) { Prefs::setInt(kPlayedCountForVideo, value); }
int playedCountForUpgrade() { return storedCount(kPlayedCountForUpgrade, 0); }
void setPlayedCountForUpgrade(int value) { Prefs::setInt(kPlayedCountForUpgrade, value); }
// The default is 1 but the floor is 0, so a stored 0 comes back as 0.
int playedCountForResume() { return storedCount(kPlayedCountForResume, 1); }
void setPlayedCountForResume(int value) { Prefs::setInt(kPlayedCountForResume, value); }
// The floor is 1, so a stored 0 or negative level reads as 1 and products with the level never
// start from zero.
int playerLevel() { return storedInt(kPlayerLevel, 1, 1, kCountLimit); }
void setPlayerLevel(int value) { Prefs::setInt(kPlayerLevel, value); }
// Clamped to the nearest kind, so 0 reads as 1 and 7 reads as 3.
int challengeType() { return storedInt(kChallengeType, 1, 1, 3); }
void setChallengeType(int value) { Prefs::setInt(kChallengeType, value); }
// Only the presence of the key counts, not its text, so storing any value at all under it would
// skip the introduction.
bool hasHelpFirstTime() { return Prefs::hasKey(kHelpFirstTime); }
void setHelpFirstTime() { Prefs::setString(kHelpFirstTime, kTrue); }
int dailyRewardPopup() { return storedCount(kDailyRewardPopup, 0); }
void setDailyRewardPopup(int value) { Prefs::setInt(kDailyRewardPopup, value); }
int watchVideoUpgradePopup() { return storedCount(kWatchVideoUpgradePopup, 0); }
void setWatchVideoUpgradePopup(int value) { Prefs::setInt(kWatchVideoUpgradePopup, value); }
int currentUpgradeIndex() { return storedCount(kCurrentUpgradeIndex, 0); }
void setCurrentUpgradeIndex(int value) { Prefs::setInt(kCurrentUpgradeIndex, value); }

// The default is the caller's because an absent key must read as 0 at start-up and as 1 elsewhere.
int sessionCount(int defaultValue) { return storedCount(kSessionCount, defaultValue); }
void setSessionCount(int value) { Prefs::setInt(kSessionCount, value); }
std::string isRated(std::string_view defaultValue) { return Prefs::getString(kIsRated, defaultValue); }
void setIsRated(std::string_view value) { Prefs::setString(kIsRated, value); }
std::string isFBShared() { return Prefs::getString(kIsFBShared, kFalse); }
void setIsFBShared(std::string_view value) { Prefs::setString(kIsFBShared, value); }
// With the empty default, a caller can tell a key that was never written from one holding "false".
std::string isGotWelcomeGift(std::string_view defaultValue) { return Prefs::getString(kIsGotWelcomeGift, defaultValue); }
void setIsGotWelcomeGift(std::string_view value) { Prefs::setString(kIsGotWelcomeGift, value); }
std::string facebookUsed() { return Prefs::getString(kFacebookUsed, kFalse); }
std::string youtubeUsed() { return Prefs::getString(kYoutubeUsed, kFalse); }
std::string twitterUsed() { return Prefs::getString(kTwitterUsed, kFalse); }
std::string instagramUsed() { return Prefs::getString(kInstagramUsed, kFalse); }
void setFacebookUsed(std::string_view value) { Prefs::setString(kFacebookUsed, value); }
void setYoutubeUsed(std::string_view value) { Prefs::setString(kYoutubeUsed, value); }
void setTwitterUsed(std::string_view value) { Prefs::setString(kTwitterUsed, value); }
void setInstagramUsed(std::string_view value) { Prefs::setString(kInstagramUsed, value); }
int socialButtonType() {
    // The slot stores one past the network it showed, so a 4 (or anything else outside 0 to 3)
    // starts the next pass at the first network.
    const int stored = Prefs::getInt(kScocialBtnType, 0);
    // A clamp would not do here: it would turn the stored 4 into 3 and begin the pass at the last
    // network.
    return stored >= 0 && stored <= 3 ? stored : 0;
}
void setSocialButtonType(int value) { Prefs::setInt(kScocialBtnType, value); }
// The floor is -1, not 0, so that "no tile shown yet" stays distinct from list position 0.
int lastShownMGIndex() { return storedInt(kLastShownMGIndex, -1, -1, kCountLimit); }
void setLastShownMGIndex(int value) { Prefs::setInt(kLastShownMGIndex, value); }
int notificationTimerIndex() { return storedCount(kNotificationTimerIndex, 0); }
void setNotificationTimerIndex(int value) { Prefs::setInt(kNotificationTimerIndex, value); }
// Returned without a range check, as are the two switches below, so a stored 2 comes back as 2 and
// callers have to compare with the value they mean.
int stopNotification() { return Prefs::getInt(kStopNotification, 0); }
void setStopNotification(int value) { Prefs::setInt(kStopNotification, value); }
int firstTimeUser() { return Prefs::getInt(kFirstTimeUser, 0); }
void setFirstTimeUser(int value) { Prefs::setInt(kFirstTimeUser, value); }
int gdprConsent() { return Prefs::getInt(kGDPRConsent, 0); }
void setGdprConsent(int value) { Prefs::setInt(kGDPRConsent, value); }

}  // namespace SavedKeys

}  // namespace settings
