// The coin wallet, and the shared names of a few preference keys. The balance lives only in
// the preference store under "STORECOINS" (absent reads as 0); every operation re-reads it,
// changes it and writes it back at once, so it survives a crash or a scene change. It sits with
// the saved settings, below every folder that earns or spends coins: the arena's coins, the
// match pages' rewards, the kit's purchases and the menus' prices all reach it directly.
//
//   StoreManager::AddCoins(25);
//   if (StoreManager::GetCoins() >= price) StoreManager::ReduceCoins(price);
//
// The balance is kept within 0 to SavedKeys::kCountLimit, like every stored count: sums past
// either end stop there instead of wrapping.
#pragma once

#include <string>

#include "platform/core/Signal.h"
#include "settings/SavedKeys.h"

namespace settings {

class StoreManager {
public:
    /// Preference key of the coin balance.
    inline static const std::string KEY_COINS{SavedKeys::kStoreCoins};
    /// Preference key of the best final size.
    inline static const std::string Best_Score{SavedKeys::kBestScore};
    /// Preference key of the upgrade page's video payout.
    inline static const std::string Video_Coins{SavedKeys::kVideoCoins};
    /// Preference key of the chosen spinner's number, counted from 0.
    inline static const std::string SelectedSpinner{SavedKeys::kSpinner};
    /// Preference key of the joystick hand.
    inline static const std::string joyStickType{SavedKeys::kJoystickType};

    /// Coins paid by AddTapCoins.
    static constexpr int kTapCoins = 5;

    /// Reads the stored balance (0 when absent).
    static int GetCoins();
    /// Adds `coinscount` to the stored balance and writes the sum back.
    static void AddCoins(int coinscount);
    /// Subtracts `coinscount` from the stored balance and writes the difference back. An amount
    /// above the balance is not refused (the balance stops at 0); callers check first.
    static void ReduceCoins(int coinscount);
    /// AddCoins(5): the reward for every fifth press in the free spin mode.
    static void AddTapCoins();
    /// Announces each balance the wallet stores, so a coin counter on screen can follow it.
    static plat::Signal<int>& balanceChanged();

private:
    static void StoreBalance(long long balance);
};

}  // namespace settings
