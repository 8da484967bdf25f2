// The root of a user-interface tree. Canvas units: a 1280×720 reference area, origin at its
// centre, x right, y up, scaled uniformly to fit the window (bars fill the rest). A UI object's
// canvas position is its transform's world position (canvas roots sit at the origin), so the
// usual parent/child transform rules place controls.
//
//   plat::SceneObject* root = engine.createObject("Canvas");
//   root->add<plat::Canvas>()->sortingOrder = 0;     // higher orders draw (and take presses) on top
//
// Within a canvas objects draw in hierarchy order: later siblings and children over earlier ones.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace plat {

class Engine;
class SceneObject;

/// The uniform fit of the reference canvas into a window of a given pixel size.
struct CanvasFit {
    static constexpr Vec2 kReference{1280, 720};

    Vec2 window{1280, 720};
    /// Window pixels per canvas unit.
    float scale = 1;

    /// The fit for a window `windowSize` pixels big.
    static CanvasFit forWindow(Vec2 windowSize);
    /// Window pixel (origin top left, y down) to canvas point.
    Vec2 toCanvas(Vec2 windowPixel) const;
    /// Canvas point to window pixel.
    Vec2 toWindow(Vec2 canvasPoint) const;
};

class Canvas : public Component {
public:
    PLAT_COMPONENT(Canvas)

    /// Canvases of a higher order draw above (and take presses before) lower ones.
    int sortingOrder = 0;

    /// The root canvases that are shown, in drawing order: by sorting order, then hierarchy order.
    /// A canvas inside another canvas's tree belongs to that tree.
    static std::vector<Canvas*> inDrawOrder(const Engine& engine);

    void onEnable() override;
    void onDisable() override;
    /// Calls `visit` for the canvas object and every descendant that is active, depth first in
    /// hierarchy order (the drawing order).
    void forEachShown(const std::function<void(SceneObject&)>& visit) const;
};

}  // namespace plat
