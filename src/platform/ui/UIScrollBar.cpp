/*
 * Turns presses and drags into a value from 0 to 1. A press fixes the grab offset and later drags
 * reuse it, so onPointerDown has to come before onDrag. Positions are fractions of the track.
 */
#include "platform/ui/UIScrollBar.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UIRect.h"

namespace plat {

Vec2 UIScrollBar::handleSpan() const {
    const float len = clampf(handleSize, 0.01f, 1.0f);
    const float start = value_ * (1 - len);
    return {start, start + len};
}

float UIScrollBar::along(Vec2 p) const {
    const auto* rect = object().get<UIRect>();
    if (!rect) return 0;
    const Vec2 uv = rect->toUv(p);
    return vertical ? uv.y : uv.x;
}

bool UIScrollBar::hitTest(Vec2 p) const {
    return UIRect::hits(*this, p);
}

void UIScrollBar::onPointerDown(const PointerEvent& e) {
    if (!interactable) return;
    const float a = along(e.position);
    const Vec2 span = handleSpan();
    // Held where it was pressed on the handle; a press off it grabs the handle's middle.
    grab_ = (a >= span.x && a <= span.y) ? a - span.x : (span.y - span.x) / 2;
    dragTo(a);
}

void UIScrollBar::onDrag(const PointerEvent& e) {
    if (interactable) dragTo(along(e.position));
}

void UIScrollBar::dragTo(float a) {
    const float len = clampf(handleSize, 0.01f, 1.0f);
    const float room = 1 - len;
    // With a handle of 0.2 the room is 0.8, so a press at 0.5 off the handle gives (0.5 - 0.1) /
    // 0.8 = 0.5. A full-length handle leaves no room to divide by.
    const float v = room > 0 ? clamp01((a - grab_) / room) : 0;
    if (v == value_) return;
    value_ = v;
    if (onValueChanged) onValueChanged(value_);
}

}  // namespace plat
