// The spinner designs: each design has a body picture (the spinner seen from above) and a head
// picture (the cap drawn over the body's centre). Designs are numbered from 1.
//
//   plat::Image body = art::drawSpinner(7);        // 256 x 256
//   plat::Image head = art::drawSpinnerHead(7);    // 128 x 128
//
// The hub seat in the body picture has a radius of kHeadSeatFraction of the picture's half-width,
// so the head fits when drawn at that fraction of the body's size.
#pragma once

#include "app/art/Canvas.h"
#include <cstddef>  // platform/Image.h uses size_t

#include "platform/render/Image.h"

namespace art {

/// How many spinner designs there are.
inline constexpr int kSpinnerDesignCount = 32;
/// The head's radius as a fraction of the spinner's half-width, where the hub seat is.
inline constexpr float kHeadSeatFraction = 0.30f;

/// The body picture of design `design` (1 ... kSpinnerDesignCount), 256 x 256.
plat::Image drawSpinner(int design);
/// The head picture of design `design` (1 ... kSpinnerDesignCount), 128 x 128.
plat::Image drawSpinnerHead(int design);
/// Paints design `design`'s body onto a canvas, centred at `centre`, `radius` pixels to its tips.
void paintSpinner(Canvas& canvas, int design, plat::Vec2 centre, float radius);
/// Paints design `design`'s head onto a canvas, centred at `centre` with the given radius.
void paintSpinnerHead(Canvas& canvas, int design, plat::Vec2 centre, float radius);

}  // namespace art
