#include "platform/ui/Input.h"

#include <algorithm>

#include "platform/ui/UiSystem.h"

namespace plat {

void Input::dispatch(UiSystem& ui) {
    pressedThisFrame_.clear();
    // A key released in the same frame it went down stays held until the next frame, so even
    // the shortest tap is seen by the game once.
    std::vector<KeyEvent> later;
    for (const KeyEvent& k : keyQueue_) {
        auto it = std::find(held_.begin(), held_.end(), k.name);
        const bool pressedNow =
            std::find(pressedThisFrame_.begin(), pressedThisFrame_.end(), k.name) != pressedThisFrame_.end();
        if (k.down) {
            if (it == held_.end()) held_.push_back(k.name);
            pressedThisFrame_.push_back(k.name);
        } else if (pressedNow) {
            later.push_back(k);
        } else if (it != held_.end()) {
            held_.erase(it);
        }
    }
    keyQueue_.swap(later);
    // Copy first: a handler may queue more input (it then waits for the next frame).
    std::vector<PointerEvent> events;
    events.swap(pointerQueue_);
    for (const PointerEvent& e : events) ui.handlePointer(e);
}

float Input::getAxis(const std::string& name) const {
    auto held = [this](const char* k) { return isKeyDown(k) ? 1.0f : 0.0f; };
    float v = 0;
    if (name == "Horizontal") {
        v = held("right") + held("d") - held("left") - held("a") + gamepadStick_.x;
    } else if (name == "Vertical") {
        v = held("up") + held("w") - held("down") - held("s") + gamepadStick_.y;
    }
    return clampf(v, -1.0f, 1.0f);
}

bool Input::isKeyDown(const std::string& name) const {
    return std::find(held_.begin(), held_.end(), name) != held_.end();
}

bool Input::wasKeyPressed(const std::string& name) const {
    return std::find(pressedThisFrame_.begin(), pressedThisFrame_.end(), name) != pressedThisFrame_.end();
}

void Input::releaseAll() {
    held_.clear();
    gamepadStick_ = {};
}

}  // namespace plat
