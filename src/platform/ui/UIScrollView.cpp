#include "platform/ui/UIScrollView.h"

#include "platform/ui/UIRect.h"
#include "platform/ui/UIScrollBar.h"

namespace plat {

bool UIScrollView::hitTest(Vec2 canvasPoint) const { return UIRect::hits(*this, canvasPoint); }

void UIScrollView::onPointerDown(const PointerEvent& e) {
    UIScrollBar* b = bar.get();
    last_ = b && b->vertical ? e.position.y : e.position.x;
}

void UIScrollView::onDrag(const PointerEvent& e) {
    UIScrollBar* b = bar.get();
    if (!b || !b->interactable || travel <= 0) return;
    const float at = b->vertical ? e.position.y : e.position.x;
    // Content follows the finger: a drag to the left shows what lies to the right.
    const float before = b->value();
    b->setValue(before - (at - last_) / travel);
    last_ = at;
    if (b->value() != before && b->onValueChanged) b->onValueChanged(b->value());
}

}  // namespace plat
