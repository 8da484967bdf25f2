/*
 * Times acknowledged writes to a preference store, one by one, and reduces them to percentiles.
 * measureStoreWrites() starts from an emptied folder, has writeOnce() make a balance write or a
 * purchase by the write's number, and sorts the times only after the last write. A store that
 * won't open or a refused write ends the run with an error and ok left false.
 */
#include "StoreWrite.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/store/PreferenceStore.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// Every tenth write is a purchase: the debit, the unlock and the ladder, one transaction.
bool writeOnce(plat::PreferenceStore& store, int i) {
    // Write 39, for example, is a purchase: it sets the balance to 475, "s7" to "true" and the
    // ladder to "7_0_0_0_0_0_0_0_0".
    if (i % 10 != 9) return store.setInt("STORECOINS", 25 * i);
    const std::string spinner = std::to_string(i % 32);
    std::string key = "s";
    key += spinner;
    std::string ladder = spinner;
    ladder += "_0_0_0_0_0_0_0_0";
    store.begin();
    store.setInt("STORECOINS", 25 * i - 500);
    store.setString(key, "true");
    store.setString("UnlockSpinnerPerDay", ladder);
    return store.commit();
}

// Expects ascending values and at least one of them. With 5000 values, 0.50 picks index 2500; the
// min keeps a fraction of 1 inside the array.
double percentile(std::vector<double> sorted, double fraction) {
    const std::size_t at = std::min(sorted.size() - 1, static_cast<std::size_t>(fraction * sorted.size()));
    return sorted[at];
}

}  // namespace

StoreWriteTiming measureStoreWrites(const std::string& folder, int writes) {
    StoreWriteTiming t;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(writes));
    {
        // The block ends the store's life before its folder is removed below.
        plat::PreferenceStore store(folder);
        if (!store.isPersistent()) {
            t.error = "the store in " + folder + " did not open: " + store.lastError();
            return t;
        }
        for (int i = 0; i < writes; ++i) {
            const auto start = Clock::now();
            const bool saved = writeOnce(store, i);
            micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            if (!saved) {
                t.error = "a write was refused: " + store.lastError();
                return t;
            }
        }
    }
    std::filesystem::remove_all(folder, ec);
    std::sort(micros.begin(), micros.end());
    t.ok = true;
    t.writes = writes;
    t.p50Microseconds = percentile(micros, 0.50);
    t.p99Microseconds = percentile(micros, 0.99);
    t.maxMicroseconds = micros.back();
    return t;
}

}  // namespace bench
