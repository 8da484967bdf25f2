/*
 * Paints the posters and the tiles with one shared routine: each public function turns its 1-based
 * number into a row of the colour table and passes that row to paint with a fixed size.
 */
#include "app/art/PromoArt.h"

#include <array>
#include <cmath>

#include "app/art/Canvas.h"
#include "app/art/Field.h"
#include "app/art/Palette.h"

namespace art {
namespace {

namespace pal = palette;

struct Colours {
    plat::Color top, bottom, ring, disc;
};

constexpr std::array<Colours, 3> kColours{{
    {pal::kIndigo, pal::kCyan, pal::kYellow, pal::kCoral},
    {pal::kOrange, pal::kRed, pal::kMint, pal::kSky},
    {pal::kTeal, pal::kLime, pal::kBlue, pal::kYellow},
}};

// A vertical gradient with a ring and three discs laid out by the picture's size.
plat::Image paint(int w, int h, const Colours& c) {
    Canvas canvas(w, h);
    const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
    canvas.fillAll(Paint::linear({0, 0}, {0, fh}, c.top, c.bottom));
    // Sizing by the shorter side keeps the ring inside either shape: 640 x 360 gives r = 115.2,
    // 256 x 256 gives 81.92.
    const float r = 0.32f * (fw < fh ? fw : fh);
    Field ring(w, h);
    ring.ring({fw * 0.5f, fh * 0.5f}, r, r * 0.22f);
    canvas.softFill(ring, 8, Paint::solid(plat::Color{0, 0, 0, 0.25f}), {0, 4});
    canvas.fill(ring, Paint::solid(c.ring));
    for (int i = 0; i < 3; ++i) {
        Field disc(w, h);
        // The discs sit at 90, 210 and 330 degrees; y grows downward, so subtracting the sine puts
        // the first one straight above the centre.
        const float angle = 1.5708f + static_cast<float>(i) * 2.0944f;
        disc.circle({fw * 0.5f + r * 0.55f * std::cos(angle), fh * 0.5f - r * 0.55f * std::sin(angle)}, r * 0.28f);
        canvas.fill(disc, Paint::radial({fw * 0.5f, fh * 0.5f}, r, plat::Color::white(), c.disc));
    }
    return canvas.toImage();
}

}  // namespace

// Posters draw on rows 0 and 1 alone; n counts from 1.
plat::Image drawMenuAdPoster(int n) { return paint(640, 360, kColours[static_cast<std::size_t>((n - 1) % 2)]); }

plat::Image drawPromoTile(int n) { return paint(256, 256, kColours[static_cast<std::size_t>((n - 1) % 3)]); }

}  // namespace art
