#include "settings/StoreManager.h"

#include <climits>

#include "platform/store/Prefs.h"

namespace settings {

void StoreManager::StoreBalance(long long balance) {
    if (balance > INT_MAX) balance = INT_MAX;
    if (balance < INT_MIN) balance = INT_MIN;
    Coins = static_cast<int>(balance);
    plat::Prefs::setInt(KEY_COINS, Coins);
}

int StoreManager::GetCoins() {
    Coins = plat::Prefs::getInt(KEY_COINS, 0);
    return Coins;
}

void StoreManager::AddCoins(int coinscount) {
    StoreBalance(static_cast<long long>(plat::Prefs::getInt(KEY_COINS, 0)) + coinscount);
}

void StoreManager::ReduceCoins(int coinscount) {
    StoreBalance(static_cast<long long>(plat::Prefs::getInt(KEY_COINS, 0)) - coinscount);
}

void StoreManager::AddTapCoins() { AddCoins(kTapCoins); }

}  // namespace settings
