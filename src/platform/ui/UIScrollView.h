// Drag-to-scroll for a list whose position follows a scroll bar: a press on the list's
// rectangle (where no button on it takes the press) and a drag along it move the bar's value,
// so the list and the bar's handle follow the finger together. A list that moves a page at a
// time takes a swipe instead: a drag of at least `swipeDistance` calls `onSwipe`.
//
//   auto* view = viewport->add<plat::UIScrollView>();
//   view->bar = barObject->get<plat::UIScrollBar>();
//   view->travel = contentWidth - viewportWidth;   // canvas units from value 0 to value 1
//
//   pager->add<plat::UIScrollView>()->onSwipe = [](int step) { step > 0 ? next() : previous(); };
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiSystem.h"

namespace plat {

class UIScrollBar;

class UIScrollView : public Component, public PointerTarget {
public:
    PLAT_COMPONENT(UIScrollView)

    /// The bar the list follows.
    Ref<UIScrollBar> bar;
    /// How far the content moves, in canvas units, from the bar's value 0 to 1.
    float travel = 0;
    /// Called on release after a drag along the list: +1 when it went left or down (show what
    /// follows), -1 when right or up.
    std::function<void(int)> onSwipe;
    /// The least drag, in canvas units, that counts as a swipe.
    float swipeDistance = 80;

    bool hitTest(Vec2 canvasPoint) const override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

private:
    /// The finger's position along the list.
    float along(const PointerEvent& e) const;

    float first_ = 0;  // where the finger came down along the list, canvas units
    float last_ = 0;   // its last position
};

}  // namespace plat
