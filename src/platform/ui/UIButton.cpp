/*
 * Turns a pointer's down, drag and up into clicks and hold calls. Down records the press, drag
 * changes only whether it counts as over the button, and up tests the position again before
 * clicking.
 */
#include "platform/ui/UIButton.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UIRect.h"

namespace plat {

bool UIButton::hitTest(Vec2 p) const {
    return UIRect::hits(*this, p);
}

void UIButton::onPointerDown(const PointerEvent& /*e*/) {
    pressed_ = interactable;
    over_ = true;
    held_ = interactable && onPress;
    if (held_) {
        auto handler = onPress;
        handler();
    }
}

void UIButton::onDrag(const PointerEvent& e) { over_ = hitTest(e.position); }

void UIButton::onPointerUp(const PointerEvent& e) {
    const bool click = pressed_ && interactable && hitTest(e.position);
    const bool release = held_ && onRelease;
    // Cleared before the handlers run, so one that asks isPressed() already sees the press as
    // over.
    pressed_ = false;
    over_ = false;
    held_ = false;
    if (release) {
        auto handler = onRelease;
        handler();
    }
    if (click && onClick) {
        // Copy first: the handler may replace onClick or destroy the button.
        auto handler = onClick;
        handler();
    }
}

Color UIButton::stateTint() const {
    if (!interactable) return disabledTint;
    return isPressed() ? pressedTint : Color::white();
}

}  // namespace plat
