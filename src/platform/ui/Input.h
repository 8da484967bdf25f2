// Input as the game sees it: pointer events (touch, or the mouse as a touch) in canvas units,
// the named axes "Horizontal" and "Vertical" (arrows, WASD, a gamepad's left stick), and the
// device back key (Escape, a gamepad's back button, Android's back).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace plat {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    int finger = 0;
    Vec2 position;   // canvas units: 1280×720 reference, origin at the centre, y up
};

struct KeyEvent {
    std::string name;  // "left", "right", "up", "down", "escape", "back", "space", "enter", "a".."z"
    bool down = true;
};

class UiSystem;

class Input {
public:
    /// Queues a pointer event for the input phase of the next frame.
    void pushPointer(const PointerEvent& e) { pointerQueue_.push_back(e); }
    /// Queues a key event for the input phase of the next frame. A release queued with its own
    /// press takes effect one frame later.
    void pushKey(const KeyEvent& e) { keyQueue_.push_back(e); }
    /// Sets the gamepad's left stick (each axis in [-1, 1]).
    void setGamepadStick(Vec2 stick) { gamepadStick_ = stick; }

    /// Input phase: applies queued keys and routes queued pointer events to the interface.
    void dispatch(UiSystem& ui);

    /// "Horizontal" or "Vertical" in [-1, 1]; 0 for any other name.
    float getAxis(const std::string& name) const;
    /// True while the key is held.
    bool isKeyDown(const std::string& name) const;
    /// True in the frame in which the key went down.
    bool wasKeyPressed(const std::string& name) const;
    /// The back key went down this frame (escape or back).
    bool backPressed() const { return wasKeyPressed("escape") || wasKeyPressed("back"); }
    /// Releases every key and pointer (when the window loses focus).
    void releaseAll();

private:
    std::vector<PointerEvent> pointerQueue_;
    std::vector<KeyEvent> keyQueue_;
    std::vector<std::string> held_;
    std::vector<std::string> pressedThisFrame_;
    Vec2 gamepadStick_;
};

}  // namespace plat
