/*
 * Turns drags into changes of the linked bar's value and reports a swipe on release. A press sets
 * both first_ and last_; drags advance last_ alone, so the release can still measure the whole
 * movement.
 */
#include "platform/ui/UIScrollView.h"

#include <cmath>

#include "platform/ui/UIRect.h"
#include "platform/ui/UIScrollBar.h"

namespace plat {

bool UIScrollView::hitTest(Vec2 canvasPoint) const { return UIRect::hits(*this, canvasPoint); }

float UIScrollView::along(const PointerEvent& e) const {
    const UIScrollBar* b = bar.get();
    return b && b->vertical ? e.position.y : e.position.x;
}

void UIScrollView::onPointerDown(const PointerEvent& e) { first_ = last_ = along(e); }

void UIScrollView::onPointerUp(const PointerEvent& e) {
    const float moved = along(e) - first_;
    if (onSwipe && std::abs(moved) >= swipeDistance) onSwipe(moved < 0 ? 1 : -1);
}

void UIScrollView::onDrag(const PointerEvent& e) {
    UIScrollBar* b = bar.get();
    const float at = along(e);
    // last_ keeps following the finger, so the content does not jump if the bar becomes usable
    // mid-drag.
    if (!b || !b->interactable || travel <= 0) {
        last_ = at;
        return;
    }
    // Content follows the finger: a drag to the left shows what lies to the right.
    const float before = b->value();
    // With travel 400, a drag 100 to the left takes 0.2 to 0.45.
    b->setValue(before - (at - last_) / travel);
    last_ = at;
    // setValue() clamps silently, so dragging on past an end makes no call.
    if (b->value() != before && b->onValueChanged) b->onValueChanged(b->value());
}

}  // namespace plat
