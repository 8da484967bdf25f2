/*
 * Walks up an object's parents and cuts the window's box by each enabled clip it meets, so nested
 * clips leave only their common area.
 */
#include "platform/ui/UIClip.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UiSystem.h"

namespace plat {

CanvasBox UIClip::visibleArea(const SceneObject& object, const CanvasFit& fit) {
    CanvasBox area = fit.screen;
    for (const SceneObject* p = object.parent(); p; p = p->parent())
        if (const auto* clip = p->get<UIClip>(); clip && clip->enabled()) area = area.intersect(canvasRect(*p));
    return area;
}

// True at the first enabled clip, even one larger than the window.
bool UIClip::clippedByAncestor(const SceneObject& object) {
    for (const SceneObject* p = object.parent(); p; p = p->parent())
        if (const auto* clip = p->get<UIClip>(); clip && clip->enabled()) return true;
    return false;
}

}  // namespace plat
