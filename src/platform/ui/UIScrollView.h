// Drag-to-scroll for a list whose position follows a scroll bar: a press on the list's
// rectangle (where no button on it takes the press) and a drag along it move the bar's value,
// so the list and the bar's handle follow the finger together.
//
//   auto* view = viewport->add<plat::UIScrollView>();
//   view->bar = barObject->get<plat::UIScrollBar>();
//   view->travel = contentWidth - viewportWidth;   // canvas units from value 0 to value 1
#pragma once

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

    bool hitTest(Vec2 canvasPoint) const override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;

private:
    float last_ = 0;  // the finger's last position along the list, canvas units
};

}  // namespace plat
