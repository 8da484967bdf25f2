// Every key the game keeps in its preference store: the name (case-sensitive, spelled exactly
// as stored), the value type, and the default a reader assumes when the key is absent, with
// typed accessors so readers and writers cannot drift apart.
//
//   int level = SavedKeys::playerLevel();              // 1 on a first run
//   SavedKeys::setPlayedCount(SavedKeys::playedCount() + 1);
//   if (SavedKeys::isSpinnerUnlocked(4)) { ... }       // key "s4", i.e. spinner 5
//   std::string label = SavedKeys::myName(SavedKeys::kMyNameLabelDefault);
//
// Keys whose readers use different defaults take the default as an argument; the usual ones
// are named constants here. Flags are stored as the table says: some as the whole numbers 1/0,
// some as the strings "true"/"false"; the string flags are returned as stored. Every setter
// writes through to the store at once.
//
// Every number is read within the range its use can take, whatever the store holds: counts,
// levels and list positions from their least value up to kCountLimit, kinds and hands within
// their few values, the video payout within 1000 to 1500. Counters advance with nextCount(),
// which stops at kCountLimit. So no stored value can make the game's arithmetic overflow, and
// the release and the sanitized builds behave alike. Flags read as 1/0 are compared, never
// counted, and come back as stored.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/store/PreferenceStore.h"

namespace settings {

namespace SavedKeys {

/// The value type a key is stored with.
enum class KeyType { WholeNumber, Float, String };

/// One row of the key table.
struct KeyInfo {
    std::string_view key;           // "s<k>" stands for "s" followed by a spinner number k
    KeyType type;
    std::string_view defaultValue;  // what a reader assumes when the key is absent, as text
    std::string_view note;          // other defaults and what the key holds
};

/// The whole key table, progress keys first, then the ads and services keys.
std::span<const KeyInfo> table();
/// The row of `key` ("s12" finds the "s<k>" row), or null when the game does not use it.
const KeyInfo* find(std::string_view key);

// Key names: progress, settings and match counters.
inline constexpr std::string_view kStoreCoins = "STORECOINS";
inline constexpr std::string_view kBestScore = "BestScore";
inline constexpr std::string_view kSpinner = "spinner";
inline constexpr std::string_view kSpinnerPrefix = "s";
inline constexpr std::string_view kUnlockSpinnerPerDay = "UnlockSpinnerPerDay";
inline constexpr std::string_view kVideoCoins = "VideoCoins";
inline constexpr std::string_view kJoystickType = "joystickType";
inline constexpr std::string_view kSoundKey = "skey";
inline constexpr std::string_view kMusicKey = "mkey";
inline constexpr std::string_view kMyName = "myName";
inline constexpr std::string_view kPlayedCount = "playedCount";
inline constexpr std::string_view kPlayedCountForVideo = "playedCountForVideo";
inline constexpr std::string_view kPlayedCountForUpgrade = "playedCountForUpgrade";
inline constexpr std::string_view kPlayedCountForResume = "playedCountForResume";
inline constexpr std::string_view kPlayerLevel = "PlayerLevel";
inline constexpr std::string_view kChallengeType = "challengeType";
inline constexpr std::string_view kHelpFirstTime = "HelpFirstTime";
inline constexpr std::string_view kDailyRewardPopup = "Dailyrewardpopup";
inline constexpr std::string_view kWatchVideoUpgradePopup = "Watchvideoupgradepopup";
inline constexpr std::string_view kCurrentUpgradeIndex = "CurrentUpgradeIndex";

// Key names: ads and services.
inline constexpr std::string_view kSessionCount = "SessionCount";
inline constexpr std::string_view kIsRated = "IsRated";
inline constexpr std::string_view kIsFBShared = "IsFBShared";
inline constexpr std::string_view kIsGotWelcomeGift = "IsGotWelcomeGift";
inline constexpr std::string_view kFacebookUsed = "FacebookUsed";
inline constexpr std::string_view kYoutubeUsed = "YoutubeUsed";
inline constexpr std::string_view kTwitterUsed = "TwitterUsed";
inline constexpr std::string_view kInstagramUsed = "InstagramUsed";
inline constexpr std::string_view kScocialBtnType = "ScocialBtnType";
inline constexpr std::string_view kLastShownMGIndex = "LastShownMGIndex";
inline constexpr std::string_view kNotificationTimerIndex = "Notificationtimerindex";
inline constexpr std::string_view kStopNotification = "Stopnotification";
inline constexpr std::string_view kFirstTimeUser = "FirstTimeUser";
inline constexpr std::string_view kGDPRConsent = "GDPRConsent";

// String flag values and the defaults that differ by reader.
inline constexpr std::string_view kTrue = "true";
inline constexpr std::string_view kFalse = "false";
inline constexpr std::string_view kEmptyLadder = "0_0_0_0_0_0_0_0_0";
inline constexpr float kVideoCoinsDefault = 1000.0f;
inline constexpr float kVideoCoinsMax = 1500.0f;
inline constexpr int kJoystickFloating = 2;
inline constexpr std::string_view kMyNameFieldDefault = "";        // the menu's name field
inline constexpr std::string_view kMyNameLabelDefault = "Fidget";  // the name on the player's spinner
inline constexpr int kSessionCountStartDefault = 0;                // read at start-up
inline constexpr int kSessionCountReadDefault = 1;                 // read everywhere else

/// True when a string flag holds "true".
bool isTrue(std::string_view flag);

/// The largest count, level or list position read from the store: far beyond any real play,
/// and small enough that no sum or product the game makes of one (the challenge targets take
/// up to 50 times the level) leaves the 32-bit range.
inline constexpr int kCountLimit = 10'000'000;
/// `value` + 1 for a counter, stopping at kCountLimit (a value already beyond it gives it).
int nextCount(int value);
/// How a value changed while the store could not be read is merged into the saved one: the
/// balance and the match and session counts as counts (what the game added is added to the
/// saved count), the level as a count from 1, the best size as the larger, everything else as
/// set by the game.
plat::PreferenceStore::LateMerge lateMerge(std::string_view key);

// Progress, settings and match counters.

/// The coin balance (default 0), 0 to kCountLimit. The wallet is StoreManager; this is the raw key.
int coins();
/// Stores the coin balance.
void setCoins(int value);
/// The best final size, at least 0; the main menu passes the last match's final size as default.
int bestScore(int defaultValue = 0);
/// Stores the best final size.
void setBestScore(int value);
/// The chosen spinner, counted from 0 (default 0; 0 to kCountLimit: callers check it against
/// their lists of designs).
int selectedSpinner();
/// Stores the chosen spinner, counted from 0.
void setSelectedSpinner(int index);
/// "s" followed by k in decimal.
std::string spinnerKey(int k);
/// The stored flag of key "s"+k as text (default "false").
std::string spinnerFlag(int k);
/// True when key "s"+k holds "true" (spinner k + 1 unlocked). Reads the key only: spinner 1
/// (k = 0) being unlocked by rule is for the callers to apply.
bool isSpinnerUnlocked(int k);
/// Stores "true" under key "s"+k.
void setSpinnerUnlocked(int k);
/// The unlock ladder: nine numbers joined by "_" (default "0_0_0_0_0_0_0_0_0").
std::string unlockSpinnerPerDay();
/// Stores the unlock ladder text.
void setUnlockSpinnerPerDay(std::string_view ladder);
/// The upgrade page's next video payout (default 1000), within 1000 to 1500.
float videoCoins();
/// Stores the next video payout.
void setVideoCoins(float value);
/// The joystick hand: 0 left, 1 right, 2 floating (default 2, also for any other stored value).
int joystickType();
/// Stores the joystick hand.
void setJoystickType(int value);
/// The player's nickname; the menu's field reads with "" and the spinner label with "Fidget".
std::string myName(std::string_view defaultValue);
/// Stores the player's nickname.
void setMyName(std::string_view name);
/// Finished matches (default 0).
int playedCount();
/// Stores the finished-match count.
void setPlayedCount(int value);
/// Finished matches since the big-size offer was last due (default 0).
int playedCountForVideo();
/// Stores the count since the big-size offer was last due.
void setPlayedCountForVideo(int value);
/// Finished matches since the start page last sent the player to the upgrade page (default 0).
int playedCountForUpgrade();
/// Stores the count since the last trip to the upgrade page.
void setPlayedCountForUpgrade(int value);
/// The counter advanced when the match driver is created (default 1).
int playedCountForResume();
/// Stores the match-driver counter.
void setPlayedCountForResume(int value);
/// The player's level (default 1), 1 to kCountLimit.
int playerLevel();
/// Stores the player's level.
void setPlayerLevel(int value);
/// The kind of the next challenge: 1 survive, 2 grow, 3 destroy (default 1; clamped to 1 to 3).
int challengeType();
/// Stores the kind of the next challenge.
void setChallengeType(int value);
/// True once the start page has stored "HelpFirstTime" (the introduction is then skipped).
bool hasHelpFirstTime();
/// Stores "true" under "HelpFirstTime".
void setHelpFirstTime();
/// The daily-reward popup variant for the next opening (default 0).
int dailyRewardPopup();
/// Stores the daily-reward popup variant.
void setDailyRewardPopup(int value);
/// The video-offer popup variant for the next opening (default 0).
int watchVideoUpgradePopup();
/// Stores the video-offer popup variant.
void setWatchVideoUpgradePopup(int value);
/// The video offer's next list position (default 0).
int currentUpgradeIndex();
/// Stores the video offer's next list position.
void setCurrentUpgradeIndex(int value);

// Ads and services.

/// Application starts; start-up reads with 0, every other reader with 1.
int sessionCount(int defaultValue = kSessionCountReadDefault);
/// Stores the number of application starts.
void setSessionCount(int value);
/// "true" once rated; default "false", and "" where read without a default.
std::string isRated(std::string_view defaultValue = kFalse);
/// Stores the rated flag text.
void setIsRated(std::string_view value);
/// "true" once shared from the share popup (default "false").
std::string isFBShared();
/// Stores the shared flag text.
void setIsFBShared(std::string_view value);
/// "true" once the welcome page was accepted; absent by default.
std::string isGotWelcomeGift(std::string_view defaultValue = {});
/// Stores the welcome-gift flag text.
void setIsGotWelcomeGift(std::string_view value);
/// "true" once that social-network button was used (default "false").
std::string facebookUsed();
std::string youtubeUsed();
std::string twitterUsed();
std::string instagramUsed();
/// Stores that social-network button's flag text.
void setFacebookUsed(std::string_view value);
void setYoutubeUsed(std::string_view value);
void setTwitterUsed(std::string_view value);
void setInstagramUsed(std::string_view value);
/// The network the rotating social-button slot tries first, 0 to 3 (default 0; any other
/// stored value reads as 0).
int socialButtonType();
/// Stores the rotating social-button slot's first network.
void setSocialButtonType(int value);
/// The more-games tile shown last (default -1), -1 to kCountLimit.
int lastShownMGIndex();
/// Stores the more-games tile shown last.
void setLastShownMGIndex(int value);
/// Index into the reminder text and delay tables (default 0).
int notificationTimerIndex();
/// Stores the reminder table index.
void setNotificationTimerIndex(int value);
/// 1 stops the scheduling of reminders at start (default 0).
int stopNotification();
/// Stores the reminder stop switch.
void setStopNotification(int value);
/// 1 once the first-install event was sent (default 0).
int firstTimeUser();
/// Stores the first-install switch.
void setFirstTimeUser(int value);
/// 1 once the consent flow completed with consent (default 0).
int gdprConsent();
/// Stores the consent switch.
void setGdprConsent(int value);

}  // namespace SavedKeys

}  // namespace settings
