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
    // By index: a visitor must not change the tree, but one that does must not crash either.
    const std::vector<SceneObject*>& children = o.children();
    for (std::size_t i = 0; i < children.size(); ++i) visitShown(*children[i], visit);
}

// The canvases that are live now (enabled on a shown object), of every engine: drawn and hit
// every frame, so the scene is not searched for them. The list is never destroyed: an engine that
// lives until the program's exit (a static one) still takes its canvases out of it then.
std::vector<Canvas*>& liveCanvases() {
    static auto* canvases = new std::vector<Canvas*>;
    return *canvases;
}

}  // namespace

void Canvas::onEnable() { liveCanvases().push_back(this); }

void Canvas::onDisable() { std::erase(liveCanvases(), this); }

std::vector<Canvas*> Canvas::inDrawOrder(const Engine& engine) {
    std::vector<Canvas*> out;
    for (Canvas* canvas : liveCanvases())
        if (&canvas->engine() == &engine && canvas->isActiveAndEnabled() && !insideAnotherCanvas(canvas->object()))
            out.push_back(canvas);
    std::sort(out.begin(), out.end(), [&engine](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return engine.comesBefore(a->object(), b->object());
    });
    return out;
}

void Canvas::forEachShown(const std::function<void(SceneObject&)>& visit) const {
    if (object().activeInHierarchy()) visitShown(object(), visit);
}

}  // namespace plat
