/*
 * Weighs colours by linear-light luminance and replaces text that reads too poorly with white or
 * dark ink.
 */
#include "platform/render/Contrast.h"

#include <algorithm>
#include <cmath>

namespace plat {

float luminance(Color c) {
    const auto channel = [](float v) {
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

float contrastRatio(Color a, Color b) {
    const float la = luminance(a), lb = luminance(b);
    // Ordering the two makes the result symmetric and at least 1; the 0.05 keeps black from
    // dividing by zero.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color readableOn(Color background, Color wanted, float ratio) {
    if (contrastRatio(background, wanted) >= ratio) return wanted;
    // White wins a tie.
    Color ink = contrastRatio(background, Color::white()) >= contrastRatio(background, kDarkInk) ? Color::white() : kDarkInk;
    ink.a = wanted.a;
    return ink;
}

}  // namespace plat
