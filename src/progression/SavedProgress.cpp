/*
 * Reads saved values and checks them against the caller's limits before the menus use them.
 * Indexes go through storedWholeNumber, which sorts out the type, and storedIndex, which checks
 * the range; the payout and the ladder have checks of their own. Fallbacks are returned but not
 * written back, so a bad value stays in the store and is met again at the next read.
 */
#include "progression/SavedProgress.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "settings/SavedKeys.h"

namespace SavedKeys = settings::SavedKeys;

namespace progression {

namespace {

using plat::Prefs;

// What a whole-number key holds.
struct Stored {
    enum { Absent, WrongType, Value } kind = Absent;
    int value = 0;
};

// A stored 7 comes back as 7 from both reads; a text comes back as INT_MIN and then INT_MAX. Even
// a stored INT_MIN counts as a value, since both reads agree on it.
Stored storedWholeNumber(std::string_view key) {
    if (!Prefs::hasKey(key)) return {};
    // A key of another type reads as the default, so two different defaults tell it apart.
    const int a = Prefs::getInt(key, INT_MIN);
    const int b = Prefs::getInt(key, INT_MAX);
    if (a != b) return {Stored::WrongType, 0};
    return {Stored::Value, a};
}

// The stored whole number under `key` when it lies in [0, count); else 0, warning about it.
// `what` names one of the things counted ("spinner design").
int storedIndex(std::string_view key, int count, std::string_view what) {
    const Stored stored = storedWholeNumber(key);
    if (stored.kind == Stored::Absent) return 0;
    if (stored.kind == Stored::WrongType) {
        plat::log::warning(fmt::format("\"{}\" is not a whole number; the first {} is used", key, what));
        return 0;
    }
    const int v = stored.value;
    // With a count of 0 no value fits, so 0 comes back without being a usable position; the caller
    // has to handle an empty list.
    if (v < 0 || v >= count) {
        plat::log::warning(
            fmt::format("\"{}\" holds {}, which is not a {} from 0 to {}; the first is used", key, v, what, count - 1));
        return 0;
    }
    return v;
}

bool parseWhole(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Comparing ptr with end refuses "3x", though out already holds 3 by then, so out counts only
    // after true. A number too large for int fails through ec.
    return ec == std::errc() && ptr == end;
}

std::vector<std::string_view> splitAt(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(sep, start);
        // Empty parts are kept: "1__3" gives three parts and an empty text gives one. The views
        // point into text, which must outlive them.
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

bool isSpinnerUnlocked(int n) { return n == 1 || (n > 1 && SavedKeys::isSpinnerUnlocked(n - 1)); }

int chosenSpinner(int designCount) {
    const int index = storedIndex(SavedKeys::kSpinner, designCount, "spinner design");
    // Only an unlocked design can be chosen; a store that says otherwise was edited or damaged.
    if (!isSpinnerUnlocked(index + 1)) {
        plat::log::warning("the stored spinner " + std::to_string(index + 1) + " is locked; spinner 1 is used");
        return 0;
    }
    return index;
}

float videoPayout() {
    const std::string_view key = SavedKeys::kVideoCoins;
    if (!Prefs::hasKey(key)) return kMinVideoPayout;
    const float v = Prefs::getFloat(key, NAN);
    // Has to precede the range test: NaN fails both comparisons there and would end up as the
    // largest payout.
    if (std::isnan(v)) {
        plat::log::warning(fmt::format("\"{}\" is not a number; the payout {} is used", key, kMinVideoPayout));
        return kMinVideoPayout;
    }
    if (v >= kMinVideoPayout && v <= kMaxVideoPayout) return v;
    const float nearest = v < kMinVideoPayout ? kMinVideoPayout : kMaxVideoPayout;
    plat::log::warning(fmt::format("\"{}\" holds {}, outside {} to {}; the payout {} is used", key, v,
                                   kMinVideoPayout, kMaxVideoPayout, nearest));
    return nearest;
}

int offerPosition(int listSize) {
    return storedIndex(SavedKeys::kCurrentUpgradeIndex, listSize, "offer list position");
}

int popupLook(std::string_view key, int lookCount) { return storedIndex(key, lookCount, "look"); }

Ladder readLadder(int designCount, bool quiet) {
    Ladder ladder;
    ladder.stored = SavedKeys::unlockSpinnerPerDay();
    const std::vector<std::string_view> parts = splitAt(ladder.stored, '_');
    ladder.storedCount = static_cast<int>(parts.size());
    // A tenth entry also marks the record as repaired, though only the first nine are read.
    ladder.repaired = ladder.storedCount != kLadderSlots;
    for (int j = 0; j < kLadderSlots && j < ladder.storedCount; ++j) {
        int v = 0;
        // With five designs, "1_9_x" gives 1 and then empty slots, which stay at the 0 they
        // started with.
        if (parseWhole(parts[static_cast<std::size_t>(j)], v) && v >= 0 && v <= designCount) {
            ladder.entries[static_cast<std::size_t>(j)] = v;
        } else {
            ladder.repaired = true;
        }
    }
    if (ladder.repaired && !quiet)
        plat::log::warning(fmt::format(
            "the unlock ladder \"{}\" is not nine spinner numbers; bad, unknown and missing entries read as empty slots",
            ladder.stored));
    return ladder;
}

std::string ladderText(const std::array<int, kLadderSlots>& entries) {
    std::string text;
    for (int j = 0; j < kLadderSlots; ++j) {
        // The separator goes before each entry but the first; one at the end would read back as a
        // tenth, empty entry.
        if (j) text += '_';
        text += std::to_string(entries[static_cast<std::size_t>(j)]);
    }
    return text;
}

}  // namespace progression
