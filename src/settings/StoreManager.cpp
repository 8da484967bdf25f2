#include "settings/StoreManager.h"

#include <algorithm>

namespace settings {

void StoreManager::StoreBalance(long long balance) {
    // The balance stays within what it is read as: 0 to the bound of every stored count.
    const int kept = static_cast<int>(std::clamp<long long>(balance, 0, SavedKeys::kCountLimit));
    SavedKeys::setCoins(kept);
    balanceChanged().emit(kept);
}

plat::Signal<int>& StoreManager::balanceChanged() {
    // Never destroyed: a page that outlives the statics at exit (a game held by a static) still
    // lets go of its listener safely.
    static auto* changed = new plat::Signal<int>;
    return *changed;
}

int StoreManager::GetCoins() { return SavedKeys::coins(); }

void StoreManager::AddCoins(int coinscount) { StoreBalance(static_cast<long long>(GetCoins()) + coinscount); }

void StoreManager::ReduceCoins(int coinscount) { StoreBalance(static_cast<long long>(GetCoins()) - coinscount); }

void StoreManager::AddTapCoins() { AddCoins(kTapCoins); }

}  // namespace settings
