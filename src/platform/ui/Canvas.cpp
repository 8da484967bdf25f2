/*
 * Fits the reference area into a window and settles the order in which canvases and their objects
 * are visited. Canvases join and leave the engine's live list as they are enabled and disabled;
 * inDrawOrder filters and sorts that list, and forEachShown walks one canvas's tree.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"

namespace plat {

CanvasFit CanvasFit::forWindow(Vec2 windowSize) {
    CanvasFit fit;
    fit.window = windowSize;
    // The smaller ratio keeps the whole area visible: a 1920×720 window gives min(1.5, 1) = 1,
    // with 320 pixels left over at each side.
    fit.scale = std::min(windowSize.x / kReference.x, windowSize.y / kReference.y);
    // Negated so that a NaN scale also falls back to 1, as zero and negative ones do; toCanvas
    // divides by it.
    if (!(fit.scale > 0)) fit.scale = 1;
    return fit;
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
