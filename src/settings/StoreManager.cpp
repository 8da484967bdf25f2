/*
 * Both changes widen the stored int to 64 bits, do the sum there and go through StoreBalance,
 * which clamps before narrowing, so 2147483645 plus 5 is stored as 2147483647.
 */
#include "settings/StoreManager.h"

#include <climits>

namespace settings {

void StoreManager::StoreBalance(long long balance) {
    if (balance > INT_MAX) balance = INT_MAX;
    if (balance < INT_MIN) balance = INT_MIN;
    SavedKeys::setCoins(static_cast<int>(balance));
}

int StoreManager::GetCoins() { return SavedKeys::coins(); }

void StoreManager::AddCoins(int coinscount) { StoreBalance(static_cast<long long>(GetCoins()) + coinscount); }

void StoreManager::ReduceCoins(int coinscount) { StoreBalance(static_cast<long long>(GetCoins()) - coinscount); }

void StoreManager::AddTapCoins() { AddCoins(kTapCoins); }

}  // namespace settings
