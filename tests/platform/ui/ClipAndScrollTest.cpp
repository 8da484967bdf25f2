// Clipping areas and the window's edges: what is drawn outside them cannot be pressed; a drag
// on a scrolling list moves it and its scroll bar together.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Build.h"
#include "platform/core/Engine.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIClip.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UiSystem.h"

namespace {

using plat::PointerPhase;
using plat::Vec2;

class ClipAndScroll : public ::testing::Test {
protected:
    plat::UIButton* button(const std::string& name, plat::SceneObject* parent, Vec2 at, int* clicks) {
        plat::SceneObject* o = build::panel(engine, name, parent, {at.x, at.y}, {100, 60});
        auto* b = o->add<plat::UIButton>();
        b->onClick = [clicks] { ++*clicks; };
        return b;
    }
    void send(PointerPhase phase, Vec2 at) { engine.ui().handlePointer({phase, 0, at}); }
    void tap(Vec2 at) {
        send(PointerPhase::Down, at);
        send(PointerPhase::Up, at);
    }

    plat::Engine engine{plat::EngineConfig{.headless = true}};
    plat::SceneObject* canvas = build::canvas(engine, "Canvas", 0);
};

TEST_F(ClipAndScroll, ControlsTakePressesOnlyInsideTheirClipAndTheWindow) {
    plat::SceneObject* view = build::panel(engine, "view", canvas, {0, 0}, {600, 300});
    view->add<plat::UIClip>();
    plat::SceneObject* strip = build::panel(engine, "strip", view, {0, 0}, {1, 1});
    int inside = 0, beyond = 0, offScreen = 0;
    button("inside", strip, {0, 0}, &inside);
    plat::UIButton* next = button("beyond", strip, {500, 0}, &beyond);  // past the clip's right edge
    button("offScreen", canvas, {700, 0}, &offScreen);                  // past the window's

    tap({0, 0});
    tap({500, 0});
    tap({700, 0});
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(beyond, 0) << "a control clipped away cannot be pressed";
    EXPECT_EQ(offScreen, 0) << "nor one off the window";
    const plat::CanvasFit& screen = engine.ui().screen();
    EXPECT_STREQ(plat::UiSystem::unreachableWhy(next->object(), {500, 0}, screen),
                 "it lies outside its page's visible area");
    EXPECT_STREQ(plat::UiSystem::unreachableWhy(*canvas, {700, 0}, screen), "it lies outside the screen");
    EXPECT_EQ(plat::UiSystem::unreachableWhy(*canvas, {0, 0}, screen), nullptr);

    // Scrolled into the clip, the same button works.
    strip->setLocalPosition({-450, 0, 0});
    tap({50, 0});
    EXPECT_EQ(beyond, 1);
    // The clip cuts the visible area to its box, inside the window.
    const plat::CanvasBox area = plat::UIClip::visibleArea(next->object(), screen);
    EXPECT_EQ(area.min, (Vec2{-300, -150}));
    EXPECT_EQ(area.max, (Vec2{300, 150}));
}

TEST_F(ClipAndScroll, ADragOnTheListMovesTheScrollBarWithTheFinger) {
    plat::SceneObject* view = build::panel(engine, "view", canvas, {0, 0}, {1000, 300});
    auto* drag = view->add<plat::UIScrollView>();
    int claims = 0;
    button("claim", view, {-300, 0}, &claims);
    auto* bar = build::panel(engine, "bar", canvas, {0, -200}, {900, 20})->add<plat::UIScrollBar>();
    bar->vertical = false;
    float seen = -1;
    bar->onValueChanged = [&seen](float v) { seen = v; };
    drag->bar = bar;
    drag->travel = 500;

    send(PointerPhase::Down, {200, 0});
    send(PointerPhase::Move, {100, 0});  // 100 units to the left: 100 / 500 of the way on
    EXPECT_FLOAT_EQ(bar->value(), 0.2f);
    EXPECT_FLOAT_EQ(seen, 0.2f);
    send(PointerPhase::Move, {-1000, 0});  // far past the end stops at it
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    send(PointerPhase::Move, {-900, 0});
    EXPECT_FLOAT_EQ(bar->value(), 0.8f);
    send(PointerPhase::Up, {-900, 0});
    // A button on the list keeps its presses.
    tap({-300, 0});
    EXPECT_EQ(claims, 1);
    EXPECT_FLOAT_EQ(bar->value(), 0.8f);
}

TEST_F(ClipAndScroll, APagedListTurnsAPageOnASwipeAndNotOnATap) {
    plat::SceneObject* view = build::panel(engine, "view", canvas, {0, 0}, {1000, 300});
    std::vector<int> steps;
    view->add<plat::UIScrollView>()->onSwipe = [&steps](int step) { steps.push_back(step); };
    const auto drag = [this](float from, float to) {
        send(PointerPhase::Down, {from, 0});
        send(PointerPhase::Move, {(from + to) / 2, 0});
        send(PointerPhase::Up, {to, 0});
    };
    drag(200, -100);  // to the left: the next page
    drag(-100, 200);  // to the right: the previous one
    drag(0, 50);      // too short to count
    tap({0, 0});
    EXPECT_EQ(steps, (std::vector<int>{1, -1}));
}

}  // namespace
