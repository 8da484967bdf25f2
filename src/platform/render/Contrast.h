// How readable a colour of text is on a background: the contrast ratio of accessibility
// guidelines (1 to 21; 4.5 for text, 3 for large text), and the ink to pick when the wanted
// colour falls short.
//
//   const plat::Color caption = plat::readableOn(buttonTint, plat::Color::white(), plat::kLargeTextContrast);
#pragma once

#include "platform/core/Math.h"

namespace plat {

/// The least contrast for text, and for large text (24 pixels and more, or bold from 19).
inline constexpr float kTextContrast = 4.5f;
inline constexpr float kLargeTextContrast = 3.0f;
/// The dark ink text falls back on where white does not read.
inline constexpr Color kDarkInk = Color::hex(0x1B2333);

/// The relative luminance of a colour (alpha left out).
float luminance(Color c);
/// The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
float contrastRatio(Color a, Color b);
/// `wanted` where it reaches `ratio` on `background`; else white or the dark ink, whichever
/// contrasts more (keeping `wanted`'s alpha).
Color readableOn(Color background, Color wanted, float ratio);

}  // namespace plat
