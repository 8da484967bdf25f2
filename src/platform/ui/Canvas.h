// The root of a user-interface tree. Canvas units: a 1280×720 reference area, origin at the
// window's centre, x right, y up, scaled uniformly so that text stays readable: a canvas unit
// is the window's shorter side over 720 pixels. On a window of the reference shape the
// reference area fills it; on any other shape the canvas reaches beyond the reference area on
// one axis (a wide window) or both ways along the long side (a tall one), and anchors
// (UIAnchor) place the interface on the edges of the window's safe area. A UI object's canvas
// position is its transform's world position (canvas roots sit at the origin), so the usual
// parent/child transform rules place controls.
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

/// An axis-aligned box on the canvas.
struct CanvasBox {
    Vec2 min;
    Vec2 max;
    Vec2 centre() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    /// The point (u, v) of the box, (0, 0) bottom left, (1, 1) top right.
    Vec2 at(Vec2 uv) const { return {min.x + uv.x * (max.x - min.x), min.y + uv.y * (max.y - min.y)}; }
    /// Whether a point lies in the box (edges included).
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    /// The part of this box that also lies in `other` (empty boxes have min > max).
    CanvasBox intersect(const CanvasBox& other) const;
    bool operator==(const CanvasBox&) const = default;
};

/// The margins of a window that its system covers (a notch, rounded corners, a home bar), in
/// window pixels.
struct SafeInsets {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const SafeInsets&) const = default;
};

/// The uniform scale of the canvas in a window of a given pixel size, and where the window and
/// its safe area lie on the canvas.
struct CanvasFit {
    static constexpr Vec2 kReference{1280, 720};
    /// The reference area on the canvas: what a 1280×720 window shows.
    static constexpr CanvasBox kReferenceBox{{-640, -360}, {640, 360}};
    /// The reference of a page arranged for a portrait window (taller than wide): the landscape
    /// reference turned, so its width is the shorter side and text keeps its size.
    static constexpr Vec2 kPortraitReference{720, 1280};
    static constexpr CanvasBox kPortraitReferenceBox{{-360, -640}, {360, 640}};

    Vec2 window{1280, 720};
    /// Window pixels per canvas unit.
    float scale = 1;
    /// The whole window on the canvas.
    CanvasBox screen = kReferenceBox;
    /// The window's safe area on the canvas: what anchors hold to.
    CanvasBox safe = kReferenceBox;

    /// The fit for a window `windowSize` pixels big with `insets` covered by the system.
    static CanvasFit forWindow(Vec2 windowSize, SafeInsets insets = {});
    /// Window pixel (origin top left, y down) to canvas point.
    Vec2 toCanvas(Vec2 windowPixel) const;
    /// Canvas point to window pixel.
    Vec2 toWindow(Vec2 canvasPoint) const;
    /// Whether the window is taller than wide: pages arranged for it lay out on the portrait
    /// reference there.
    bool portrait() const { return window.y > window.x; }
    /// The factor (at most 1) that shrinks a page of `reference` size to fit whole into the
    /// safe area.
    float pageScale(Vec2 reference = kReference) const;
    bool operator==(const CanvasFit&) const = default;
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
