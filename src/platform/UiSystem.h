// Routes pointer events to the user interface: a press goes to the topmost control under the
// finger that takes presses; drag and release go to the same control.
#pragma once

#include <map>

#include "platform/Input.h"
#include "platform/Ref.h"

namespace plat {

class Component;

/// Implemented by controls that take presses (buttons, input fields, scroll bars, joysticks).
class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    /// Whether a press at this canvas point lands on the control now.
    virtual bool hitTest(Vec2 canvasPoint) const = 0;
    virtual void onPointerDown(const PointerEvent& /*e*/) {}
    virtual void onDrag(const PointerEvent& /*e*/) {}
    virtual void onPointerUp(const PointerEvent& /*e*/) {}
};

class UiSystem {
public:
    /// Sends one pointer event to the control it belongs to.
    void handlePointer(const PointerEvent& e);
    /// The topmost control under a canvas point that takes presses, or null.
    PointerTarget* targetAt(Vec2 canvasPoint) const;

private:
    std::map<int, Ref<Component>> captured_;  // finger -> control that got the press
};

}  // namespace plat
