// The arena's speed booster kinds, each named once: the tag its objects carry, the spin speed it
// adds to the spinner that takes it, how long that boost lasts before the spin winds back down,
// and the level of the booster picture it shows. The match scene lays out its boosters from
// this table, the art draws each picture level it names, both spinner kinds take boosters by it
// and the console counts them by it.
//
//   if (const BoosterKind* kind = boosterKind(obj.tag())) speedOfFidget += kind->spinBonus;
//
// Adding a kind is one line below (and, for a picture level of its own, a case in the art's
// drawBooster).
#pragma once

#include <array>
#include <string_view>

namespace arena {

struct BoosterKind {
    std::string_view tag;
    int spinBonus;       // degrees per second added to the taker's spin
    float boostSeconds;  // until the spin starts winding back down (restarted by each booster)
    int pictureLevel;    // the picture "booster/<level>"
};

inline constexpr std::array kBoosterKinds{
    BoosterKind{"SpeedBooster1", 300, 10.0f, 1},
    BoosterKind{"SpeedBooster2", 400, 10.0f, 2},
    BoosterKind{"SpeedBooster3", 500, 10.0f, 3},
};

/// The booster kind whose tag is exactly `tag`, or null.
constexpr const BoosterKind* boosterKind(std::string_view tag) {
    for (const BoosterKind& kind : kBoosterKinds)
        if (kind.tag == tag) return &kind;
    return nullptr;
}

/// Spin speed a booster of this tag adds (0 for a tag that names no booster).
constexpr int boosterSpinBonus(std::string_view tag) {
    const BoosterKind* kind = boosterKind(tag);
    return kind ? kind->spinBonus : 0;
}

}  // namespace arena
