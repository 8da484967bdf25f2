// Clips an object's descendants to its rectangle: they are drawn, and take presses, only
// inside it (and, like everything, only inside the window). A scrolling strip of pages sits
// in a clipped viewport, so the pages beyond it neither show nor can be pressed however wide
// the window is.
//
//   build::panel(engine, "viewport", page, {0, 10}, {1280, 520})->add<plat::UIClip>();
//
// The clipping area is the axis-aligned box around the rectangle (turned rectangles clip to
// that box).
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/ui/Canvas.h"

namespace plat {

class UIClip : public Component {
public:
    PLAT_COMPONENT(UIClip)

    /// The area `object` may draw in and take presses on: the window, cut by the clipping
    /// areas of its ancestors (and its own when it clips itself too). Empty boxes have min > max.
    static CanvasBox visibleArea(const SceneObject& object, const CanvasFit& fit);
    /// Whether a clipping ancestor, not the window, is what cuts `object`'s area.
    static bool clippedByAncestor(const SceneObject& object);
};

}  // namespace plat
