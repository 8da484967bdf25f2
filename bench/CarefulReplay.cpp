/*
 * Redraws a logged frame, sending each call down the route that suits it. prepare() advances the
 * frame count, builds a texture for each picture on the target at its drawn size, flip and tint,
 * and drops those no longer used. draw() then walks the log in order and picks a fill, a prepared
 * texture, the logged texture or triangles for each call. Both share the texture map and the same
 * off-target test, so prepare() has to see a log before draw() does: a picture that needs a
 * prepared texture and has none is left out.
 */
#include "CarefulReplay.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/render/internal/TextureCache.h"

namespace {

constexpr std::int64_t kKeepFrames = 2;  // a texture no frame drew for this long is let go

// Red goes in the top byte and alpha in the lowest, so {255, 128, 0, 255} becomes 0xFF8000FF.
// fill() unpacks flat colours by the same layout.
std::uint32_t packed(SDL_Color c) {
    return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
           static_cast<std::uint32_t>(c.b) << 8 | c.a;
}

// The remainder folds whole turns away, so 360 counts as upright and so does 359.995 (it becomes
// -0.005), while 180 counts as turned.
bool turned(double angle) { return std::abs(std::remainder(angle, 360.0)) > 0.01; }

/// The box a copy covers once turned about its centre.
SDL_FRect coveredBox(const SDL_FRect& r, double angle) {
    // ex and ey are half the width and height of the upright box around the turned one: 100 by 50
    // turned by 90 degrees gives 25 and 50, a box 50 wide and 100 tall about the same centre.
    const double a = angle * M_PI / 180.0, c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    const float ex = static_cast<float>((r.w * c + r.h * s) / 2), ey = static_cast<float>((r.w * s + r.h * c) / 2);
    return {r.x + r.w / 2 - ex, r.y + r.h / 2 - ey, 2 * ex, 2 * ey};
}

/// A picture at its drawn size, mirrored as drawn, its tint multiplied in.
plat::Image drawnPicture(const plat::Image& picture, int w, int h, SDL_RendererFlip flip, SDL_Color tint) {
    // Resizing comes first, so the loop below mirrors and tints exactly the w by h pixels that
    // will be drawn.
    plat::Image img = plat::resizeImage(picture, w, h);
    plat::Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Mirroring reads from the opposite side: in a picture 4 wide, output column 0 takes
            // column 3.
            const int sx = (flip & SDL_FLIP_HORIZONTAL) ? w - 1 - x : x, sy = (flip & SDL_FLIP_VERTICAL) ? h - 1 - y : y;
            const std::uint8_t* s = img.pixel(sx, sy);
            std::uint8_t* d = out.pixel(x, y);
            // A tint of 255 leaves a channel as it is; others round down, so 200 tinted by 128
            // gives 100.
            d[0] = static_cast<std::uint8_t>(s[0] * tint.r / 255);
            d[1] = static_cast<std::uint8_t>(s[1] * tint.g / 255);
            d[2] = static_cast<std::uint8_t>(s[2] * tint.b / 255);
            d[3] = static_cast<std::uint8_t>(s[3] * tint.a / 255);
        }
    return out;
}

// Looks at each fourth byte, the alpha. made() asks this of the tinted picture, so a see-through
// tint makes a solid picture count as not opaque.
bool opaque(const plat::Image& img) {
    for (std::size_t i = 3; i < img.rgba.size(); i += 4)
        if (img.rgba[i] != 255) return false;
    return true;
}

}  // namespace

CarefulReplay::CarefulReplay(SDL_Renderer* renderer, int width, int height)
    : sdl_(renderer), width_(width), height_(height) {}

// The renderer has to outlive this object, because SDL frees a renderer's textures along with it.
CarefulReplay::~CarefulReplay() {
    for (auto& [key, m] : made_) SDL_DestroyTexture(m.texture);
}

// A box that merely touches an edge is off the target, as it covers no pixel there.
bool CarefulReplay::offTarget(const SDL_FRect& b) const {
    return b.x + b.w <= 0 || b.y + b.h <= 0 || b.x >= static_cast<float>(width_) || b.y >= static_cast<float>(height_);
}

// Finds a picture's texture, or builds it when make is true. The result is null for a missing or
// empty picture, for a size that rounds to 0, and for an unknown key when make is false, which is
// how draw() avoids building textures. The pointer stays good until prepare() erases that entry,
// since a map doesn't move its elements.
CarefulReplay::Made* CarefulReplay::made(const Picture& p, bool make) {
    const int w = static_cast<int>(std::lround(p.target.w)), h = static_cast<int>(std::lround(p.target.h));
    if (!p.image || p.image->empty() || w <= 0 || h <= 0) return nullptr;
    // The image is known by its address and its pixels aren't compared, so it has to stay
    // unchanged while its textures are kept.
    const Key key{p.image, w, h, static_cast<int>(p.flip), packed(p.tint)};
    auto it = made_.find(key);
    if (it == made_.end()) {
        if (!make) return nullptr;
        const plat::Image img = drawnPicture(*p.image, w, h, p.flip, p.tint);
        // This surface borrows img's pixels instead of copying them, so img has to live until the
        // conversion below has made its own copy.
        SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(img.rgba.data()), w, h, 32,
                                                                w * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* native = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rgba);
        Made m;
        m.texture = SDL_CreateTextureFromSurface(sdl_, native);
        SDL_FreeSurface(native);
        m.opaque = opaque(img);
        // At full alpha a blend gives the same pixels as a plain copy, so opaque textures skip the
        // blending.
        SDL_SetTextureBlendMode(m.texture, m.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        it = made_.emplace(key, m).first;
    }
    // Lookups from draw() renew the mark too, not just those from prepare().
    it->second.lastUsed = frame_;
    return &it->second;
}

void CarefulReplay::prepare(const plat::DrawLog& log) {
    ++frame_;
    for (const plat::DrawLog::Call& c : log.calls)
        if (c.picture.image && !offTarget(coveredBox(c.picture.target, c.picture.angle))) made(c.picture, true);
    // Runs after the loop above has marked this frame's textures, so none of them can go. One last
    // used in frame 5 survives the prepare() of frame 6 and is destroyed in that of frame 7.
    for (auto it = made_.begin(); it != made_.end();) {
        if (frame_ - it->second.lastUsed >= kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = made_.erase(it);
        } else {
            ++it;
        }
    }
}

void CarefulReplay::draw(const plat::DrawLog& log) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, log.clearColor.r, log.clearColor.g, log.clearColor.b, 255);
    SDL_RenderClear(sdl_);
    for (const plat::DrawLog::Call& c : log.calls) {
        // This asks whether the picture has a single colour, not what it is: a flat colour of
        // value 0 still takes this branch.
        if (c.picture.image && flat(c.picture.image)) {
            fill(c.picture);
        } else if (c.picture.image) {
            if (const Made* m = offTarget(coveredBox(c.picture.target, c.picture.angle)) ? nullptr : made(c.picture, false))
                picture(c.picture, *m);
        } else if (c.fill) {
            if (offTarget(c.target)) continue;
            SDL_SetRenderDrawBlendMode(sdl_, c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(sdl_, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(sdl_, &c.target);
        } else if (c.vertexCount > 0) {
            triangles(log, c);
        } else if (!offTarget(coveredBox(c.target, c.angle))) {
            copy(c);
        }
    }
}

// Remembers the answer for each image, including "not flat", so plat::flatColour runs once per
// image.
std::optional<std::uint32_t> CarefulReplay::flat(const plat::Image* image) {
    auto it = flat_.find(image);
    if (it == flat_.end()) it = flat_.emplace(image, plat::flatColour(*image)).first;
    return it->second;
}

// Call it only for a picture flat() gave a colour for. A turned one falls back to its prepared
// texture, because SDL's rectangle fill is always upright. The flip is ignored, since one colour
// looks the same mirrored.
void CarefulReplay::fill(const Picture& p) {
    // One colour all over (a shade): a fill of that colour, tinted; unblended when opaque.
    if (turned(p.angle) || offTarget(coveredBox(p.target, p.angle))) {
        if (const Made* m = offTarget(coveredBox(p.target, p.angle)) ? nullptr : made(p, false)) picture(p, *m);
        return;
    }
    const std::uint32_t k = *flat(p.image);
    const auto part = [&](int shift, std::uint8_t by) { return static_cast<Uint8>(((k >> shift) & 0xFF) * by / 255); };
    const SDL_Color c{part(24, p.tint.r), part(16, p.tint.g), part(8, p.tint.b), part(0, p.tint.a)};
    SDL_SetRenderDrawBlendMode(sdl_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(sdl_, &p.target);
}

// SDL keeps colour and alpha mods on a texture between draws, so both are set for each copy.
void CarefulReplay::copy(const plat::DrawLog::Call& c) {
    // A text or a piece of a panel: its own texture, as logged.
    SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(c.texture, c.color.a);
    if (turned(c.angle) || c.flip != SDL_FLIP_NONE)
        SDL_RenderCopyExF(sdl_, c.texture, c.wholeTexture ? nullptr : &c.source, &c.target, c.angle, nullptr, c.flip);
    else
        SDL_RenderCopyF(sdl_, c.texture, c.wholeTexture ? nullptr : &c.source, &c.target);
}

// Rounds the size just as made() does, so an upright copy is as large as its texture and isn't
// stretched.
void CarefulReplay::picture(const Picture& p, const Made& m) {
    const SDL_FRect& target = p.target;
    const int w = static_cast<int>(std::lround(target.w)), h = static_cast<int>(std::lround(target.h));
    if (!turned(p.angle)) {
        // Rounding keeps the centre, not the left edge: x 10.25 and width 20.5 give a width of 21
        // placed at 10.
        const SDL_Rect at{static_cast<int>(std::lround(target.x + target.w / 2 - w / 2.0f)),
                          static_cast<int>(std::lround(target.y + target.h / 2 - h / 2.0f)), w, h};
        SDL_RenderCopy(sdl_, m.texture, nullptr, &at);
        return;
    }
    // Turned: two triangles, which the renderer clips to the target.
    const double a = p.angle * M_PI / 180.0, cs = std::cos(a), sn = std::sin(a);
    const float cx = target.x + target.w / 2, cy = target.y + target.h / 2;
    const float corner[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const double x = corner[i][0] * target.w, y = corner[i][1] * target.h;
        // Turns the corner about the centre; with y pointing down, a positive angle goes
        // clockwise, as in SDL's own turned copy.
        v[i].position = {cx + static_cast<float>(x * cs - y * sn), cy + static_cast<float>(x * sn + y * cs)};
        // White leaves the texture's colours alone, as the tint is already in them.
        v[i].color = {255, 255, 255, 255};
        v[i].tex_coord = {corner[i][0] + 0.5f, corner[i][1] + 0.5f};
    }
    const int order[6] = {0, 1, 2, 2, 3, 0};
    SDL_RenderGeometry(sdl_, m.texture, v, 4, order, 6);
}

// Needs at least one vertex, which draw() checks. One pass finds the bounding box and whether all
// vertices share a colour and have no texture.
void CarefulReplay::triangles(const plat::DrawLog& log, const plat::DrawLog::Call& c) {
    const SDL_Vertex* v = log.vertices.data() + c.firstVertex;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    bool plain = c.texture == nullptr;
    for (int i = 0; i < c.vertexCount; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
        const SDL_Color& k = v[i].color;
        plain = plain && k.r == v[0].color.r && k.g == v[0].color.g && k.b == v[0].color.b && k.a == v[0].color.a;
    }
    if (offTarget({x0, y0, x1 - x0, y1 - y0})) return;
    // One plain rectangle (two triangles of four corners, upright): a fill, unblended when opaque.
    bool upright = plain && c.vertexCount == 6;
    // Exact comparison works here because the box's edges were copied from these same vertices.
    for (int i = 0; upright && i < 6; ++i)
        upright = (v[i].position.x == x0 || v[i].position.x == x1) && (v[i].position.y == y0 || v[i].position.y == y1);
    if (upright) {
        const SDL_Color k = v[0].color;
        SDL_SetRenderDrawBlendMode(sdl_, k.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl_, k.r, k.g, k.b, k.a);
        const SDL_FRect r{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderFillRectF(sdl_, &r);
        return;
    }
    if (c.texture) {
        SDL_SetTextureColorMod(c.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(c.texture, 255);
    }
    // Without an index list, each run of three vertices is one triangle.
    SDL_RenderGeometry(sdl_, c.texture, v, c.vertexCount, nullptr, 0);
}
