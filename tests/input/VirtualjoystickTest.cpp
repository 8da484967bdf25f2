// The on-screen joysticks: readings, knob placement, hand placement and the keyboard fallback.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "input/JoystickTestRig.h"
#include "input/Virtualjoystick.h"
#include "input/virtualjoystick2.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiSystem.h"

using input::Virtualjoystick;
using input::virtualjoystick2;

namespace {

using joysticktest::Rig;
using plat::PointerPhase;

// Pivots that make each mapping read −1…1 across the background.
constexpr plat::Vec2 kBottomRight{1, 0};
constexpr plat::Vec2 kBottomLeft{0, 0};

struct Reading {
    const char* name;
    bool second;          // virtualjoystick2 instead of Virtualjoystick
    int sidecount;
    plat::Vec2 pivot;
    plat::Vec2 touch;     // from the background's pivot
    float x, z;           // expected reading
    plat::Vec2 knob;      // expected knob offset from rest
};

class DragStep : public ::testing::TestWithParam<Reading> {};

TEST_P(DragStep, MapsTheTouchIntoAReadingAndAKnobPlace) {
    const Reading& k = GetParam();
    Rig rig(k.pivot);
    plat::Vec3 reading;
    if (k.second) {
        auto* js = rig.bg->add<virtualjoystick2>();
        js->Sidecount = k.sidecount;
        rig.engine.runFrame();
        js->onDrag(rig.event(PointerPhase::Move, rig.at(k.touch)));
        reading = js->inputvector;
    } else {
        auto* js = rig.bg->add<Virtualjoystick>();
        js->Sidecount = k.sidecount;
        js->Bgimage = rig.bg;
        rig.engine.runFrame();
        js->onDrag(rig.event(PointerPhase::Move, rig.at(k.touch)));
        reading = js->inputvector;
    }
    EXPECT_NEAR(reading.x, k.x, 1e-5f);
    EXPECT_EQ(reading.y, 0.0f);
    EXPECT_NEAR(reading.z, k.z, 1e-5f);
    EXPECT_NEAR(rig.knobOffset().x, k.knob.x, 1e-3f);
    EXPECT_NEAR(rig.knobOffset().y, k.knob.y, 1e-3f);
}

const float r = std::sqrt(0.5f);
INSTANTIATE_TEST_SUITE_P(
    Cases, DragStep,
    ::testing::Values(
        // Sidecount 0: x = 2u + 1, z = 2v − 1, length at most 0.1, knob at a fifth.
        Reading{"narrowDiagonal", false, 0, kBottomRight, {-60, 180}, 0.1f * r, 0.1f * r, {0.1f * r * 48, 0.1f * r * 48}},
        Reading{"narrowDown", false, 0, kBottomRight, {-120, 0}, 0, -0.1f, {0, -4.8f}},
        // Sidecount not 0: x = 1 − 2u, length at most 1, knob mirrored at a half.
        Reading{"wideInside", false, 1, kBottomLeft, {60, 120}, 0.5f, 0, {-60, 0}},
        Reading{"wideOutside", false, 1, kBottomLeft, {-240, 480}, r, r, {-r * 120, r * 120}},
        // The plainer joystick: length at most 1 in both mappings, knob at a half.
        Reading{"secondNarrowMapping", true, 0, kBottomRight, {-60, 180}, 0.5f, 0.5f, {60, 60}},
        Reading{"secondLimited", true, 0, kBottomRight, {600, 120}, 1, 0, {120, 0}},
        Reading{"secondMirrored", true, 1, kBottomLeft, {60, 180}, 0.5f, 0.5f, {-60, 60}}),
    [](const auto& info) { return std::string(info.param.name); });

// With Sidecount 0 a drag anywhere far outside still reads a length of exactly 0.1, and the
// knob stays within a fiftieth of the background's size of its rest.
TEST(Virtualjoystick, FarOutsideDragsReadExactlyATenth) {
    const plat::Vec2 far[] = {{-5000, 3000}, {4000, 10}, {-100, -9000}, {7000, 7000}, {-300, 600}};
    Rig rig(kBottomRight);
    auto* js = rig.bg->add<Virtualjoystick>();
    js->Bgimage = rig.bg;
    rig.engine.runFrame();
    for (plat::Vec2 p : far) {
        js->onDrag(rig.event(PointerPhase::Move, rig.at(p)));
        const plat::Vec3 v = js->inputvector;
        EXPECT_NEAR(std::sqrt(v.x * v.x + v.z * v.z), 0.1f, 1e-6f) << p.x << "," << p.y;
        EXPECT_LE(rig.knobOffset().length(), joysticktest::kSize / 50 + 1e-3f);
    }
}

// A touch on the background's vertical middle line reads x exactly 0, so Horizontal() falls
// back to the input axis (0 with no key down) and the reading is purely vertical.
TEST(Virtualjoystick, MiddleLineFallsBackToTheAxis) {
    Rig rig(kBottomRight);
    auto* js = rig.bg->add<Virtualjoystick>();
    js->Bgimage = rig.bg;
    rig.engine.runFrame();
    js->onDrag(rig.event(PointerPhase::Move, rig.at({-120, 240})));
    EXPECT_EQ(js->inputvector.x, 0.0f);
    EXPECT_EQ(js->Horizontal(), 0.0f);
    EXPECT_NEAR(js->Vertical(), 0.1f, 1e-6f);
}

struct KeyCase {
    const char* name;
    const char* key;
    bool horizontal;
    float first;   // Virtualjoystick
    float second;  // virtualjoystick2
};

class KeyboardAxis : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyboardAxis, FirstLimitsTheAxisToATenthSecondGivesItWhole) {
    const KeyCase& k = GetParam();
    Rig rig(kBottomRight);
    auto* a = rig.bg->add<Virtualjoystick>();
    a->Bgimage = rig.bg;
    auto* b = rig.knob->add<virtualjoystick2>();
    rig.engine.input().pushKey({.name = k.key, .down = true});
    rig.engine.runFrame();
    EXPECT_FLOAT_EQ(k.horizontal ? a->Horizontal() : a->Vertical(), k.first);
    EXPECT_FLOAT_EQ(k.horizontal ? b->Horizontal() : b->Vertical(), k.second);
    EXPECT_EQ(k.horizontal ? a->Vertical() : a->Horizontal(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardAxis,
                         ::testing::Values(KeyCase{"right", "right", true, 0.1f, 1},
                                           KeyCase{"left", "a", true, -0.1f, -1},
                                           KeyCase{"up", "up", false, 0.1f, 1},
                                           KeyCase{"down", "s", false, -0.1f, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Virtualjoystick, AFingerReadingWinsOverTheKeyboard) {
    Rig rig(kBottomRight);
    auto* js = rig.bg->add<Virtualjoystick>();
    js->Bgimage = rig.bg;
    rig.engine.input().pushKey({.name = "left", .down = true});
    rig.engine.runFrame();
    js->onDrag(rig.event(PointerPhase::Move, rig.at({0, 120})));  // x = 1, z = 0
    EXPECT_NEAR(js->Horizontal(), 0.1f, 1e-6f);
}

struct HandCase {
    const char* name;
    int type;
    bool followsFinger;      // the press puts the parent under the finger
    plat::Vec3 afterPress;   // parent's local position after the press (unless it follows)
    plat::Vec3 afterRelease;
};

class HandPlacement : public ::testing::TestWithParam<HandCase> {};

TEST_P(HandPlacement, PressAndReleasePlaceTheJoystick) {
    const HandCase& k = GetParam();
    Rig rig(kBottomRight);
    auto* js = rig.bg->add<Virtualjoystick>();
    js->Bgimage = rig.bg;
    js->hand = k.type;
    rig.engine.runFrame();
    const plat::Vec2 touch{-200, -100};
    js->onPointerDown(rig.event(PointerPhase::Down, touch));
    if (k.followsFinger) {
        EXPECT_EQ(rig.parent->position(), (plat::Vec3{touch.x, touch.y, 0}));
    } else {
        EXPECT_EQ(rig.parent->localPosition(), k.afterPress);
    }
    EXPECT_NE(js->inputvector, (plat::Vec3{}));
    js->onPointerUp(rig.event(PointerPhase::Up, touch));
    EXPECT_EQ(rig.parent->localPosition(), k.afterRelease);
    EXPECT_EQ(js->inputvector, (plat::Vec3{}));
    EXPECT_EQ(rig.knobOffset(), (plat::Vec2{}));
}

INSTANTIATE_TEST_SUITE_P(
    Hands, HandPlacement,
    ::testing::Values(HandCase{"left", 0, false, {-430, -170, 0}, {-430, -170, 0}},
                      HandCase{"right", 1, false, {430, -170, 0}, {430, -170, 0}},
                      HandCase{"floatingReturnsRight", 2, true, {}, {430, -170, 0}},
                      HandCase{"unknownLeavesIt", 5, false, joysticktest::kParentStart, joysticktest::kParentStart}),
    [](const auto& info) { return std::string(info.param.name); });

// Through the user interface, as a finger gives it: the floating joystick takes a press far
// from its rectangle and jumps under it, the fixed hands do not; a second finger takes the
// joystick over and the first one's moves and release no longer count.
TEST(Virtualjoystick, OnlyTheFloatingHandTakesPressesAwayFromItsRectangle) {
    for (int type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        Rig rig(kBottomRight);
        rig.canvas->add<plat::Canvas>();
        auto* js = rig.bg->add<Virtualjoystick>();
        js->Bgimage = rig.bg;
        js->hand = type;
        rig.engine.runFrame();
        const plat::Vec3 rest = rig.parent->localPosition();
        plat::UiSystem& ui = rig.engine.ui();
        ui.handlePointer({PointerPhase::Down, 0, {-300, 100}});
        if (type != 2) {
            EXPECT_EQ(js->inputvector, (plat::Vec3{}));
            EXPECT_EQ(rig.parent->localPosition(), rest);
            continue;
        }
        EXPECT_EQ(rig.parent->position(), (plat::Vec3{-300, 100, 0}));
        ui.handlePointer({PointerPhase::Move, 0, {-200, 100}});
        EXPECT_GT(js->inputvector.x, 0.0f);
        ui.handlePointer({PointerPhase::Down, 1, {0, -100}});
        EXPECT_EQ(rig.parent->position(), (plat::Vec3{0, -100, 0}));
        const plat::Vec3 second = js->inputvector;
        ui.handlePointer({PointerPhase::Move, 0, {-400, 100}});
        ui.handlePointer({PointerPhase::Up, 0, {-400, 100}});
        EXPECT_EQ(js->inputvector, second) << "the first finger no longer steers";
        EXPECT_EQ(rig.parent->position(), (plat::Vec3{0, -100, 0}));
        ui.handlePointer({PointerPhase::Move, 1, {0, -200}});
        EXPECT_LT(js->inputvector.z, 0.0f);
        ui.handlePointer({PointerPhase::Up, 1, {0, -200}});
        EXPECT_EQ(js->inputvector, (plat::Vec3{}));
        EXPECT_EQ(rig.parent->localPosition(), js->rightJoyStickPos);
    }
}

// A background with no area cannot map the touch: no reading and the knob stays, but the
// floating joystick has already jumped under the finger.
TEST(Virtualjoystick, UnmappablePressChangesNothingButThePlacement) {
    Rig rig(kBottomRight, 0);
    auto* js = rig.bg->add<Virtualjoystick>();
    js->Bgimage = rig.bg;
    rig.engine.runFrame();
    js->hand = 2;
    js->onPointerDown(rig.event(PointerPhase::Down, {300, 200}));
    EXPECT_EQ(rig.parent->position(), (plat::Vec3{300, 200, 0}));
    EXPECT_EQ(js->inputvector, (plat::Vec3{}));
    EXPECT_EQ(rig.knobOffset(), (plat::Vec2{}));
}

TEST(Virtualjoystick, ThePublishedInstanceIsClearedWithIt) {
    Rig rig(kBottomRight);
    auto* js = rig.bg->add<Virtualjoystick>();
    EXPECT_EQ(Virtualjoystick::mee, js);
    rig.engine.destroy(rig.bg);
    rig.engine.runFrame();
    EXPECT_EQ(Virtualjoystick::mee, nullptr);
}

}  // namespace
