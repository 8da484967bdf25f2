/*
 * Checks the coin wallet, whose static calls work on whichever preference store is installed.
 * Tests put a balance in the store, run wallet calls and compare both the raw entry and the
 * wallet's reading. The balance must stay between 0 and the count limit, and must survive closing
 * and reopening the store.
 */
#include "settings/StoreManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "platform/store/Prefs.h"
#include "platform/TempFolder.h"
#include "settings/SavedKeys.h"

namespace SavedKeys = settings::SavedKeys;
using settings::StoreManager;

namespace {

using plat::PreferenceStore;
using plat::Prefs;

class Wallet : public ::testing::Test {
protected:
    void SetUp() override { Prefs::install(&store); }
    // Detaches the store before the fixture destroys it.
    void TearDown() override { Prefs::install(nullptr); }
    PreferenceStore store;
};

TEST_F(Wallet, FreshInstallHoldsNothingAndTheFirstAddIsStored) {
    EXPECT_EQ(StoreManager::GetCoins(), 0);
    // Reading the balance must not create the entry.
    EXPECT_FALSE(store.hasKey("STORECOINS"));
    StoreManager::AddCoins(25);
    // The fallback of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(store.getInt("STORECOINS", -1), 25);
    EXPECT_EQ(StoreManager::GetCoins(), 25);
}

struct WalletCase {
    const char* name;
    int start;
    std::function<void()> operations;
    int expected;
};

TEST_F(Wallet, OperationsChangeTheStoredBalance) {
    // A tap adds 5, so three give 15. Limit - 3 + 25 stops at the limit. INT_MIN has no positive
    // counterpart in an int, so spending it must not negate it in that type; the result is a full
    // wallet.
    const std::vector<WalletCase> cases = {
        {"add then spend", 0, [] { StoreManager::AddCoins(100); StoreManager::ReduceCoins(30); }, 70},
        {"spend more than held stops at 0", 10, [] { StoreManager::ReduceCoins(25); }, 0},
        {"tap coins three times", 0, [] { for (int i = 0; i < 3; ++i) StoreManager::AddTapCoins(); }, 15},
        {"negative add", 50, [] { StoreManager::AddCoins(-20); }, 30},
        {"add past the top stops at the bound", SavedKeys::kCountLimit - 3, [] { StoreManager::AddCoins(25); },
         SavedKeys::kCountLimit},
        {"a stored balance beyond the bound reads and adds from it", INT_MAX, [] { StoreManager::AddCoins(25); },
         SavedKeys::kCountLimit},
        {"a negative stored balance reads as 0", INT_MIN, [] { StoreManager::AddCoins(25); }, 25},
        {"spending the lowest amount", 0, [] { StoreManager::ReduceCoins(INT_MIN); }, SavedKeys::kCountLimit},
        {"adding the lowest amount", 5, [] { StoreManager::AddCoins(INT_MIN); }, 0},
    };
    for (const WalletCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set directly, so that a case can start outside the wallet's range.
        store.setInt("STORECOINS", c.start);
        c.operations();
        EXPECT_EQ(store.getInt("STORECOINS", 0), c.expected);
        EXPECT_EQ(StoreManager::GetCoins(), c.expected);
    }
}

TEST_F(Wallet, EveryChangeRereadsTheStoredBalance) {
    StoreManager::AddCoins(100);
    store.setInt("STORECOINS", 7);  // changed behind the wallet's back
    StoreManager::AddCoins(1);
    EXPECT_EQ(store.getInt("STORECOINS", 0), 8);
    store.deleteKey("STORECOINS");
    // The missing balance counts as 0, and spending 3 stores 0; a result of -1 below would mean
    // nothing was written.
    StoreManager::ReduceCoins(3);
    EXPECT_EQ(store.getInt("STORECOINS", -1), 0);
}

TEST(WalletOnDisk, BalanceSurvivesARestart) {
    testutil::TempFolder folder;
    {
        PreferenceStore store(folder.str());
        Prefs::install(&store);
        StoreManager::AddCoins(25);
        StoreManager::AddTapCoins();
        EXPECT_EQ(StoreManager::GetCoins(), 30);
        // The store dies at the end of this block, so it is uninstalled first.
        Prefs::install(nullptr);
    }
    // A second store on the same folder, so the 25 + 5 = 30 can only come from what the first one
    // saved.
    PreferenceStore reopened(folder.str());
    Prefs::install(&reopened);
    EXPECT_EQ(StoreManager::GetCoins(), 30);
    Prefs::install(nullptr);
}

// Both sets of names must address the same entries, or the wallet and the accessors would keep
// separate values.
TEST(WalletKeys, SharedKeyNamesMatchTheKeyTable) {
    EXPECT_EQ(StoreManager::KEY_COINS, SavedKeys::kStoreCoins);
    EXPECT_EQ(StoreManager::Best_Score, SavedKeys::kBestScore);
    EXPECT_EQ(StoreManager::Video_Coins, SavedKeys::kVideoCoins);
    EXPECT_EQ(StoreManager::SelectedSpinner, SavedKeys::kSpinner);
    EXPECT_EQ(StoreManager::joyStickType, SavedKeys::kJoystickType);
}

}  // namespace
