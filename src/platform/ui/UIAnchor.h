// Holds a user-interface object to an edge, a corner or the centre of the window's safe area,
// as mobile toolkits do with anchors and a reference resolution. The layout places the object
// on the 1280×720 reference canvas; the anchor keeps its distance from the anchor point as the
// window changes shape, so at 1280×720 nothing moves and on a wide or tall window a corner
// button stays in its corner. A page root can instead be fitted whole (shrunk, never grown, to
// fit the safe area), and a cover stretched over the whole window.
//
//   build::anchor(pauseBtn, plat::Anchor::TopRight);           // hugs the top right corner
//   build::fitWhole(pageRoot);                                  // the whole page stays in view
//   build::stretch(backdrop);                                   // covers every window
//
// A page can also be arranged for a portrait window (taller than wide): its root fits the
// 720×1280 portrait reference instead, and the objects that sit elsewhere there are given a
// second place on that reference (stacked where the landscape layout puts them side by side):
//
//   build::fitWhole(pageRoot, plat::PageShapes::LandscapeAndPortrait);
//   build::portrait(playAIBtn, {0, -300});                     // in the column on a tall window
//
// The anchor moves its object by the difference between where the anchor point (and the
// arrangement) wants it now and where it was last applied, so tweens and code that move the
// object keep working; it is applied when the object is shown and whenever the window changes
// shape, so a page switches arrangement live as the window turns.
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Canvas.h"

namespace plat {

/// The usual anchor points of the safe area, as (u, v): (0, 0) bottom left, (1, 1) top right.
struct Anchor {
    static constexpr Vec2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1};
    static constexpr Vec2 Left{0, 0.5f}, Centre{0.5f, 0.5f}, Right{1, 0.5f};
    static constexpr Vec2 BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};
};

/// Which window shapes a fitted page has an arrangement for.
enum class PageShapes {
    LandscapeOnly,         // one layout on the landscape reference, shrunk to fit any window
    LandscapeAndPortrait,  // on a portrait window it lays out on the portrait reference
};

class UIAnchor : public Component {
public:
    PLAT_COMPONENT(UIAnchor)

    enum class Mode {
        Point,     // keeps its distance from the anchor point
        FitWhole,  // a page: shrinks to fit the safe area whole, stays centred
        Stretch,   // a cover: its rectangle spans the whole window
        Free,      // held to nothing: only its portrait place and lift move it
    };

    Vec2 anchor = Anchor::Centre;
    Mode mode = Mode::Point;
    /// For a page (FitWhole): the window shapes it has an arrangement for.
    PageShapes shapes = PageShapes::LandscapeOnly;
    /// On a portrait window the object moves this much further (canvas units of its page)
    /// beyond where its anchor holds it: a control in a bottom corner lifted over a strip that
    /// spans nearly the whole width there. Code that places the object keeps the lift.
    Vec2 portraitLift{};

    /// Gives the object a second place, used on a portrait window: `position` on the portrait
    /// reference (a Point anchor holds it to its anchor point of that reference) and, when
    /// given, its rectangle's size there. The object's place now is taken as its landscape one.
    void setPortrait(Vec3 position, std::optional<Vec2> size = {});
    /// The scale a fitted page takes in `fit` (1 for other modes).
    float pageScale(const CanvasFit& fit) const;

    void onEnable() override;

    /// Brings the object to where the anchor wants it in `fit`.
    void apply(const CanvasFit& fit);
    /// Moves `object` to `reference`, a local position on the reference canvas, as code that
    /// places a control itself does (a joystick going back to its hand's side). An anchored
    /// object then holds to the edge on that side: the left edge when `reference` lies left of
    /// the centre, the right edge when right of it, keeping its anchor's height. Without an
    /// anchor it simply moves there.
    static void place(SceneObject& object, Vec3 reference);
    /// Where a point at `reference` on the reference canvas, held to `anchorPoint`, lies in
    /// `fit` when its page is shrunk by `pageScale`.
    static Vec2 anchored(Vec2 reference, Vec2 anchorPoint, const CanvasFit& fit, float pageScale = 1);

    /// The product of the page scales of the fitted pages around `object` (1 outside any).
    static float pageScaleAround(const SceneObject& object, const CanvasFit& fit);
    /// Where the layout wrote `object`: its local position less what its anchor adds now. Code
    /// that puts an object back where it rests keeps this and asks restingPlace() each time.
    static Vec3 layoutPosition(const SceneObject& object);
    /// Where an object the layout wrote at `layoutPlace` rests in the current window.
    static Vec3 restingPlace(const SceneObject& object, Vec3 layoutPlace);
    /// Applies every anchor of the engine's objects, parents before children.
    static void applyAll(Engine& engine, const CanvasFit& fit);

private:
    struct Portrait {
        Vec2 offset;                // portrait place less landscape place
        std::optional<Vec2> size;   // the rectangle's size there
        Vec2 landscapeSize;         // and its size in landscape
    };
    std::optional<Portrait> portrait_;
    Vec2 shift_{};       // what this anchor has added to the local position
    float scale_ = 1;    // what it has multiplied the local scale by

    bool tallIn(const CanvasFit& fit) const { return portrait_ && fit.portrait(); }
};

}  // namespace plat
