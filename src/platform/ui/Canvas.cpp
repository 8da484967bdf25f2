#include "platform/ui/Canvas.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"

namespace plat {

CanvasBox CanvasBox::intersect(const CanvasBox& o) const {
    return {{std::max(min.x, o.min.x), std::max(min.y, o.min.y)}, {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
}

CanvasFit CanvasFit::forWindow(Vec2 windowSize, SafeInsets insets) {
    CanvasFit fit;
    if (!(windowSize.x > 0) || !(windowSize.y > 0)) return fit;
    fit.window = windowSize;
    // The reference's shorter side spans the window's shorter side: text is as big as on a
    // 1280×720 window scaled to that side, whatever the window's shape.
    fit.scale = std::min(windowSize.x, windowSize.y) / kReference.y;
    const Vec2 half = windowSize * (0.5f / fit.scale);
    fit.screen = {{-half.x, -half.y}, {half.x, half.y}};
    const auto inset = [&](float pixels) { return std::clamp(pixels, 0.0f, std::min(windowSize.x, windowSize.y) / 3) / fit.scale; };
    fit.safe = {{-half.x + inset(insets.left), -half.y + inset(insets.bottom)},
                {half.x - inset(insets.right), half.y - inset(insets.top)}};
    return fit;
}

float CanvasFit::pageScale(Vec2 reference) const {
    const Vec2 room = safe.size();
    return std::min({1.0f, room.x / reference.x, room.y / reference.y});
}

Vec2 CanvasFit::toCanvas(Vec2 p) const {
    return {(p.x - window.x * 0.5f) / scale, (window.y * 0.5f - p.y) / scale};
}

Vec2 CanvasFit::toWindow(Vec2 c) const { return {window.x * 0.5f + c.x * scale, window.y * 0.5f - c.y * scale}; }

namespace {

bool insideAnotherCanvas(const SceneObject& o) {
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        if (p->get<Canvas>()) return true;
    return false;
}

void visitShown(SceneObject& o, const std::function<void(SceneObject&)>& visit) {
    // Returning before the children are reached hides the whole subtree of an inactive object.
    if (o.isDestroyed() || !o.activeSelf()) return;
    visit(o);
    // By index: a visitor must not change the tree, but one that does must not crash either.
    const std::vector<SceneObject*>& children = o.children();
    for (std::size_t i = 0; i < children.size(); ++i) visitShown(*children[i], visit);
}

}  // namespace

void Canvas::onEnable() { engine().setLive(this, true); }

void Canvas::onDisable() { engine().setLive(this, false); }

std::vector<Canvas*> Canvas::inDrawOrder(const Engine& engine) {
    std::vector<Canvas*> out;
    for (Canvas* canvas : engine.liveCanvases())
        if (canvas->isActiveAndEnabled() && !insideAnotherCanvas(canvas->object()))
            out.push_back(canvas);
    // Every frame draws and hits in this order: each canvas's place is worked out once.
    std::vector<std::pair<std::vector<std::size_t>, Canvas*>> placed;
    placed.reserve(out.size());
    for (Canvas* canvas : out) placed.emplace_back(engine.hierarchyPlace(canvas->object()), canvas);
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        if (a.second->sortingOrder != b.second->sortingOrder) return a.second->sortingOrder < b.second->sortingOrder;
        // Places compare element by element, a prefix first: {0}, then {0, 2}, then {1}.
        return a.first < b.first;
    });
    for (std::size_t i = 0; i < placed.size(); ++i) out[i] = placed[i].second;
    return out;
}

void Canvas::forEachShown(const std::function<void(SceneObject&)>& visit) const {
    // visitShown checks only activeSelf from the canvas down, so inactive parents above it are
    // ruled out here.
    if (object().activeInHierarchy()) visitShown(object(), visit);
}

}  // namespace plat
