// The menus' readings of the saved progress that a stored value could break: the chosen
// spinner, the upgrade page's video payout, the video offer's list position, the popups' look
// and the unlock ladder's record. Each is read in this one place and checked against what the
// game has (its spinner designs, the offer list, the popup's looks); a stored value that does
// not fit (edited, truncated, from another version, another type) falls back to the first
// design, position 0, look 0, the nearest payout or an empty ladder slot, with a warning.
//
//   next.design = progression::chosenSpinner(designCount);
//   Ladder ladder = progression::readLadder(designCount);
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "settings/SavedKeys.h"

namespace progression {

/// Spinner `n` (numbered from 1) is unlocked: spinner 1 always, any other when its key
/// ("s" followed by n - 1) holds "true".
bool isSpinnerUnlocked(int n);

/// The chosen spinner, counted from 0, as stored under "spinner"; 0 when it is not one of the
/// `designCount` designs or it is still locked.
int chosenSpinner(int designCount);

/// The smallest and largest payout of the upgrade page's video.
inline constexpr float kMinVideoPayout = settings::SavedKeys::kVideoCoinsDefault;
inline constexpr float kMaxVideoPayout = settings::SavedKeys::kVideoCoinsMax;
/// The upgrade page's next video payout ("VideoCoins"): the nearest value within 1000 to 1500
/// (1000 for a value that is not a number).
float videoPayout();

/// The video offer's next list position ("CurrentUpgradeIndex"); 0 when it is not a position
/// of a list of `listSize` entries.
int offerPosition(int listSize);

/// A popup's next look, stored under `key` ("Dailyrewardpopup", "Watchvideoupgradepopup"); 0
/// when it is not one of `lookCount` looks.
int popupLook(std::string_view key, int lookCount);

/// The unlock ladder has nine day slots.
inline constexpr int kLadderSlots = 9;

/// The ladder record as the ladder reads it: for each slot 0 (empty) or the number of the
/// spinner claimed there (1 to the number of designs).
struct Ladder {
    std::array<int, kLadderSlots> entries{};
    std::string stored;  // the text as stored
    int storedCount = 0;  // how many entries the stored text has
    bool repaired = false;  // some entry was bad, out of range or missing
};

/// Reads "UnlockSpinnerPerDay" (default nine zeros): each entry that is not a whole number
/// from 0 to `designCount`, and each missing one, reads as an empty slot. Warns when it
/// repaired something, unless `quiet` (tools reading it).
Ladder readLadder(int designCount, bool quiet = false);

/// The nine entries joined by "_", as the record is stored.
std::string ladderText(const std::array<int, kLadderSlots>& entries);

}  // namespace progression
