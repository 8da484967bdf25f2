/*
 * Turns pictures from the texture bank into SDL textures suited to the size they are drawn at. For
 * each sprite id, chainOf keeps a chain of successively halved levels, as textures and as images
 * in memory, and rebuilds it when the bank's version has moved on. If the renderer is not a
 * software one, drawn() hands out one of those levels; for a software renderer it makes resized
 * and tinted copies on the CPU and reuses them for nearby sizes. The ages of copies, raw textures
 * and size requests are counted in frame_, so endFrame has to run once per frame. Textures handed
 * out can be destroyed by endFrame or by a rebuild, so callers should ask again rather than hold
 * on to them.
 */
#include "platform/render/internal/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/render/internal/DrawLog.h"

namespace plat {
namespace {
constexpr int kSmallestLevel = 8;           // no copies below this many pixels a side
constexpr std::int64_t kRawKeepFrames = 120;
constexpr std::int64_t kDrawnKeepFrames = 120;
constexpr int kEveryPixelUpTo = 64;      // the ladder's sizes: each pixel up to here,
constexpr float kLadderStep = 1.02f;     // then this much larger each
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr int kSettledFrames = 20;       // asked for this many frames in a row: an exact copy
constexpr float kNearEnough = 1.06f;     // a changing size is drawn from a copy this close

bool isOpaque(const Image& image) {
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 255) return false;
    return true;
}

// Multiplies two channels where 255 stands for one, rounding to nearest: 200 by 128 gives (25600 +
// 127) / 255 = 100. Only the low byte of b counts, so a caller can pass a tint merely shifted
// right.
std::uint8_t times(std::uint8_t a, std::uint32_t b) { return static_cast<std::uint8_t>((a * (b & 0xFF) + 127) / 255); }

}  // namespace

// Compares every byte with the same channel of the first pixel, alpha included, and gives up at
// the first difference. The result has red in the top byte and alpha in the lowest, the layout the
// tints here use too.
std::optional<std::uint32_t> flatColour(const Image& image) {
    if (image.empty()) return std::nullopt;
    for (std::size_t i = 4; i < image.rgba.size(); ++i)
        if (image.rgba[i] != image.rgba[i % 4]) return std::nullopt;
    const std::uint8_t* p = image.rgba.data();
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 | static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

int drawnSize(float pixels) {
    // The slack of 0.01 absorbs float noise: 20.005 gives 20, not 21. Zero and negative sizes
    // become 1.
    const int px = std::max(1, static_cast<int>(std::ceil(pixels - 0.01f)));
    if (px <= kEveryPixelUpTo) return px;
    // The steps are whole sizes of a fixed sequence, so a size always maps to the same step and
    // a step to itself: the first of them at least as large as asked.
    auto step = [](int k) { return static_cast<int>(std::ceil(kEveryPixelUpTo * std::pow(kLadderStep, k) - 1e-4)); };
    // The logarithm gives a starting step, taken one lower so that rounding cannot skip the right
    // one; the loop then climbs to it. For 149 the guess is 41, steps 41 and 42 are 145 and 148,
    // and step 43 gives 150, which itself maps to 150.
    int k = std::max(0, static_cast<int>(std::log(px / static_cast<double>(kEveryPixelUpTo)) / std::log(kLadderStep)) - 1);
    while (step(k) < px) ++k;
    return step(k);
}

TextureCache::TextureCache(SDL_Renderer* renderer, RenderStats* stats) : renderer_(renderer), stats_(stats) {
    SDL_RendererInfo info{};
    // Chooses the path drawn() takes. A null renderer or a failed query counts as not software.
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Gives fully transparent black pixels the average colour of their coloured or visible neighbours
// and leaves their alpha at 0. Linear filtering mixes in the colour of transparent pixels too, so
// black ones would darken the picture's rim. Each pass carries the colour one pixel further out.
void bleedTransparentColour(Image& image, int passes) {
    const int w = image.width, h = image.height;
    for (int pass = 0; pass < passes; ++pass) {
        // Neighbours are read from a copy taken before the pass; reading the image being written
        // would let a colour run on along the scan order within a single pass.
        Image src = image;
        bool changed = false;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint8_t* d = image.pixel(x, y);
                if (d[3] != 0 || (d[0] | d[1] | d[2]) != 0) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const std::uint8_t* s = src.pixel(nx, ny);
                        if (s[3] == 0 && (s[0] | s[1] | s[2]) == 0) continue;
                        for (int c = 0; c < 3; ++c) sum[c] += s[c];
                        ++n;
                    }
                }
                if (n == 0) continue;
                // At least 1 per channel: beside black pixels the average can be 0, and a result
                // of 0, 0, 0 would look unfilled again and pass nothing on in the next pass.
                for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(std::max(1, sum[c] / n));
                changed = true;
            }
        }
        if (!changed) return;
    }
}

// Averages blocks of two by two pixels, with colours weighted by alpha so that transparent pixels
// do not tint the visible ones. A side of 1 stays 1, and the clamped coordinates then read the
// same pixel twice.
Image halveImage(const Image& image) {
    Image out(std::max(1, image.width / 2), std::max(1, image.height / 2));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            double rgb[3] = {0, 0, 0}, alpha = 0, plain[3] = {0, 0, 0};
            int n = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const int sx = std::min(image.width - 1, x * 2 + dx), sy = std::min(image.height - 1, y * 2 + dy);
                    const std::uint8_t* s = image.pixel(sx, sy);
                    const double a = s[3] / 255.0;
                    for (int c = 0; c < 3; ++c) {
                        rgb[c] += s[c] * a;
                        plain[c] += s[c];
                    }
                    alpha += a;
                    ++n;
                }
            }
            std::uint8_t* d = out.pixel(x, y);
            for (int c = 0; c < 3; ++c) {
                // One opaque red pixel among three transparent ones stays fully red with alpha 64.
                // A block without any alpha takes the plain average instead, which avoids a
                // division by zero and keeps the colour spread by bleedTransparentColour.
                const double v = alpha > 0 ? rgb[c] / alpha : plain[c] / n;
                d[c] = static_cast<std::uint8_t>(std::clamp(v + 0.5, 0.0, 255.0));
            }
            d[3] = static_cast<std::uint8_t>(std::clamp(alpha / n * 255.0 + 0.5, 0.0, 255.0));
        }
    }
    return out;
}

namespace {

/// The source pixels an output pixel of a `scale`-times shrink covers along one axis: the
/// first, the last, and the coverage of those two edge pixels.
struct Span {
    int first = 0, last = 0;
    double firstCover = 1, lastCover = 1;
};

// Splits `from` source pixels evenly among `to` output pixels, for `to` between 1 and `from`. From
// 5 to 2 the scale is 2.5: the first span covers pixels 0 to 2 with the last at half, the second
// covers 2 to 4 with the first at half, so pixel 2 is shared.
std::vector<Span> spans(int from, int to) {
    std::vector<Span> out(static_cast<size_t>(to));
    const double scale = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        // The end is capped at `from` because a product rounded slightly upwards would otherwise
        // make the last span reach one pixel past the image.
        const double a = i * scale, b = std::min<double>(from, (i + 1) * scale);
        Span& s = out[static_cast<size_t>(i)];
        s.first = static_cast<int>(a);
        // An end on a whole number leaves the next pixel out: b = 4.0 gives last = 3.
        s.last = std::max(s.first, static_cast<int>(std::ceil(b)) - 1);
        s.firstCover = std::min(b, s.first + 1.0) - a;
        s.lastCover = s.last == s.first ? s.firstCover : b - s.last;
    }
    return out;
}

double coverOf(const Span& s, int i) { return i == s.first ? s.firstCover : i == s.last ? s.lastCover : 1.0; }

// Averages the area under one output pixel. A source pixel weighs the product of its coverage
// along both axes, and its colour is weighted by alpha as well, as in halveImage.
void averageInto(const Image& image, const Span& sx, const Span& sy, std::uint8_t* d) {
    double rgb[3] = {0, 0, 0}, plain[3] = {0, 0, 0}, alpha = 0, weight = 0;
    for (int y = sy.first; y <= sy.last; ++y) {
        const double wy = coverOf(sy, y);
        for (int x = sx.first; x <= sx.last; ++x) {
            const double w = wy * coverOf(sx, x);
            const std::uint8_t* s = image.pixel(x, y);
            const double a = w * s[3] / 255.0;
            for (int c = 0; c < 3; ++c) {
                rgb[c] += s[c] * a;
                plain[c] += s[c] * w;
            }
            alpha += a;
            weight += w;
        }
    }
    for (int c = 0; c < 3; ++c) {
        const double v = alpha > 0 ? rgb[c] / alpha : plain[c] / weight;
        d[c] = static_cast<std::uint8_t>(std::clamp(v + 0.5, 0.0, 255.0));
    }
    d[3] = static_cast<std::uint8_t>(std::clamp(alpha / weight * 255.0 + 0.5, 0.0, 255.0));
}

// Blends the four pixels around a point given in pixel indices. Points beyond the edge are
// clamped, which repeats the border pixels. The four weights add up to 1, so the plain colour and
// the alpha need no division; alpha runs from 0 to 255 here.
void sampleInto(const Image& image, double fx, double fy, std::uint8_t* d) {
    const double x = std::clamp(fx, 0.0, image.width - 1.0), y = std::clamp(fy, 0.0, image.height - 1.0);
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const int x1 = std::min(image.width - 1, x0 + 1), y1 = std::min(image.height - 1, y0 + 1);
    const double tx = x - x0, ty = y - y0;
    const std::uint8_t* p[4] = {image.pixel(x0, y0), image.pixel(x1, y0), image.pixel(x0, y1), image.pixel(x1, y1)};
    const double w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    double rgb[3] = {0, 0, 0}, plain[3] = {0, 0, 0}, alpha = 0;
    for (int k = 0; k < 4; ++k) {
        const double a = w[k] * p[k][3];
        for (int c = 0; c < 3; ++c) {
            rgb[c] += p[k][c] * a;
            plain[c] += p[k][c] * w[k];
        }
        alpha += a;
    }
    for (int c = 0; c < 3; ++c) {
        const double v = alpha > 0 ? rgb[c] / alpha : plain[c];
        d[c] = static_cast<std::uint8_t>(std::clamp(v + 0.5, 0.0, 255.0));
    }
    d[3] = static_cast<std::uint8_t>(std::clamp(alpha + 0.5, 0.0, 255.0));
}

}  // namespace

// Averages areas only when neither side grows; if one side grows, both axes are interpolated. An
// empty image gives a new image of the requested size, with sides of at least 1.
Image resizeImage(const Image& image, int width, int height) {
    Image out(std::max(1, width), std::max(1, height));
    if (image.empty()) return out;
    const bool shrinkX = out.width <= image.width, shrinkY = out.height <= image.height;
    if (shrinkX && shrinkY) {
        const std::vector<Span> xs = spans(image.width, out.width), ys = spans(image.height, out.height);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                averageInto(image, xs[static_cast<size_t>(x)], ys[static_cast<size_t>(y)], out.pixel(x, y));
        return out;
    }
    // Pixel centres are mapped onto pixel centres, hence the halves. Stretching 2 pixels to 4
    // samples at -0.25, 0.25, 0.75 and 1.25, and the outer two are clamped to 0 and 1.
    const double kx = static_cast<double>(image.width) / out.width, ky = static_cast<double>(image.height) / out.height;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            sampleInto(image, (x + 0.5) * kx - 0.5, (y + 0.5) * ky - 0.5, out.pixel(x, y));
    return out;
}

// Has to run while the renderer is still alive, since SDL destroys a renderer's textures along
// with it.
TextureCache::~TextureCache() {
    for (Chain& chain : chains_) release(chain);
    for (auto& [key, raw] : raws_) SDL_DestroyTexture(raw.texture);
    for (auto& [key, copy] : drawn_) SDL_DestroyTexture(copy.drawn.texture);
}

// The chain's version is left as it was; empty levels are what make chainOf build it again.
void TextureCache::release(Chain& chain) {
    for (SDL_Texture* t : chain.levels) SDL_DestroyTexture(t);
    chain.levels.clear();
    chain.sizes.clear();
    chain.images.clear();
}

// RGBA32 names the byte order in memory, so the image's bytes fit on machines of either
// endianness. Rows are taken as tightly packed, four bytes a pixel. Returns null if SDL cannot
// create the texture.
SDL_Texture* TextureCache::upload(const Image& image) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width,
                                       image.height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
    if (stats_) {
        ++stats_->textureUploads;
        stats_->bytesUploaded += static_cast<std::int64_t>(image.width) * image.height * 4;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// Replaces the chain's levels but does not set its version; callers record that afterwards. The
// chain keeps a pointer to the image passed in, not to its own copy.
void TextureCache::build(Chain& chain, const Image& image) {
    release(chain);
    chain.picture = &image;
    chain.opaque = isOpaque(image);
    const std::optional<std::uint32_t> flat = flatColour(image);
    chain.flat = flat.has_value();
    chain.colour = flat.value_or(0);
    // Works on a copy, so the bank's picture keeps its colours. The opaque and flat checks above
    // have already looked at the original pixels.
    Image level = image;
    bleedTransparentColour(level, 3);
    for (;;) {
        SDL_Texture* t = upload(level);
        // A failed upload ends the chain with the levels made so far. Textures, sizes and images
        // are added together, so one index fits all three lists.
        if (!t) break;
        chain.levels.push_back(t);
        chain.sizes.emplace_back(level.width, level.height);
        // The longer side decides: 100 by 20 gives 50 by 10, 25 by 5 and 12 by 2, then stops
        // because 12 / 2 is below 8. The next level is computed before this one is moved into the
        // list.
        const bool last = std::max(level.width, level.height) / 2 < kSmallestLevel;
        Image next = last ? Image{} : halveImage(level);
        chain.images.push_back(std::move(level));
        if (last) break;
        level = std::move(next);
    }
}

// Multiplies the tint into the pixels, so the texture needs no colour modulation when drawn. The
// tint holds red in its top byte and alpha in its lowest, while each pixel is packed with alpha on
// top, which is why the shifts differ.
SDL_Texture* TextureCache::uploadNative(const Image& image, std::uint32_t tint) {
    std::vector<std::uint32_t> argb(image.rgba.size() / 4);
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const std::uint8_t* p = &image.rgba[i * 4];
        argb[i] = static_cast<std::uint32_t>(times(p[3], tint)) << 24 | static_cast<std::uint32_t>(times(p[0], tint >> 24)) << 16 |
                  static_cast<std::uint32_t>(times(p[1], tint >> 16)) << 8 | times(p[2], tint >> 8);
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width,
                                       image.height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, argb.data(), image.width * 4);
    if (stats_) {
        ++stats_->textureUploads;
        stats_->bytesUploaded += static_cast<std::int64_t>(image.width) * image.height * 4;
    }
    SDL_SetTextureScaleMode(t, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return t;
}

// Returns null for an id outside the bank, for a missing or empty picture, and when not even the
// first level could be uploaded.
TextureCache::Chain* TextureCache::chainOf(const Sprite& sprite) {
    const TextureBank& bank = textureBank();
    if (sprite.id < 0 || sprite.id >= bank.size()) return nullptr;
    Chain& chain = chainSlot(sprite.id);
    // Made and still current: the common case, which needs no look at the picture's pixels.
    const std::uint64_t version = bank.version(sprite.id);
    if (chain.version == version && !chain.levels.empty()) return &chain;
    const Image* image = bank.image(sprite.id);
    if (!image || image->empty()) return nullptr;
    build(chain, *image);
    // Recorded even if the upload failed; the check for empty levels above still makes the next
    // call try again.
    chain.version = version;
    return chain.levels.empty() ? nullptr : &chain;
}

// Finds or makes the copy for a size and tint. A copy of an older picture version is destroyed and
// remade under the same key, and one whose upload failed is tried again at the next call. Marking
// it as used here is what keeps endFrame from dropping it.
TextureCache::Drawn& TextureCache::copyOf(const Chain& chain, const DrawnKey& key) {
    DrawnCopy& copy = drawn_[key];
    if (!copy.drawn.texture || copy.version != chain.version) {
        if (copy.drawn.texture) SDL_DestroyTexture(copy.drawn.texture);
        // From the smallest level at least as large, so making a small copy reads few pixels.
        size_t from = 0;
        while (from + 1 < chain.images.size() && chain.images[from + 1].width >= key.width &&
               chain.images[from + 1].height >= key.height)
            ++from;
        copy.drawn.texture = uploadNative(resizeImage(chain.images[from], key.width, key.height), key.tint);
        copy.drawn.width = key.width;
        copy.drawn.height = key.height;
        copy.drawn.picture = chain.picture;
        copy.version = chain.version;
    }
    copy.lastUsed = frame_;
    return copy.drawn;
}

// Sizes are in pixels. The result says what is left to the caller: `tinted` means the tint is
// already in the pixels, and `unblended` that picture and tint are both opaque. Without a usable
// chain the result is empty.
TextureCache::Drawn TextureCache::drawn(const Sprite& sprite, float w, float h, std::uint32_t tint) {
    Chain* chain = chainOf(sprite);
    if (!chain) return {};
    Drawn d;
    d.picture = chain->picture;
    // A picture of one colour needs no texture. Its colour is returned as it is, without the tint
    // multiplied in.
    if (chain->flat) {
        d.flat = true;
        d.colour = chain->colour;
        return d;
    }
    const bool unblended = chain->opaque && (tint & 0xFF) == 0xFF;
    if (!software_) {
        // From the smallest level at least as large as drawn, so the renderer only ever
        // shrinks a level by less than half (or stretches the picture itself).
        std::size_t pick = 0;
        // Both sides must be large enough: of square levels 256, 128 and 64, a size of 100 by 100
        // takes 128, while 100 by 150 takes 256.
        while (pick + 1 < chain->levels.size() && static_cast<float>(chain->sizes[pick + 1].first) >= w &&
               static_cast<float>(chain->sizes[pick + 1].second) >= h)
            ++pick;
        d.texture = chain->levels[pick];
        d.width = chain->sizes[pick].first;
        d.height = chain->sizes[pick].second;
        d.unblended = unblended;
        return d;
    }
    const DrawnKey exact{sprite.id, std::max(1, static_cast<int>(std::lround(w))), std::max(1, static_cast<int>(std::lround(h))), tint};
    Wanted& wanted = wanted_[exact];
    // Counts frames in a row, not requests: many sprites of the same size and tint in one frame
    // count once, and a skipped frame starts again at 1.
    if (wanted.lastFrame != frame_) {
        wanted.frames = wanted.lastFrame + 1 == frame_ ? wanted.frames + 1 : 1;
        wanted.lastFrame = frame_;
    }
    // An exact copy that already exists for this version is used at once, without waiting for the
    // size to settle.
    if (auto it = drawn_.find(exact); wanted.frames >= kSettledFrames || (it != drawn_.end() && it->second.version == chain->version)) {
        d = copyOf(*chain, exact);
        d.tinted = true;
    } else if (drawnSize(w) > chain->sizes[0].first || drawnSize(h) > chain->sizes[0].second) {
        // Larger than the picture and not settled yet: the picture itself, stretched, until
        // the size holds (a large copy is not worth making for a frame or two).
        d.texture = chain->levels[0];
        d.width = chain->sizes[0].first;
        d.height = chain->sizes[0].second;
        return d;
    } else {
        // A size still changing: a copy made near it serves, so a growing spinner or a zooming
        // camera makes a new one only now and then.
        const std::uint32_t made = unblended ? tint : kWhite;
        // Falls back to the ladder size if no existing copy is near enough. For a width of 100, a
        // copy 95 or 105 wide serves and one of 110 does not; the height must fit too. Blended
        // copies are made white, so a fading or changing tint can share one, while unblended ones
        // carry their tint.
        DrawnKey near{sprite.id, drawnSize(w), drawnSize(h), made};
        // Keys are ordered by sprite id first and copies are at least 1 pixel a side, so this
        // start comes before all copies of the sprite and the walk ends at the next id.
        for (auto it = drawn_.lower_bound({sprite.id, 0, 0, 0}); it != drawn_.end() && it->first.id == sprite.id; ++it) {
            const DrawnKey& k = it->first;
            if (k.tint == made && it->second.version == chain->version && k.width >= w / kNearEnough &&
                k.width <= w * kNearEnough && k.height >= h / kNearEnough && k.height <= h * kNearEnough) {
                near = k;
                break;
            }
        }
        d = copyOf(*chain, near);
        // Also true for a blended copy when the requested tint is plain white, as nothing is left
        // to apply.
        d.tinted = made == tint;
    }
    d.unblended = unblended;
    return d;
}

// Picks the smallest level whose longer side still reaches drawnPixels: of 256, 128 and 64, a size
// of 100 takes 128. Anything larger than the picture gets the first level.
TextureCache::Pick TextureCache::sprite(const Sprite& sprite, float drawnPixels) {
    Chain* found = chainOf(sprite);
    if (!found) return {};
    const Chain& chain = *found;
    size_t pick = 0;
    for (size_t i = 1; i < chain.levels.size(); ++i) {
        const auto [w, h] = chain.sizes[i];
        if (static_cast<float>(std::max(w, h)) < drawnPixels) break;
        pick = i;
    }
    return {chain.levels[pick], chain.sizes[pick].first, chain.sizes[pick].second};
}

// Builds chains ahead of their first use, at most `budget` per call, and returns how many it
// built. prepared_ walks once through the bank's ids; after it reaches the end, calls look for
// outdated chains instead, until the bank grows.
int TextureCache::prepare(int budget) {
    const TextureBank& bank = textureBank();
    int made = 0;
    if (prepared_ >= bank.size()) {
        // A picture redrawn since (its version moved on) is made again, a few a frame.
        for (std::size_t i = 0; i < chains_.size(); ++i) {
            if (made >= budget) break;
            Chain& chain = chains_[i];
            const int id = static_cast<int>(i);
            // Chains with version 0 are passed over and left to chainOf, as are pictures that are
            // not ready or have not changed.
            if (chain.version == 0 || !bank.ready(id) || chain.version == bank.version(id)) continue;
            const Image* image = bank.image(id);
            if (!image || image->empty()) continue;
            build(chain, *image);
            chain.version = bank.version(id);
            ++made;
        }
        return made;
    }
    for (; prepared_ < bank.size() && made < budget; ++prepared_) {
        if (!bank.ready(prepared_)) break;  // still being drawn: looked at again next frame
        const Image* image = bank.image(prepared_);
        if (!image || image->empty()) continue;
        Chain& chain = chainSlot(prepared_);
        // chainOf may have built it already on demand; skipping it uses none of the budget.
        if (!chain.levels.empty() && chain.version == bank.version(prepared_)) continue;
        build(chain, *image);
        chain.version = bank.version(prepared_);
        ++made;
    }
    return made;
}

// Uploads an image once under the caller's key, at full size and without halved levels. While the
// entry lives the image's pixels are not read again, so changed pixels need another key.
TextureCache::Pick TextureCache::raw(std::uint64_t key, const Image& image) {
    if (image.empty()) return {};
    Raw& r = raws_[key];
    if (!r.texture) {
        r.texture = upload(image);
        r.width = image.width;
        r.height = image.height;
    }
    r.lastUsed = frame_;
    return {r.texture, r.width, r.height};
}

void TextureCache::endFrame() {
    // Advanced before the checks, so whatever was used in the frame just ended has an age of 1.
    ++frame_;
    // Keeps only sizes asked for in the frame just ended: when frame_ becomes 11, a last request
    // in frame 10 stays and one in frame 9 goes.
    std::erase_if(wanted_, [this](const auto& entry) { return entry.second.lastFrame + 1 < frame_; });
    std::erase_if(drawn_, [this](const auto& entry) {
        // A copy last used 120 frames ago stays and one of 121 goes. Its texture is destroyed here
        // because erasing the entry would not free it. The chains' levels are not aged at all.
        if (frame_ - entry.second.lastUsed <= kDrawnKeepFrames) return false;
        SDL_DestroyTexture(entry.second.drawn.texture);
        return true;
    });
    for (auto it = raws_.begin(); it != raws_.end();) {
        if (frame_ - it->second.lastUsed > kRawKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = raws_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace plat
