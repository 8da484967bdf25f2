#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace plat {

CanvasFit CanvasFit::forWindow(Vec2 windowSize) {
    CanvasFit fit;
    fit.window = windowSize;
    fit.scale = std::min(windowSize.x / kReference.x, windowSize.y / kReference.y);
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
    if (o.isDestroyed() || !o.activeSelf()) return;
    visit(o);
    // Copy: a visitor must not change the tree, but a stale list must not crash either.
    const std::vector<SceneObject*> children = o.children();
    for (SceneObject* c : children) visitShown(*c, visit);
}

}  // namespace

std::vector<Canvas*> Canvas::inDrawOrder(const Engine& engine) {
    std::vector<Canvas*> out;
    for (SceneObject* o : engine.allObjects()) {
        if (!o->activeInHierarchy()) continue;
        auto* canvas = o->get<Canvas>();
        if (canvas && canvas->isActiveAndEnabled() && !insideAnotherCanvas(*o)) out.push_back(canvas);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Canvas::forEachShown(const std::function<void(SceneObject&)>& visit) const {
    if (object().activeInHierarchy()) visitShown(object(), visit);
}

}  // namespace plat
