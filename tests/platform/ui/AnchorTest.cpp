// Anchors: where interface elements laid out on the reference canvas land in windows of every
// shape from a tall phone to an ultra-wide screen, the safe area, pages fitted whole, covers.
#include <gtest/gtest.h>

#include "platform/core/Build.h"
#include "platform/core/Engine.h"
#include "platform/headless/internal/HeadlessBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiSystem.h"

namespace {

using plat::Anchor;
using plat::CanvasFit;
using plat::Vec2;

void expectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 0.05f);
    EXPECT_NEAR(got.y, want.y, 0.05f);
}

// Window sizes the interface must hold up at, with the canvas area each shows, the scale that
// keeps text readable and the share a reference page keeps to fit whole.
struct WindowCase {
    Vec2 window;
    Vec2 canvasSize;
    float scale;
    float pageScale;
};
const WindowCase kWindows[] = {
    {{1280, 720}, {1280, 720}, 1.0f, 1.0f},
    {{1920, 800}, {1728, 720}, 800 / 720.0f, 1.0f},      // 2.4:1: wider than the reference
    {{1170, 540}, {1560, 720}, 0.75f, 1.0f},             // a phone turned sideways
    {{540, 1170}, {720, 1560}, 0.75f, 720 / 1280.0f},    // a phone upright: pages scale to the width
    {{1680, 720}, {1680, 720}, 1.0f, 1.0f},              // 21:9
    {{720, 1680}, {720, 1680}, 1.0f, 720 / 1280.0f},     // 9:21
    {{1024, 768}, {960, 720}, 768 / 720.0f, 0.75f},      // 4:3: narrower than the reference
};

TEST(CanvasAnchors, TheScaleFollowsTheShorterSideAndPagesFitWhole) {
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
        const CanvasFit fit = CanvasFit::forWindow(c.window);
        EXPECT_FLOAT_EQ(fit.scale, c.scale);
        expectNear(fit.screen.size(), c.canvasSize);
        EXPECT_EQ(fit.safe, fit.screen);
        EXPECT_NEAR(fit.pageScale(), c.pageScale, 1e-4f);
        // Text is never smaller than on the reference window scaled to the window's shorter side.
        EXPECT_GE(fit.scale * fit.pageScale() + 1e-4f,
                  std::min(c.window.x / 1280, c.window.y / 720));
    }
}

TEST(CanvasAnchors, ACornerElementKeepsItsDistanceFromItsCorner) {
    // The pause button of the match, 50 units in from the top right corner of the reference.
    const Vec2 pause{590, 320};
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
        const CanvasFit fit = CanvasFit::forWindow(c.window);
        const Vec2 at = plat::UIAnchor::anchored(pause, Anchor::TopRight, fit);
        expectNear(fit.screen.max - at, {50, 40});
        // In a page shrunk to fit, the distance shrinks with the page.
        const Vec2 inPage = plat::UIAnchor::anchored(pause, Anchor::TopRight, fit, fit.pageScale());
        expectNear(fit.screen.max - inPage, Vec2{50, 40} * fit.pageScale());
    }
}

TEST(CanvasAnchors, TheSafeAreaKeepsAnchoredElementsClearOfTheSystemsMargins) {
    const CanvasFit fit = CanvasFit::forWindow({540, 1170}, {.left = 0, .right = 0, .top = 60, .bottom = 30});
    expectNear(fit.safe.max, {360, 780 - 80});  // 60 pixels at 0.75 pixels per unit
    expectNear(fit.safe.min, {-360, -780 + 40});
    expectNear(plat::UIAnchor::anchored({-520, 315}, Anchor::TopLeft, fit), {-240, 655});
    // Margins beyond a third of the shorter side are taken as a third.
    const CanvasFit odd = CanvasFit::forWindow({1280, 720}, {.left = 5000});
    EXPECT_NEAR(odd.safe.min.x, -640 + 240, 1e-3f);
}

/// An engine whose headless window has a given size.
struct Window {
    explicit Window(Vec2 size)
        : engine(plat::EngineConfig{.headless = true,
                                    .windowWidth = static_cast<int>(size.x),
                                    .windowHeight = static_cast<int>(size.y)}) {}
    plat::Engine engine;
};

TEST(CanvasAnchors, LayoutsPlacedOnTheReferenceLandOnTheEdgesOfAnyWindow) {
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
        Window w(c.window);
        plat::Engine& e = w.engine;
        const CanvasFit& fit = e.ui().screen();
        ASSERT_EQ(fit.window, c.window);
        plat::SceneObject* canvas = build::canvas(e, "Canvas", 0);
        plat::SceneObject* coins = build::anchor(build::panel(e, "coins", canvas, {-520, 315}, {220, 64}), Anchor::TopLeft);
        plat::SceneObject* page = build::fitWhole(build::panel(e, "page", canvas, {0, 0}, {1280, 720}));
        plat::SceneObject* close = build::anchor(build::panel(e, "close", page, {575, 305}, {78, 78}), Anchor::TopRight);
        plat::SceneObject* middle = build::panel(e, "middle", page, {100, 50}, {200, 80});
        plat::SceneObject* cover = build::stretch(build::panel(e, "cover", page, {0, 0}, {1280, 720}));

        expectNear(plat::canvasCentre(*coins) - fit.safe.at(Anchor::TopLeft), {120, -45});
        const float s = c.pageScale;
        expectNear(fit.safe.at(Anchor::TopRight) - plat::canvasCentre(*close), Vec2{65, 55} * s);
        expectNear(plat::canvasCentre(*middle), Vec2{100, 50} * s);
        const plat::CanvasBox covered = plat::canvasRect(*cover);
        expectNear(covered.min, fit.screen.min);
        expectNear(covered.max, fit.screen.max);
    }
}

TEST(CanvasAnchors, AnchorsFollowAChangeOfShapeAndCodeThatMovesTheirObjects) {
    Window w({1280, 720});
    plat::Engine& e = w.engine;
    plat::SceneObject* canvas = build::canvas(e, "Canvas", 0);
    plat::SceneObject* stick = build::anchor(build::panel(e, "stick", canvas, {430, -170}, {1, 1}), Anchor::BottomRight);
    expectNear(stick->position().xy(), {430, -170});  // the reference layout is untouched

    const CanvasFit wide = CanvasFit::forWindow({1920, 800});
    e.ui().setScreen(e, wide);
    expectNear(stick->position().xy(), {430 + 224, -170});
    // Code placing the object itself (the joystick going back to the left hand) gets the left edge.
    plat::UIAnchor::place(*stick, {-430, -170, 0});
    expectNear(stick->position().xy(), {-430 - 224, -170});
    e.ui().setScreen(e, CanvasFit::forWindow({1280, 720}));
    expectNear(stick->position().xy(), {-430, -170});
    // A move made meanwhile (a tween, a drag) is kept through a change of shape.
    stick->setLocalPosition({-400, -100, 0});
    e.ui().setScreen(e, wide);
    expectNear(stick->position().xy(), {-400 - 224, -100});
}

TEST(CanvasAnchors, APageArrangedForUprightWindowsTakesItsSecondArrangementLiveAsTheWindowTurns) {
    // The portrait arrangement: a button that stacks under another, a corner button that holds
    // to its corner of the portrait reference, and a list that gets narrower.
    constexpr float kBarely = 810 / 1280.0f;
    struct Shape {
        Vec2 window;
        Vec2 stacked;      // where the stacked button's centre lands
        Vec2 fromCorner;   // the corner button's distance from the top right corner
        float listWidth;   // the list's width on the canvas
        float pageScale;
    };
    const Shape shapes[] = {
        {{1280, 720}, {200, 0}, {65, 55}, 1280, 1},
        {{540, 1170}, {0, -300}, {60, 60}, 720, 1},                   // the page at the readable 0.75
        {{720, 1680}, {0, -300}, {60, 60}, 720, 1},                   // 9:21
        // Barely upright (the canvas 720x810): the portrait page shrinks to the height.
        {{800, 900}, {0, -300 * kBarely}, Vec2{60, 60} * kBarely, 720 * kBarely, kBarely},
        {{1920, 800}, {200, 0}, {65, 55}, 1280, 1},
    };
    Window w({1280, 720});
    plat::Engine& e = w.engine;
    plat::SceneObject* canvas = build::canvas(e, "Canvas", 0);
    plat::SceneObject* page = build::fitWhole(build::panel(e, "page", canvas, {0, 0}, {1280, 720}),
                                              plat::PageShapes::LandscapeAndPortrait);
    plat::SceneObject* stacked = build::portrait(build::panel(e, "stacked", page, {200, 0}, {300, 90}), {0, -300});
    plat::SceneObject* corner = build::anchor(build::panel(e, "corner", page, {575, 305}, {78, 78}), Anchor::TopRight);
    build::portrait(corner, {300, 580});
    plat::SceneObject* list = build::portrait(build::panel(e, "list", page, {0, 0}, {1280, 300}), {0, 0}, Vec2{720, 300});
    plat::SceneObject* unarranged = build::fitWhole(build::panel(e, "unarranged", canvas, {0, 0}, {1280, 720}));
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.window.x << "x" << shape.window.y);
        const CanvasFit fit = CanvasFit::forWindow(shape.window);
        e.ui().setScreen(e, fit);
        EXPECT_NEAR(page->localScale().x, shape.pageScale, 1e-4f);
        expectNear(plat::canvasCentre(*stacked), shape.stacked);
        expectNear(fit.safe.at(Anchor::TopRight) - plat::canvasCentre(*corner), shape.fromCorner);
        EXPECT_NEAR(plat::canvasRect(*list).size().x, shape.listWidth, 0.05f);
        // A page with one arrangement shrinks to fit, as before.
        EXPECT_NEAR(unarranged->localScale().x, fit.pageScale(), 1e-4f);
    }
}

TEST(CanvasAnchors, CodeThatPutsAnObjectBackWhereItRestsFindsItsPlaceInTheWindowOfNow) {
    Window w({1280, 720});
    plat::Engine& e = w.engine;
    plat::SceneObject* canvas = build::canvas(e, "Canvas", 0);
    plat::SceneObject* page = build::fitWhole(build::panel(e, "page", canvas, {0, 0}, {1280, 720}),
                                              plat::PageShapes::LandscapeAndPortrait);
    plat::SceneObject* button = build::anchor(build::panel(e, "button", page, {420, -140}, {270, 70}), Anchor::Right);
    build::portrait(button, {180, 50});
    // A menu keeps where the layout wrote the button and, after the window has turned, puts
    // the button back from an entrance that moved it away.
    const plat::Vec3 written = plat::UIAnchor::layoutPosition(*button);
    expectNear(written.xy(), {420, -140});
    e.ui().setScreen(e, CanvasFit::forWindow({540, 1170}));
    button->setLocalPosition({1000, -140, 0});
    button->setLocalPosition(plat::UIAnchor::restingPlace(*button, written));
    expectNear(plat::canvasCentre(*button), {180, 50});
    e.ui().setScreen(e, CanvasFit::forWindow({1920, 800}));
    expectNear(plat::canvasCentre(*button), {420 + 224, -140});
}

TEST(CanvasAnchors, ABottomCornerControlLiftedOverTheBannerKeepsItsLiftWhenCodePlacesIt) {
    Window w({540, 1170});
    plat::Engine& e = w.engine;
    plat::SceneObject* canvas = build::canvas(e, "Canvas", 0);
    plat::SceneObject* split = build::liftUpright(
        build::anchor(build::panel(e, "split", canvas, {-520, -200}, {150, 150}), Anchor::BottomLeft), {0, 100});
    const CanvasFit& fit = e.ui().screen();
    expectNear(plat::canvasCentre(*split) - fit.safe.at(Anchor::BottomLeft), {120, 160 + 100});
    // Put on the other side, as the joystick's hand asks, from where the layout wrote it.
    plat::UIAnchor::place(*split, {520, plat::UIAnchor::layoutPosition(*split).y, 0});
    expectNear(plat::canvasCentre(*split) - fit.safe.at(Anchor::BottomRight), {-120, 160 + 100});
    // A landscape window has no banner across its corners.
    e.ui().setScreen(e, CanvasFit::forWindow({1280, 720}));
    expectNear(plat::canvasCentre(*split), {520, -200});
}

}  // namespace
