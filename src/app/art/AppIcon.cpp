/*
 * Composes the icon at one fixed size and scales it last. drawAppIcon paints a rounded tile from a
 * distance field, lays the shrunken spinner over it with over(), and passes the result to
 * resized(), which centred() also uses to shrink the spinner.
 */
#include "app/art/AppIcon.h"

#include <algorithm>
#include <cmath>

#include "app/art/Canvas.h"
#include "app/art/Field.h"
#include "app/art/Palette.h"
#include "app/art/SpinnerArt.h"

namespace art {
namespace {

constexpr int kDrawn = 256;

// Blends `top` (straight alpha) over `base`, both the same size.
void over(plat::Image& base, const plat::Image& top) {
    for (std::size_t i = 0; i + 3 < base.rgba.size() && i + 3 < top.rgba.size(); i += 4) {
        const float a = top.rgba[i + 3] / 255.0f, b = base.rgba[i + 3] / 255.0f;
        const float out = a + b * (1 - a);
        // Where both pixels are fully clear there is no colour to work out, and the division below
        // would be by zero. Otherwise, a half-opaque top over an opaque base gives out = 0.5 + 1 *
        // 0.5 = 1 and an even mix of the two colours.
        if (out <= 0) continue;
        for (int k = 0; k < 3; ++k) {
            const float c = (top.rgba[i + k] * a + base.rgba[i + k] * b * (1 - a)) / out;
            base.rgba[i + k] = static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 255.0f)));
        }
        base.rgba[i + 3] = static_cast<std::uint8_t>(std::lround(out * 255));
    }
}

// The spinner, shrunk to `share` of the tile and centred on a transparent picture of the tile's size.
plat::Image centred(const plat::Image& picture, float share) {
    // Truncated to whole pixels: a share of 0.8 gives 204 of 256, and the margin `at` is then 26
    // on each side.
    const int inner = static_cast<int>(kDrawn * share);
    const plat::Image small = resized(picture, inner, inner);
    plat::Image out(kDrawn, kDrawn);
    const int at = (kDrawn - inner) / 2;
    for (int y = 0; y < inner; ++y)
        for (int x = 0; x < inner; ++x) std::copy_n(small.pixel(x, y), 4, out.pixel(x + at, y + at));
    return out;
}

}  // namespace

plat::Image resized(const plat::Image& image, int width, int height) {
    plat::Image out(width, height);
    if (image.empty() || width <= 0 || height <= 0) return out;
    const float sx = static_cast<float>(image.width) / width, sy = static_cast<float>(image.height) / height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The source pixels under this one, weighted by alpha so edges do not darken.
            const int x0 = static_cast<int>(x * sx), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
            // At least one source row is taken, so enlarging repeats pixels instead of averaging
            // none. Going from 256 to 64 rows, row 1 averages source rows 4 to 7.
            const int y0 = static_cast<int>(y * sy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
            float sum[4] = {0, 0, 0, 0};
            int n = 0;
            for (int v = y0; v < std::min(y1, image.height); ++v)
                for (int u = x0; u < std::min(x1, image.width); ++u, ++n) {
                    const std::uint8_t* p = image.pixel(u, v);
                    const float a = p[3] / 255.0f;
                    for (int k = 0; k < 3; ++k) sum[k] += p[k] * a;
                    sum[3] += a;
                }
            std::uint8_t* q = out.pixel(x, y);
            for (int k = 0; k < 3; ++k) q[k] = static_cast<std::uint8_t>(sum[3] > 0 ? std::lround(sum[k] / sum[3]) : 0);
            // Alpha is averaged over all the pixels counted, but colour only by alpha weight. One
            // opaque red pixel among three clear ones gives full red at alpha 64, not a darkened
            // red.
            q[3] = static_cast<std::uint8_t>(n > 0 ? std::lround(sum[3] / n * 255) : 0);
        }
    return out;
}

plat::Image drawAppIcon(int size) {
    Canvas tile(kDrawn, kDrawn);
    Field shape(kDrawn, kDrawn);
    // The half-size of 120 leaves a clear margin of 8 pixels around the tile.
    shape.box({kDrawn / 2.0f, kDrawn / 2.0f}, {120, 120}, 0, 44);
    tile.fill(shape, Paint::solid(palette::kSky));
    tile.innerShade(shape, 28, plat::Color::hex(0x1E3A8A, 0.35f));
    plat::Image icon = tile.toImage();
    over(icon, centred(drawSpinner(1), 0.8f));
    return resized(icon, size, size);
}

}  // namespace art
