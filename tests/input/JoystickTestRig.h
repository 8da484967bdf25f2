// A joystick on a headless canvas for the joystick tests: a parent that moves, the background
// (240 × 240) that takes touches, and the knob resting at the background's middle.
#pragma once

#include "platform/core/Engine.h"
#include "platform/ui/Input.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

namespace joysticktest {

constexpr float kSize = 240;
constexpr plat::Vec3 kParentStart{100, -50, 0};

struct Rig {
    explicit Rig(plat::Vec2 pivot, float size = kSize) {
        canvas = engine.createObject("Canvas");
        parent = engine.createObject("JoyStickParent", canvas);
        parent->setLocalPosition(kParentStart);
        bg = engine.createObject("Bgimage", parent);
        auto* rect = bg->add<plat::UIRect>();
        rect->size = {size, size};
        rect->pivot = pivot;
        bg->add<plat::UIImage>();
        knob = engine.createObject("Joystickimage", bg);
        knobRest = {(0.5f - pivot.x) * size, (0.5f - pivot.y) * size, 0};
        knob->setLocalPosition(knobRest);
        knob->add<plat::UIImage>();
    }

    /// The canvas point `local` away from the background's pivot.
    plat::Vec2 at(plat::Vec2 local) const { return bg->position().xy() + local; }
    plat::PointerEvent event(plat::PointerPhase phase, plat::Vec2 canvasPoint) const {
        return {.phase = phase, .finger = 0, .position = canvasPoint};
    }
    /// How far the knob is from its rest.
    plat::Vec2 knobOffset() const { return (knob->localPosition() - knobRest).xy(); }

    plat::Engine engine{plat::EngineConfig{.headless = true}};
    plat::SceneObject* canvas = nullptr;
    plat::SceneObject* parent = nullptr;
    plat::SceneObject* bg = nullptr;
    plat::SceneObject* knob = nullptr;
    plat::Vec3 knobRest{};
};

}  // namespace joysticktest
