// The things lying in the arena to be picked up: food dots, coins and speed boosters.
//
//   plat::Image dot = art::drawFood(3);       // 48 x 48, colour 3 of kFoodColorCount
//   plat::Image fast = art::drawBooster(2);   // 96 x 96, strength 1 ... 3
#pragma once

#include "app/art/Canvas.h"
#include <cstddef>  // platform/Image.h uses size_t

#include "platform/render/Image.h"

namespace art {

/// How many food colours there are.
inline constexpr int kFoodColorCount = 8;

/// A glossy food dot in colour `colour` (0 ... kFoodColorCount - 1), 48 x 48.
plat::Image drawFood(int colour);
/// A gold coin with a rim and a star emblem, 96 x 96.
plat::Image drawCoin();
/// A speed booster of strength `level` (1 ... 3, the levels the booster kinds may name): more
/// chevrons and a stronger badge each level, 96 x 96.
plat::Image drawBooster(int level);
/// Paints the coin onto a canvas at `centre` with radius `radius` (also used by the coin icon).
void paintCoin(Canvas& canvas, plat::Vec2 centre, float radius);

}  // namespace art
