#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/physics/CircleCollider.h"
#include "platform/core/Engine.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/UIButton.h"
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

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); }
SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }
Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
bool invisible(Color c) { return c.a <= 0.002f; }

Vec2 rotate(Vec2 v, float degrees) {
    const float a = degrees * kDegToRad, c = std::cos(a), s = std::sin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

/// The same quad moved by `offset` pixels along its own axes (x right, y up before turning).
Quad shifted(Quad q, Vec2 offset) {
    const Vec2 r = rotate(offset, q.angle);
    q.centre = q.centre + Vec2{r.x, -r.y};
    return q;
}

void drawTexture(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const Quad& q, Color c) {
    if (!t || invisible(c) || q.size.x <= 0 || q.size.y <= 0) return;
    const SDL_Color s = toSdl(c);
    SDL_SetTextureColorMod(t, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(t, s.a);
    const SDL_FRect dst{q.centre.x - q.size.x / 2, q.centre.y - q.size.y / 2, q.size.x, q.size.y};
    const int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(r, t, src, &dst, -q.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

/// Draws a picture over an unrotated quad in nine pieces: the corners keep `border` picture
/// pixels (scaled by `scale` on screen), the edges stretch one way and the middle both ways.
void drawSliced(SDL_Renderer* r, const TextureCache::Pick& pick, const Image& full, float border, float scale,
                const Quad& q, Color c) {
    const float k = full.width > 0 ? static_cast<float>(pick.width) / static_cast<float>(full.width) : 1.0f;
    // Leave at least a row and a column of the picture's middle to stretch.
    const float b = std::min({border * k, pick.width / 2.0f - 1, pick.height / 2.0f - 1});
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
            if (src.w > 0 && src.h > 0) drawTexture(r, pick.texture, &src, piece, c);
        }
}

/// Triangles of the quad's unit square, textured (or plain when `t` is null), `uv` picking the
/// part of the texture the whole square shows.
void drawTriangles(SDL_Renderer* r, SDL_Texture* t, const std::vector<UvTriangle>& tris, const Quad& q, Color c,
                   UvRect uv = {}) {
    if (tris.empty() || invisible(c)) return;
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
    SDL_RenderGeometry(r, t, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void drawPlain(SDL_Renderer* r, const Quad& q, Color c) { drawTriangles(r, nullptr, fillTriangles(FillMethod::None, 1), q, c); }

/// The quad of a UI rectangle on the output.
Quad uiQuad(const UIRect& rect, const CanvasFit& fit) {
    const SceneObject& o = rect.object();
    const Vec3 s = o.lossyScale();
    Quad q;
    q.centre = fit.toWindow(rect.canvasCentre());
    q.size = {rect.size.x * std::abs(s.x) * fit.scale, rect.size.y * std::abs(s.y) * fit.scale};
    q.angle = o.rotationZ();
    q.flipX = s.x < 0;
    q.flipY = s.y < 0;
    return q;
}

/// The quad of something drawn centred on an object without a rectangle.
Quad pointQuad(const SceneObject& o, const CanvasFit& fit) {
    Quad q;
    q.centre = fit.toWindow(o.position().xy());
    q.angle = o.rotationZ();
    return q;
}

bool onScreen(Vec2 centre, float radius, Vec2 output) {
    return centre.x + radius >= 0 && centre.y + radius >= 0 && centre.x - radius <= output.x &&
           centre.y - radius <= output.y;
}

TextBlockAlign blockAlign(TextAlign a) {
    switch (a) {
        case TextAlign::Left: return TextBlockAlign::Left;
        case TextAlign::Right: return TextBlockAlign::Right;
        case TextAlign::Center: break;
    }
    return TextBlockAlign::Center;
}

/// Draws a text texture (and its rim beneath) centred on `q` turned with it.
void drawTextBlock(SDL_Renderer* r, TextRenderer& text, TextRequest req, const Quad& q, Color color, Color rimColor) {
    if (req.outline > 0 && !invisible(rimColor)) {
        if (const auto* rim = text.get(req)) {
            Quad rq = q;
            rq.size = {static_cast<float>(rim->width), static_cast<float>(rim->height)};
            drawTexture(r, rim->texture, nullptr, rq, rimColor);
        }
    }
    req.outline = 0;
    if (const auto* t = text.get(req)) {
        Quad tq = q;
        tq.size = {static_cast<float>(t->width), static_cast<float>(t->height)};
        drawTexture(r, t->texture, nullptr, tq, color);
    }
}

}  // namespace

Vec2 Renderer::Quad::at(Vec2 uv) const {
    const Vec2 local{(uv.x - 0.5f) * size.x * (flipX ? -1.0f : 1.0f), (uv.y - 0.5f) * size.y * (flipY ? -1.0f : 1.0f)};
    const Vec2 r = rotate(local, angle);
    return {centre.x + r.x, centre.y - r.y};
}

Renderer::Renderer(SDL_Renderer* renderer)
    : sdl_(renderer), textures_(std::make_unique<TextureCache>(renderer)), text_(std::make_unique<TextRenderer>(renderer)) {}

Renderer::~Renderer() = default;

void Renderer::drawFrame(Engine& engine, Vec2 outputSize, bool interpolate) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    const Camera* camera = Camera::main(engine);
    const SDL_Color bg = toSdl(camera ? camera->background : kNoCameraBackground);
    SDL_SetRenderDrawColor(sdl_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(sdl_);
    updateSmoothing(engine, interpolate);
    if (camera) drawWorld(engine, *camera, outputSize);
    drawCanvases(engine, CanvasFit::forWindow(outputSize));
    text_->endFrame();
    textures_->endFrame();
}

// --- smoothing of bodies -----------------------------------------------------------------

void Renderer::updateSmoothing(Engine& engine, bool interpolate) {
    offsets_.clear();
    if (!interpolate) {
        smoothing_.clear();
        return;
    }
    const std::int64_t step = engine.clock().stepCount;
    const float alpha = clamp01(engine.physicsAlpha());
    std::map<std::uint64_t, Smoothing> seen;
    for (SceneObject* o : engine.allObjects()) {
        const auto* body = o->get<CircleCollider>();
        if (!body || body->kind() != BodyKind::Dynamic || !body->isActiveAndEnabled()) continue;
        const Vec2 now = body->bodyPosition();
        Smoothing s = smoothing_.count(o->id()) ? smoothing_[o->id()] : Smoothing{now, now, step};
        if (s.step != step) {
            s.previous = step - s.step == 1 ? s.current : now;
            s.current = now;
            s.step = step;
        }
        seen[o->id()] = s;
        // Moved by game code since the step, or a jump: drawn where it is.
        if ((o->position().xy() - s.current).length() > 1e-4f || (s.current - s.previous).length() > kTeleportDistance) continue;
        const Vec2 drawn{lerpf(s.previous.x, s.current.x, alpha), lerpf(s.previous.y, s.current.y, alpha)};
        offsets_[o->id()] = drawn - s.current;
    }
    smoothing_.swap(seen);
}

Vec2 Renderer::smoothingOffset(const SceneObject& object) const {
    if (offsets_.empty()) return {};
    for (const SceneObject* o = &object; o; o = o->parent())
        if (auto it = offsets_.find(o->id()); it != offsets_.end()) return it->second;
    return {};
}

// --- world ------------------------------------------------------------------------------

void Renderer::drawWorld(Engine& engine, const Camera& camera, Vec2 output) {
    struct Item {
        int order;
        float z;
        size_t index;
        Component* component;
    };
    std::vector<Item> items;
    for (SceneObject* o : engine.allObjects()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            if (!c->isActiveAndEnabled()) continue;
            int order = 0;
            if (auto* s = dynamic_cast<SpriteRenderer*>(c.get())) order = s->sortingOrder;
            else if (auto* t = dynamic_cast<TextLabel*>(c.get())) order = t->sortingOrder;
            else if (auto* p = dynamic_cast<ParticleEffect*>(c.get())) order = p->sortingOrder;
            else continue;
            items.push_back({order, o->position().z, items.size(), c.get()});
        }
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther from the camera first
        return a.index < b.index;
    });

    const float ppu = camera.pixelsPerUnit(output.y);
    for (const Item& item : items) {
        SceneObject& o = item.component->object();
        const Vec3 scale = o.lossyScale();
        Quad q;
        q.centre = camera.worldToView(o.position().xy() + smoothingOffset(o), output);
        q.angle = o.rotationZ();
        if (auto* s = dynamic_cast<SpriteRenderer*>(item.component)) {
            q.size = {s->size.x * std::abs(scale.x) * ppu, s->size.y * std::abs(scale.y) * ppu};
            q.flipX = (scale.x < 0) != s->flipX;
            q.flipY = scale.y < 0;
            if (!onScreen(q.centre, (q.size.x + q.size.y) * 0.75f, output)) continue;
            const TextureCache::Pick pick = textures_->sprite(s->sprite, std::max(q.size.x, q.size.y));
            drawTexture(sdl_, pick.texture, nullptr, q, s->tint());
        } else if (auto* t = dynamic_cast<TextLabel*>(item.component)) {
            const int px = static_cast<int>(std::lround(t->height * std::abs(scale.y) * ppu));
            if (t->text.empty() || px < 4 || !onScreen(q.centre, px * (1.0f + t->text.size()), output)) continue;
            TextRequest req{t->text, px, t->bold, t->outline ? std::max(1, px / 12) : 0, 0, TextBlockAlign::Center};
            drawTextBlock(sdl_, *text_, req, q, t->tint(), t->outlineColor);
        } else if (auto* p = dynamic_cast<ParticleEffect*>(item.component)) {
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
                const TextureCache::Pick pick = textures_->sprite(p->sprite, size);
                if (pick.texture) drawTexture(sdl_, pick.texture, nullptr, pq, c);
                else drawPlain(sdl_, pq, c);
            }
        }
    }
}

// --- user interface -------------------------------------------------------------------------

void Renderer::drawCanvases(Engine& engine, const CanvasFit& fit) {
    const double clock = engine.clock().unscaledTime;
    for (Canvas* canvas : Canvas::inDrawOrder(engine))
        canvas->forEachShown([&](SceneObject& o) { drawUiObject(o, fit, clock); });
}

void Renderer::drawUiObject(SceneObject& o, const CanvasFit& fit, double clock) {
    const UIRect* rect = o.get<UIRect>();
    const Quad base = rect ? uiQuad(*rect, fit) : pointQuad(o, fit);
    const float textScale = std::abs(o.lossyScale().y) * fit.scale;
    for (const auto& c : o.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* img = dynamic_cast<UIImage*>(c.get())) {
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
                drawSliced(sdl_, pick, *picture, img->slice, fit.scale, q, tint);
            else if (pick.texture && whole) drawTexture(sdl_, pick.texture, nullptr, q, tint);
            else drawTriangles(sdl_, pick.texture, fillTriangles(img->fillMethod, img->fillAmount), q, tint);
        } else if (auto* raw = dynamic_cast<UIRawImage*>(c.get())) {
            if (!rect) continue;
            const TextureCache::Pick pick = raw->image() ? textures_->raw(raw->imageKey(), *raw->image())
                                                         : textures_->sprite(raw->sprite, 1e9f);
            if (pick.texture)
                drawTriangles(sdl_, pick.texture, fillTriangles(FillMethod::None, 1), base, raw->tint(), raw->uvRect);
        } else if (auto* text = dynamic_cast<UIText*>(c.get())) {
            const int px = static_cast<int>(std::lround(text->fontSize * textScale));
            const int wrap = rect && text->wrap ? static_cast<int>(base.size.x) : 0;
            TextRequest req{text->text, px, text->bold, 0, std::max(0, wrap), blockAlign(text->alignment)};
            const auto* t = text_->get(req);
            if (!t) continue;
            float dx = 0;
            if (text->alignment == TextAlign::Left) dx = -base.size.x / 2 + t->width / 2.0f;
            if (text->alignment == TextAlign::Right) dx = base.size.x / 2 - t->width / 2.0f;
            const Quad at = shifted(base, {dx, 0});
            if (text->shadow)
                drawTextBlock(sdl_, *text_, req, shifted(at, text->shadowOffset * textScale), text->shadowColor, {});
            req.outline = text->outline ? std::max(1, static_cast<int>(std::lround(text->outlineWidth * textScale))) : 0;
            drawTextBlock(sdl_, *text_, req, at, text->tint(), text->outlineColor);
        } else if (auto* field = dynamic_cast<UIInputField*>(c.get())) {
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
                drawTextBlock(sdl_, *text_, req, shifted(base, {-base.size.x / 2 + pad + t->width / 2.0f, 0}), color, {});
            }
            if (field->isFocused() && std::fmod(clock, 1.0) < 0.55) {
                Quad caret = shifted(base, {-base.size.x / 2 + pad + textWidth + 2 * textScale, 0});
                caret.size = {std::max(1.5f, 2.5f * textScale), static_cast<float>(px) * 1.1f};
                drawPlain(sdl_, caret, field->tint());
            }
        } else if (auto* bar = dynamic_cast<UIScrollBar*>(c.get())) {
            if (!rect) continue;
            drawPlain(sdl_, base, bar->trackColor);
            const Vec2 span = bar->handleSpan();
            const float mid = (span.x + span.y) / 2, len = span.y - span.x;
            Quad handle = base;
            handle.centre = base.at(bar->vertical ? Vec2{0.5f, mid} : Vec2{mid, 0.5f});
            handle.size = bar->vertical ? Vec2{base.size.x, base.size.y * len} : Vec2{base.size.x * len, base.size.y};
            drawPlain(sdl_, handle, bar->tint());
        }
    }
}

}  // namespace plat
