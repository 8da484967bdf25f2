// The game's colour palette: the bright flat colours every picture and page is painted from,
// the colour schemes of the spinner designs, and small helpers to lighten and darken colours.
//
//   plat::Color c = art::palette::kSky;               // a palette colour
//   plat::Color rim = art::darken(c, 0.3f);           // 30% of the way to black
//   const art::ColorScheme& s = art::kSpinnerSchemes[3];
#pragma once

#include <array>

#include "platform/core/Math.h"

namespace art {

namespace palette {
// Bright colours.
inline constexpr plat::Color kRed = plat::Color::hex(0xFF4757);
inline constexpr plat::Color kCoral = plat::Color::hex(0xFF6B6B);
inline constexpr plat::Color kOrange = plat::Color::hex(0xFF9F1C);
inline constexpr plat::Color kYellow = plat::Color::hex(0xFFD93D);
inline constexpr plat::Color kLime = plat::Color::hex(0xA3E635);
inline constexpr plat::Color kGreen = plat::Color::hex(0x2ED573);
inline constexpr plat::Color kMint = plat::Color::hex(0x3EE6B5);
inline constexpr plat::Color kTeal = plat::Color::hex(0x14B8A6);
inline constexpr plat::Color kCyan = plat::Color::hex(0x22D3EE);
inline constexpr plat::Color kSky = plat::Color::hex(0x38A3FF);
inline constexpr plat::Color kBlue = plat::Color::hex(0x3B6BFF);
inline constexpr plat::Color kIndigo = plat::Color::hex(0x5B4BFF);
inline constexpr plat::Color kPurple = plat::Color::hex(0x9B5BFF);
inline constexpr plat::Color kViolet = plat::Color::hex(0xC04BFF);
inline constexpr plat::Color kMagenta = plat::Color::hex(0xF043C8);
inline constexpr plat::Color kPink = plat::Color::hex(0xFF7EB6);
// Metals and neutrals.
inline constexpr plat::Color kGold = plat::Color::hex(0xFFC21A);
inline constexpr plat::Color kGoldDark = plat::Color::hex(0xD98A00);
inline constexpr plat::Color kSilver = plat::Color::hex(0xD9DEE8);
inline constexpr plat::Color kSteel = plat::Color::hex(0x8A94A6);
inline constexpr plat::Color kCharcoal = plat::Color::hex(0x2E3440);
inline constexpr plat::Color kNavy = plat::Color::hex(0x1E2A4A);
inline constexpr plat::Color kCream = plat::Color::hex(0xFFF6E0);
inline constexpr plat::Color kWhite = plat::Color::hex(0xFFFFFF);
inline constexpr plat::Color kLightGrey = plat::Color::hex(0xEEF1F6);
inline constexpr plat::Color kGrey = plat::Color::hex(0xB8C0CC);
inline constexpr plat::Color kShadow = plat::Color::hex(0x101828, 0.35f);
// Page and control colours for the user interface.
inline constexpr plat::Color kPanel = plat::Color::hex(0xFFFFFF);
inline constexpr plat::Color kPanelDark = plat::Color::hex(0x2B3A67);
inline constexpr plat::Color kButtonGreen = plat::Color::hex(0x34C759);
inline constexpr plat::Color kButtonBlue = plat::Color::hex(0x2A74D9);  // white reads on it (4.6:1)
inline constexpr plat::Color kButtonOrange = plat::Color::hex(0xFF9500);
inline constexpr plat::Color kButtonRed = plat::Color::hex(0xFF3B30);
inline constexpr plat::Color kButtonGrey = plat::Color::hex(0x667180);  // white reads on it (4.9:1)
inline constexpr plat::Color kArenaFloor = plat::Color::hex(0xEAF4FF);
inline constexpr plat::Color kArenaWall = plat::Color::hex(0x5B6B8C);
inline constexpr plat::Color kText = plat::Color::hex(0x243049);
}  // namespace palette

/// The colours of one spinner design: the body, a second colour for panels and caps, and a trim.
struct ColorScheme {
    plat::Color main;
    plat::Color accent;
    plat::Color trim;
};

/// Colour schemes the spinner designs are painted in.
inline constexpr std::array<ColorScheme, 16> kSpinnerSchemes = {{
    {palette::kRed, palette::kYellow, palette::kSilver},
    {palette::kSky, palette::kWhite, palette::kSilver},
    {palette::kGreen, palette::kLime, palette::kGold},
    {palette::kPurple, palette::kPink, palette::kSilver},
    {palette::kOrange, palette::kYellow, palette::kCharcoal},
    {palette::kTeal, palette::kMint, palette::kSilver},
    {palette::kMagenta, palette::kCyan, palette::kGold},
    {palette::kBlue, palette::kCyan, palette::kSilver},
    {palette::kYellow, palette::kSky, palette::kCharcoal},
    {palette::kCharcoal, palette::kRed, palette::kSilver},
    {palette::kPink, palette::kWhite, palette::kGold},
    {palette::kIndigo, palette::kYellow, palette::kSilver},
    {palette::kLime, palette::kPurple, palette::kCharcoal},
    {palette::kCoral, palette::kCream, palette::kSilver},
    {palette::kCyan, palette::kMagenta, palette::kWhite},
    {palette::kGold, palette::kTeal, palette::kGoldDark},
}};

/// The colour moved the fraction t of the way to white; alpha is kept.
constexpr plat::Color lighten(plat::Color c, float t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

/// The colour moved the fraction t of the way to black; alpha is kept.
constexpr plat::Color darken(plat::Color c, float t) {
    return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a};
}

/// The colour with another alpha.
constexpr plat::Color withAlpha(plat::Color c, float a) { return {c.r, c.g, c.b, a}; }

}  // namespace art
