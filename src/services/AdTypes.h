// The kit's shared kinds: the page types that pages report to the ad manager, the kinds of
// rewards and reward descriptions, and the callback types of its checks. Callers pass the
// enumerations as whole numbers; the values are fixed.
#pragma once

#include <functional>

namespace services {

enum class PageType {
    Menu = 0, LvlSelection = 1, Upgrade = 2, InGame = 3, LC = 4, LF = 5, PreLF = 6,
    PLFToLF = 7, PLFToGame = 8, PauseReset = 9, LCPage = 10, LFPage = 11
};

enum class RewardType { WelcomeGift = 0, Coins = 1, DoubleCoins = 2, Resume = 3, WatchVideoAgain = 4, fullNitro = 5 };

enum class RewardDescType { WelcomeGift = 0, WatchVideo = 1, Sharing = 2, Rating = 3, Notification = 4, Other = 5 };

/// The name of a page type as written in log lines ("Menu", "LCPage", ...); "" when unknown.
const char* pageTypeName(PageType page);

/// Runs with true when the player earned the reward of a video, false otherwise.
using RewardVideoCallback = std::function<void(bool rewarded)>;
/// The rating check is done.
using RatePopupCallback = std::function<void()>;
/// The video upgrade-offer check is done.
using UpgradeUnlockCallback = std::function<void()>;

}  // namespace services
