#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/internal/DrawLog.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/internal/TextRenderer.h"
#include "platform/render/internal/TextureCache.h"
#include "platform/render/internal/WorldIndex.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Ellipsis.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIClip.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIInputField.h"
#include "platform/ui/UIRawImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIText.h"

namespace plat {
namespace {

using Quad = Renderer::Quad;

constexpr Color kNoCameraBackground = Color::hex(0x1E2A3A);
constexpr float kTeleportDistance = 3.0f;  // a body that jumped this far is not smoothed
constexpr int kPicturesPreparedPerFrame = 8;
constexpr std::int64_t kSmoothingSweepFrames = 64;

// Clamped before scaling, so an out-of-range tint can't wrap around in 8 bits; 0.5 gives 127.5,
// which rounds to 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); }
SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }
Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// At this cutoff alpha is about half of one 8-bit step, so skipping the draw loses nothing that
// could be seen.
bool invisible(Color c) { return c.a <= 0.002f; }

/// Where draws go: the SDL renderer, the frame's counts, the log when one is kept, and the
/// output's size (what lies wholly outside it is not drawn).
struct Output {
    SDL_Renderer* sdl;
    RenderStats& stats;
    DrawLog* log;
    Vec2 size;
};

std::uint32_t packed(SDL_Color c) {
    return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
           static_cast<std::uint32_t>(c.b) << 8 | c.a;
}

bool turned(float degrees) { return std::abs(std::remainder(degrees, 360.0f)) > 0.01f; }

/// Whether a box (left, top, right, bottom) lies wholly outside the output.
bool outside(const Output& out, float x0, float y0, float x1, float y1) {
    return x1 <= 0 || y1 <= 0 || x0 >= out.size.x || y0 >= out.size.y;
}

/// Whether a quad, turned as it is, lies wholly outside the output.
bool outside(const Output& out, const Quad& q) {
    const float a = q.angle * kDegToRad, c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    const float ex = (q.size.x * c + q.size.y * s) / 2, ey = (q.size.x * s + q.size.y * c) / 2;
    return outside(out, q.centre.x - ex, q.centre.y - ey, q.centre.x + ex, q.centre.y + ey);
}

SDL_FRect rectOf(const Quad& q) { return {q.centre.x - q.size.x / 2, q.centre.y - q.size.y / 2, q.size.x, q.size.y}; }

SDL_RendererFlip flipOf(const Quad& q) {
    return static_cast<SDL_RendererFlip>((q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0));
}

void logTriangles(Output& out, SDL_Texture* t, const std::vector<SDL_Vertex>& v, DrawLog::Call call = {}) {
    if (!out.log) return;
    call.texture = t;
    call.firstVertex = static_cast<int>(out.log->vertices.size());
    call.vertexCount = static_cast<int>(v.size());
    out.log->vertices.insert(out.log->vertices.end(), v.begin(), v.end());
    out.log->calls.push_back(call);
}

// Counterclockwise where y points up: (1, 0) turned by 90 degrees becomes (0, 1). Callers working
// in pixels, where y runs down, subtract the y of the result.
Vec2 rotate(Vec2 v, float degrees) {
    const float a = degrees * kDegToRad, c = std::cos(a), s = std::sin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

/// The same quad moved by `offset` pixels along its own axes (x right, y up before turning).
Quad shifted(Quad q, Vec2 offset) {
    // With an angle of 90 an offset of (10, 0) turns into (0, 10), and the centre moves 10 pixels
    // up the screen, so its y falls by 10.
    const Vec2 r = rotate(offset, q.angle);
    q.centre = q.centre + Vec2{r.x, -r.y};
    return q;
}

void drawTexture(Output& out, SDL_Texture* t, const SDL_Rect* src, const Quad& q, Color c) {
    if (!t || invisible(c) || q.size.x <= 0 || q.size.y <= 0 || outside(out, q)) return;
    const SDL_Color s = toSdl(c);
    SDL_SetTextureColorMod(t, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(t, s.a);
    const SDL_FRect dst = rectOf(q);
    const SDL_RendererFlip flip = flipOf(q);
    if (turned(q.angle) || flip != SDL_FLIP_NONE) SDL_RenderCopyExF(out.sdl, t, src, &dst, -q.angle, nullptr, flip);
    else SDL_RenderCopyF(out.sdl, t, src, &dst);
    ++out.stats.drawCalls;
    if (out.log) {
        DrawLog::Call call;
        call.texture = t;
        call.wholeTexture = src == nullptr;
        if (src) call.source = *src;
        call.target = dst;
        call.angle = turned(q.angle) ? -q.angle : 0;
        call.flip = flip;
        call.color = s;
        out.log->calls.push_back(call);
    }
}

void drawPlain(Output& out, const Quad& q, Color c);

/// Draws a registered picture whole over `q` from its copy made at the drawn size: upright as
/// a copy (pixel for pixel when the size is one of the ladder's), turned or mirrored as two
/// triangles, which the renderer clips to the output.
void drawPicture(Output& out, TextureCache& cache, const Sprite& sprite, const Quad& q, Color c) {
    if (invisible(c) || q.size.x <= 0 || q.size.y <= 0 || outside(out, q)) return;
    const SDL_Color tint = toSdl(c);
    const TextureCache::Drawn d = cache.drawn(sprite, q.size.x, q.size.y, packed(tint));
    if (d.flat) {
        const auto part = [&](int shift) { return static_cast<float>((d.colour >> shift) & 0xFF) / 255.0f; };
        drawPlain(out, q, Color{part(24), part(16), part(8), part(0)} * c);
        return;
    }
    if (!d.texture) return;
    const SDL_Color mod = d.tinted ? SDL_Color{255, 255, 255, 255} : tint;
    SDL_SetTextureBlendMode(d.texture, d.unblended ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    DrawLog::Call call;
    call.picture = {d.picture, rectOf(q), -q.angle, flipOf(q), tint};
    if (!turned(q.angle) && call.picture.flip == SDL_FLIP_NONE) {
        SDL_SetTextureColorMod(d.texture, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(d.texture, mod.a);
        const int w = static_cast<int>(std::lround(q.size.x)), h = static_cast<int>(std::lround(q.size.y));
        SDL_FRect dst = rectOf(q);
        if (w == d.width && h == d.height) {
            const SDL_Rect at{static_cast<int>(std::lround(q.centre.x - w / 2.0f)),
                              static_cast<int>(std::lround(q.centre.y - h / 2.0f)), w, h};
            SDL_RenderCopy(out.sdl, d.texture, nullptr, &at);
            dst = {static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(w), static_cast<float>(h)};
        } else {
            SDL_RenderCopyF(out.sdl, d.texture, nullptr, &dst);
        }
        ++out.stats.drawCalls;
        if (out.log) {
            call.texture = d.texture;
            call.target = dst;
            call.color = mod;
            out.log->calls.push_back(call);
        }
        return;
    }
    SDL_SetTextureColorMod(d.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(d.texture, 255);
    std::vector<SDL_Vertex> v;
    v.reserve(6);
    for (Vec2 p : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{1, 1}, Vec2{0, 1}, Vec2{0, 0}}) {
        const Vec2 px = q.at(p);
        v.push_back({{px.x, px.y}, mod, {p.x, 1.0f - p.y}});
    }
    SDL_RenderGeometry(out.sdl, d.texture, v.data(), static_cast<int>(v.size()), nullptr, 0);
    ++out.stats.drawCalls;
    logTriangles(out, d.texture, v, call);
}

/// Draws a picture over an unrotated quad in nine pieces: the corners keep `border` picture
/// pixels (scaled by `scale` on screen), the edges stretch one way and the middle both ways.
void drawSliced(Output& out, const TextureCache::Pick& pick, const Image& full, float border, float scale,
                const Quad& q, Color c) {
    // The cached picture may differ in size from the full one, so the border is converted by `k`.
    // A picture 64 wide cached at 32, with a border of 12 and a scale of 2, gives `b` 6 texture
    // pixels and `d` 24 pixels on screen, the same as at full size.
    const float k = full.width > 0 ? static_cast<float>(pick.width) / static_cast<float>(full.width) : 1.0f;
    // Leave at least a row and a column of the picture's middle to stretch.
    const float b = std::min({border * k, pick.width / 2.0f - 1, pick.height / 2.0f - 1});
    // Corners take at most half the quad, so on a small one they shrink and meet instead of
    // overlapping.
    const float d = std::min({b / k * scale, q.size.x / 2, q.size.y / 2});
    const float sx[4] = {0, b, pick.width - b, static_cast<float>(pick.width)};
    const float sy[4] = {0, b, pick.height - b, static_cast<float>(pick.height)};
    const float left = q.centre.x - q.size.x / 2, top = q.centre.y - q.size.y / 2;
    // Whole pixels, so neighbouring pieces meet exactly.
    const float dx[4] = {std::round(left), std::round(left + d), std::round(left + q.size.x - d),
                         std::round(left + q.size.x)};
    const float dy[4] = {std::round(top), std::round(top + d), std::round(top + q.size.y - d),
                         std::round(top + q.size.y)};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const SDL_Rect src{static_cast<int>(sx[i]), static_cast<int>(sy[j]), static_cast<int>(sx[i + 1] - sx[i]),
                               static_cast<int>(sy[j + 1] - sy[j])};
            Quad piece;
            piece.size = {dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            piece.centre = {dx[i] + piece.size.x / 2, dy[j] + piece.size.y / 2};
            // With a border of 0 the corner and edge pieces have no source area, and only the
            // middle is drawn.
            if (src.w > 0 && src.h > 0) drawTexture(out, pick.texture, &src, piece, c);
        }
}

/// Triangles of the quad's unit square, textured (or plain when `t` is null), `uv` picking the
/// part of the texture the whole square shows.
void drawTriangles(Output& out, SDL_Texture* t, const std::vector<UvTriangle>& tris, const Quad& q, Color c,
                   UvRect uv = {}) {
    if (tris.empty() || invisible(c) || outside(out, q)) return;
    std::vector<SDL_Vertex> v;
    v.reserve(tris.size() * 3);
    const SDL_Color col = toSdl(c);
    for (const UvTriangle& tri : tris) {
        for (Vec2 p : tri) {
            const Vec2 px = q.at(p);
            v.push_back({{px.x, px.y}, col, {uv.x + p.x * uv.w, 1.0f - (uv.y + p.y * uv.h)}});
        }
    }
    if (t) {
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    }
    SDL_RenderGeometry(out.sdl, t, v.data(), static_cast<int>(v.size()), nullptr, 0);
    ++out.stats.drawCalls;
    logTriangles(out, t, v);
}

/// A plain rectangle; an upright one is a fill (an opaque one unblended).
void drawPlain(Output& out, const Quad& q, Color c) {
    if (turned(q.angle) || invisible(c)) {
        drawTriangles(out, nullptr, fillTriangles(FillMethod::None, 1), q, c);
        return;
    }
    if (q.size.x <= 0 || q.size.y <= 0 || outside(out, q)) return;
    const SDL_Color s = toSdl(c);
    const SDL_FRect r = rectOf(q);
    SDL_SetRenderDrawBlendMode(out.sdl, s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(out.sdl, s.r, s.g, s.b, s.a);
    SDL_RenderFillRectF(out.sdl, &r);
    SDL_SetRenderDrawBlendMode(out.sdl, SDL_BLENDMODE_BLEND);
    ++out.stats.drawCalls;
    if (out.log) {
        DrawLog::Call call;
        call.fill = true;
        call.target = r;
        call.color = s;
        out.log->calls.push_back(call);
    }
}

/// The quad of a UI rectangle on the output.
Quad uiQuad(const UIRect& rect, const CanvasFit& fit) {
    const SceneObject& o = rect.object();
    const Vec3 s = o.lossyScale();
    Quad q;
    q.centre = fit.toWindow(rect.canvasCentre());
    // Mirroring is split off from the size: a scale of -2 doubles the width and sets flipX, since
    // drawTexture skips a negative size.
    q.size = {rect.size.x * std::abs(s.x) * fit.scale, rect.size.y * std::abs(s.y) * fit.scale};
    q.angle = o.rotationZ();
    q.flipX = s.x < 0;
    q.flipY = s.y < 0;
    return q;
}

/// The quad of something drawn centred on an object without a rectangle.
Quad pointQuad(const SceneObject& o, const CanvasFit& fit) {
    // Only the centre and angle are set; the text code gives each piece a size of its own.
    Quad q;
    q.centre = fit.toWindow(o.position().xy());
    q.angle = o.rotationZ();
    return q;
}

bool onScreen(Vec2 centre, float radius, Vec2 output) {
    // Tests the square around the circle, so something just past a corner of the view may still
    // pass.
    return centre.x + radius >= 0 && centre.y + radius >= 0 && centre.x - radius <= output.x &&
           centre.y - radius <= output.y;
}

TextBlockAlign blockAlign(TextAlign a) {
    switch (a) {
        case TextAlign::Left: return TextBlockAlign::Left;
        case TextAlign::Right: return TextBlockAlign::Right;
        case TextAlign::Center: break;
    }
    // Placed after the switch, so that a value outside the enum is centred as well.
    return TextBlockAlign::Center;
}

/// Draws one text texture, or a run of glyphs, centred on `q` and turned with it.
void drawTextPiece(Output& r, TextRenderer& text, const TextRequest& req, const Quad& q, Color color, float scale) {
    if (const TextRenderer::Run* run = text.digits(req)) {
        for (const TextRenderer::Run::Piece& p : run->pieces) {
            // In a run 30 wide, a piece at x 0 that is 10 wide has its middle at 5, which is 10
            // left of the run's, so at scale 2 it shifts by -20. shifted() turns that offset with
            // the quad, which keeps the pieces of a rotated run in line.
            const Vec2 offset{(static_cast<float>(p.x) + p.width / 2.0f - run->width / 2.0f) * scale, 0};
            Quad pq = shifted(q, offset);
            pq.size = {static_cast<float>(p.width) * scale, static_cast<float>(p.height) * scale};
            drawTexture(r, p.texture, nullptr, pq, color);
        }
    } else if (const auto* t = text.get(req)) {
        Quad tq = q;
        tq.size = {static_cast<float>(t->width) * scale, static_cast<float>(t->height) * scale};
        drawTexture(r, t->texture, nullptr, tq, color);
    }
}

/// Draws a text (and its rim beneath) centred on `q` turned with it, `scale` times its size.
void drawTextBlock(Output& r, TextRenderer& text, TextRequest req, const Quad& q, Color color, Color rimColor,
                   float scale = 1) {
    // The rim goes first so that the plain letters cover its inner part. `req` is a copy, so
    // clearing its outline below doesn't reach the caller.
    if (req.outline > 0 && !invisible(rimColor)) drawTextPiece(r, text, req, q, rimColor, scale);
    req.outline = 0;
    drawTextPiece(r, text, req, q, color, scale);
}

/// The width in pixels a text is drawn at (0 when nothing can be drawn).
int textWidth(TextRenderer& text, const TextRequest& req) {
    // Must ask in the same order as drawTextPiece, digits before get, or texts would be aligned by
    // a width other than the one drawn.
    if (const TextRenderer::Run* run = text.digits(req)) return run->width;
    const auto* t = text.get(req);
    return t ? t->width : 0;
}

/// The size a world label of `pixels` is rasterised at: the next size of a ladder whose steps
/// grow by a quarter (4, 5, 6, 8, 10, 12, 15, 19, 24, 30, ...), so a label is drawn at most a
/// fifth smaller than it was made and a growing spinner's name is made anew only now and then.
int labelPixels(float pixels) {
    // A wanted size of 14 climbs through 4, 5, 6, 8, 10 and 13 and stops at 16. Anything below 4
    // is made at 4, and `step + 1` guarantees that each turn of the loop gets further.
    const int px = std::max(4, static_cast<int>(std::lround(pixels)));
    int step = 4;
    while (step < px) step = std::max(step + 1, static_cast<int>(std::lround(step * 1.25f)));
    return step;
}

}  // namespace

Vec2 Renderer::Quad::at(Vec2 uv) const {
    // (0.5, 0.5) is the centre and (1, 1) the upper right corner before any flip or turn. A flip
    // mirrors the positions themselves, so textured triangles come out mirrored without a flip
    // flag for SDL.
    const Vec2 local{(uv.x - 0.5f) * size.x * (flipX ? -1.0f : 1.0f), (uv.y - 0.5f) * size.y * (flipY ? -1.0f : 1.0f)};
    const Vec2 r = rotate(local, angle);
    return {centre.x + r.x, centre.y - r.y};
}

// Both helpers get the address of stats_, so drawFrame resets the counts in place and what they
// add lands in the same frame's figures.
Renderer::Renderer(SDL_Renderer* renderer)
    : sdl_(renderer),
      textures_(std::make_unique<TextureCache>(renderer, &stats_)),
      text_(std::make_unique<TextRenderer>(renderer, &stats_)) {}

// Defined here, where TextureCache and TextRenderer are complete types, as deleting them through a
// unique_ptr requires.
Renderer::~Renderer() = default;

void Renderer::drawFrame(Engine& engine, Vec2 outputSize, bool interpolate) {
    drawFramePicture(engine, outputSize, interpolate);
    prepareAhead();
}

void Renderer::drawFramePicture(Engine& engine, Vec2 outputSize, bool interpolate) {
    stats_ = {};
    output_ = outputSize;
    if (log_) log_->clear();
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    const Camera* camera = Camera::main(engine);
    SDL_Color bg = toSdl(camera ? camera->background : kNoCameraBackground);
    bg.a = 255;
    if (log_) log_->clearColor = bg;
    SDL_SetRenderDrawColor(sdl_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(sdl_);
    updateSmoothing(engine, interpolate);
    if (camera) drawWorld(engine, *camera, outputSize);
    drawCanvases(engine, CanvasFit::forWindow(outputSize));
    text_->endFrame();
    textures_->endFrame();
}

void Renderer::prepareAhead() {
    // A few pictures a frame, made before they are needed: a frame of a running game then
    // draws from textures that already exist.
    textures_->prepare(kPicturesPreparedPerFrame);
}

// --- smoothing of bodies -----------------------------------------------------------------

void Renderer::updateSmoothing(Engine& engine, bool interpolate) {
    ++frame_;
    interpolating_ = interpolate;  // else nothing is seen this frame: every body starts afresh next time
    step_ = engine.clock().stepCount;
    alpha_ = clamp01(engine.physicsAlpha());
    // Now and then, the bodies no longer seen are let go.
    if (frame_ % kSmoothingSweepFrames == 0)
        std::erase_if(smoothing_, [this](const auto& entry) { return entry.second.seen < frame_ - 1; });
}

Vec2 Renderer::smoothingOffset(const SceneObject& object) {
    // Only bodies whose drawables may be on screen are followed, from the frame they come near
    // it: farther than a jump, smoothing cannot bring them on screen.
    if (!interpolating_) return {};
    for (const SceneObject* o = &object; o; o = o->parent())
        for (const CircleCollider* c : o->colliders())
            if (c->kind() == BodyKind::Dynamic && c->isActiveAndEnabled()) {
                if (const Smoothing& s = smoothingOf(*c); s.offsetFrame == frame_) return s.offset;
                break;
            }
    return {};
}

const Renderer::Smoothing& Renderer::smoothingOf(const CircleCollider& body) {
    const SceneObject& o = body.object();
    Smoothing& s = smoothing_[o.id()];
    if (s.seen == frame_) return s;
    const Vec2 now = body.bodyPosition();
    // A body not seen in the frame before starts afresh.
    if (s.seen != frame_ - 1) s = Smoothing{now, now, step_};
    if (s.step != step_) {
        s.previous = step_ - s.step == 1 ? s.current : now;
        s.current = now;
        s.step = step_;
    }
    s.seen = frame_;
    // Moved by game code since the step, or a jump: drawn where it is.
    if ((o.position().xy() - s.current).length() > 1e-4f || (s.current - s.previous).length() > kTeleportDistance) return s;
    const Vec2 drawn{lerpf(s.previous.x, s.current.x, alpha_), lerpf(s.previous.y, s.current.y, alpha_)};
    s.offset = drawn - s.current;
    s.offsetFrame = frame_;
    return s;
}

// --- world ------------------------------------------------------------------------------

bool Renderer::keepWorldItem(Component& c, const Camera& camera, Vec2 output, float ppu) {
    const SceneObject& o = c.object();
    const DrawKind kind = c.drawKind();
    WorldItem item;
    item.component = &c;
    item.z = o.position().z;
    if (kind == DrawKind::Particles) {
        item.order = static_cast<ParticleEffect&>(c).sortingOrder;
        worldItems_.push_back(item);
        return true;
    }
    // Everything but particles is placed now and left out when it falls off the screen, so
    // what a frame sorts and draws grows with what is on screen, not with the arena.
    const Vec3 scale = o.lossyScale();
    Quad& q = item.quad;
    const Vec2 at = camera.worldToView(o.position().xy(), output);
    float reach = 0;
    if (kind == DrawKind::Sprite) {
        const auto& sprite = static_cast<SpriteRenderer&>(c);
        item.order = sprite.sortingOrder;
        q.size = {sprite.size().x * std::abs(scale.x) * ppu, sprite.size().y * std::abs(scale.y) * ppu};
        q.flipX = (scale.x < 0) != sprite.flipX;
        q.flipY = scale.y < 0;
        reach = WorldIndex::spriteReach(q.size);
    } else {
        const auto& label = static_cast<TextLabel&>(c);
        item.order = label.sortingOrder;
        item.pixels = label.height() * std::abs(scale.y) * ppu;
        const float px = std::round(item.pixels);
        if (label.text().empty() || px < 4) return false;
        reach = WorldIndex::labelReach(px, label.text().size());
    }
    // Far off the screen, smoothing cannot bring it on (it shifts a body less than a jump).
    if (!onScreen(at, reach + kTeleportDistance * ppu, output)) return false;
    q.centre = interpolating_ ? camera.worldToView(o.position().xy() + smoothingOffset(o), output) : at;
    q.angle = o.rotationZ();
    if (!onScreen(q.centre, reach, output)) return false;
    worldItems_.push_back(item);
    return true;
}

void Renderer::collectWorld(SceneObject& o, const Camera& camera, Vec2 output, float ppu) {
    for (const auto& c : o.components()) {
        if (!drawsInWorld(c->drawKind())) continue;
        if (!c->enabled() || c->isDestroyed()) continue;  // the object is shown: the walk only enters those
        if (!keepWorldItem(*c, camera, output, ppu)) continue;
        // Kept in the walk's order, which is hierarchy order.
        WorldItem& item = worldItems_.back();
        item.path = static_cast<std::uint32_t>(paths_.size());
        item.depth = 1;
        paths_.push_back(static_cast<std::uint32_t>(worldItems_.size()));
    }
    for (SceneObject* child : o.children())
        if (child->activeSelf() && !child->isDestroyed()) collectWorld(*child, camera, output, ppu);
}

void Renderer::findWorld(Engine& engine, const Camera& camera, Vec2 output, float ppu) {
    WorldIndex& index = engine.worldIndex();
    index.refresh();
    // The view in the world (with a little to spare for rounding); what hangs off a body is
    // looked for as far around it as smoothing may shift it.
    const Vec2 topLeft = camera.viewToWorld({0, 0}, output), bottomRight = camera.viewToWorld(output, output);
    const float spare = 0.5f;
    candidates_.clear();
    index.query({{topLeft.x - spare, bottomRight.y - spare}, {bottomRight.x + spare, topLeft.y + spare}},
                kTeleportDistance, candidates_);
    for (Component* c : candidates_) {
        if (!keepWorldItem(*c, camera, output, ppu)) continue;
        // Its place in hierarchy order: the sibling indices from its root down, then its own
        // place among its object's components.
        WorldItem& item = worldItems_.back();
        const SceneObject& o = c->object();
        item.path = static_cast<std::uint32_t>(paths_.size());
        for (const SceneObject* at = &o; at; at = at->parent()) paths_.push_back(static_cast<std::uint32_t>(at->siblingIndex()));
        std::reverse(paths_.begin() + item.path, paths_.end());
        item.depth = static_cast<std::uint32_t>(paths_.size()) - item.path;
        const auto& list = o.components();
        item.slot = static_cast<std::uint32_t>(
            std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }) - list.begin());
    }
}

void Renderer::drawWorld(Engine& engine, const Camera& camera, Vec2 output) {
    const float ppu = camera.pixelsPerUnit(output);
    worldItems_.clear();
    paths_.clear();
    if (fullWalk_) {
        for (SceneObject* root : engine.roots())
            if (root->activeSelf()) collectWorld(*root, camera, output, ppu);
    } else {
        findWorld(engine, camera, output, ppu);
    }
    std::sort(worldItems_.begin(), worldItems_.end(), [this](const WorldItem& a, const WorldItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther from the camera first
        // Then hierarchy order: an object before what lies under it, a component before the next.
        const std::uint32_t *pa = paths_.data() + a.path, *ea = pa + a.depth;
        const std::uint32_t *pb = paths_.data() + b.path, *eb = pb + b.depth;
        const auto [at, bt] = std::mismatch(pa, ea, pb, eb);
        if (at == ea && bt == eb) return a.slot < b.slot;  // the same object
        if (at == ea || bt == eb) return at == ea;          // an ancestor first
        return *at < *bt;
    });

    Output out{sdl_, stats_, log_, output_};
    for (const WorldItem& item : worldItems_) {
        switch (item.component->drawKind()) {
            case DrawKind::Sprite: {
                const auto* s = static_cast<SpriteRenderer*>(item.component);
                drawPicture(out, *textures_, s->sprite, item.quad, s->tint());
                break;
            }
            case DrawKind::Label: {
                const auto* t = static_cast<TextLabel*>(item.component);
                // Labels grow and shrink with their spinners: they are rasterised at a size of
                // a ladder and drawn scaled to the size wanted, so a size that drifts does not
                // make a new texture every frame.
                const int px = labelPixels(item.pixels);
                const float shrink = item.pixels / static_cast<float>(px);
                TextRequest req{t->text(), px, t->bold, t->outline ? std::max(1, px / 12) : 0, 0, TextBlockAlign::Center};
                drawTextBlock(out, *text_, req, item.quad, t->tint(), t->outlineColor, shrink);
                break;
            }
            case DrawKind::Particles: {
                const auto* p = static_cast<ParticleEffect*>(item.component);
                for (const ParticleEffect::Particle& part : p->particles()) {
                    const float life = part.lifetime > 0 ? clamp01(part.age / part.lifetime) : 1.0f;
                    const float size = part.size * lerpf(1.0f, p->endSize, life) * ppu;
                    Quad pq;
                    pq.centre = camera.worldToView(part.position, output);
                    pq.size = {size, size};
                    pq.angle = part.rotation;
                    Color c = part.color;
                    c.a *= 1.0f - life * life;
                    if (!onScreen(pq.centre, size, output)) continue;
                    if (const Image* picture = Sprites::image(p->sprite); picture && !picture->empty())
                        drawPicture(out, *textures_, p->sprite, pq, c);
                    else drawPlain(out, pq, c);
                }
                break;
            }
            default: break;
        }
    }
}

// --- user interface -------------------------------------------------------------------------

void Renderer::drawCanvases(Engine& engine, const CanvasFit& fit) {
    const double clock = engine.clock().unscaledTime;
    bool clipping = false;
    for (Canvas* canvas : Canvas::inDrawOrder(engine)) {
        uiPath_.clear();
        canvas->forEachShown([&](SceneObject& o) {
            // Inside a clipping area (a page's viewport) only what lies in it is drawn. Whether
            // an ancestor clips is known from the objects on the walk's path down to this one
            // (it goes depth first, so the parent is on it), asking each object once.
            while (!uiPath_.empty() && uiPath_.back().object != o.parent()) uiPath_.pop_back();
            const bool clipped = uiPath_.empty() ? UIClip::clippedByAncestor(o) : uiPath_.back().clipsBelow;
            const auto* clip = o.get<UIClip>();
            uiPath_.push_back({&o, clipped || (clip && clip->enabled())});
            if (clipped) {
                const CanvasBox area = UIClip::visibleArea(o, fit);
                if (area.min.x >= area.max.x || area.min.y >= area.max.y) return;
                const Vec2 topLeft = fit.toWindow({area.min.x, area.max.y});
                const Vec2 bottomRight = fit.toWindow({area.max.x, area.min.y});
                const SDL_Rect r{static_cast<int>(std::floor(topLeft.x)), static_cast<int>(std::floor(topLeft.y)),
                                 static_cast<int>(std::ceil(bottomRight.x - topLeft.x)),
                                 static_cast<int>(std::ceil(bottomRight.y - topLeft.y))};
                SDL_RenderSetClipRect(sdl_, &r);
            } else if (clipping) {
                SDL_RenderSetClipRect(sdl_, nullptr);
            }
            clipping = clipped;
            drawUiObject(o, fit, clock);
        });
    }
    if (clipping) SDL_RenderSetClipRect(sdl_, nullptr);
}

void Renderer::drawUiObject(SceneObject& o, const CanvasFit& fit, double clock) {
    Output out{sdl_, stats_, log_, output_};
    const UIRect* rect = o.get<UIRect>();
    const Quad base = rect ? uiQuad(*rect, fit) : pointQuad(o, fit);
    const float textScale = std::abs(o.lossyScale().y) * fit.scale;
    for (const auto& c : o.components()) {
        const DrawKind kind = c->drawKind();
        if (kind == DrawKind::None || !c->isActiveAndEnabled()) continue;
        if (kind == DrawKind::Image) {
            auto* img = static_cast<UIImage*>(c.get());
            if (!rect) continue;
            Quad q = base;
            Color tint = img->tint();
            if (const auto* button = o.get<UIButton>(); button && button->isActiveAndEnabled()) {
                tint = tint * button->stateTint();
                q.size = q.size * button->stateScale();
            }
            const Image* picture = Sprites::image(img->sprite);
            if (img->preserveAspect && picture && !picture->empty() && q.size.y > 0) {
                const float want = static_cast<float>(picture->width) / static_cast<float>(picture->height);
                if (q.size.x / q.size.y > want) q.size.x = q.size.y * want;
                else q.size.y = q.size.x / want;
            }
            const TextureCache::Pick pick = textures_->sprite(img->sprite, std::max(q.size.x, q.size.y));
            const bool whole = img->fillMethod == FillMethod::None || img->fillAmount >= 1.0f;
            if (pick.texture && whole && img->slice > 0 && picture && std::abs(q.angle) < 0.01f)
                drawSliced(out, pick, *picture, img->slice, fit.scale, q, tint);
            else if (pick.texture && whole) drawPicture(out, *textures_, img->sprite, q, tint);
            else if (whole) drawPlain(out, q, tint);
            else drawTriangles(out, pick.texture, fillTriangles(img->fillMethod, img->fillAmount), q, tint);
        } else if (kind == DrawKind::RawImage) {
            auto* raw = static_cast<UIRawImage*>(c.get());
            if (!rect) continue;
            const TextureCache::Pick pick = raw->image() ? textures_->raw(raw->imageKey(), *raw->image())
                                                         : textures_->sprite(raw->sprite, 1e9f);
            if (pick.texture)
                drawTriangles(out, pick.texture, fillTriangles(FillMethod::None, 1), base, raw->tint(), raw->uvRect);
        } else if (kind == DrawKind::Text) {
            auto* text = static_cast<UIText*>(c.get());
            const int px = static_cast<int>(std::lround(text->fontSize * textScale));
            const int wrap = rect && text->wrap && !text->ellipsis ? static_cast<int>(base.size.x) : 0;
            TextRequest req{text->text, px, text->bold, 0, std::max(0, wrap), blockAlign(text->alignment)};
            if (rect && text->ellipsis)
                req.text = fitWithEllipsis(text->text, base.size.x, [&](const std::string& s) {
                    TextRequest probe = req;
                    probe.text = s;
                    return static_cast<float>(textWidth(*text_, probe));
                });
            const int width = textWidth(*text_, req);
            if (width <= 0) continue;
            float dx = 0;
            if (text->alignment == TextAlign::Left) dx = -base.size.x / 2 + width / 2.0f;
            if (text->alignment == TextAlign::Right) dx = base.size.x / 2 - width / 2.0f;
            const Quad at = shifted(base, {dx, 0});
            if (text->shadow)
                drawTextBlock(out, *text_, req, shifted(at, text->shadowOffset * textScale), text->shadowColor, {});
            req.outline = text->outline ? std::max(1, static_cast<int>(std::lround(text->outlineWidth * textScale))) : 0;
            drawTextBlock(out, *text_, req, at, text->tint(), text->outlineColor);
        } else if (kind == DrawKind::InputField) {
            auto* field = static_cast<UIInputField*>(c.get());
            if (!rect) continue;
            const bool empty = field->text().empty();
            const int px = static_cast<int>(std::lround(field->fontSize * textScale));
            const float pad = 14 * textScale;
            Color color = field->tint();
            if (empty) color.a *= 0.45f;
            TextRequest req{empty ? field->placeholder : field->text(), px, false, 0, 0, TextBlockAlign::Left};
            float textWidth = 0;
            if (const auto* t = text_->get(req)) {
                textWidth = empty ? 0 : static_cast<float>(t->width);
                drawTextBlock(out, *text_, req, shifted(base, {-base.size.x / 2 + pad + t->width / 2.0f, 0}), color, {});
            }
            if (field->isFocused() && std::fmod(clock, 1.0) < 0.55) {
                Quad caret = shifted(base, {-base.size.x / 2 + pad + textWidth + 2 * textScale, 0});
                caret.size = {std::max(1.5f, 2.5f * textScale), static_cast<float>(px) * 1.1f};
                drawPlain(out, caret, field->tint());
            }
        } else if (kind == DrawKind::ScrollBar) {
            auto* bar = static_cast<UIScrollBar*>(c.get());
            if (!rect) continue;
            drawPlain(out, base, bar->trackColor);
            const Vec2 span = bar->handleSpan();
            const float mid = (span.x + span.y) / 2, len = span.y - span.x;
            Quad handle = base;
            handle.centre = base.at(bar->vertical ? Vec2{0.5f, mid} : Vec2{mid, 0.5f});
            handle.size = bar->vertical ? Vec2{base.size.x, base.size.y * len} : Vec2{base.size.x * len, base.size.y};
            drawPlain(out, handle, bar->tint());
        }
    }
}

}  // namespace plat
