// A cover that takes every press on its object's UIRect and does nothing with it, so nothing
// drawn under it can be pressed while it is shown: loading screens and full-screen pages that
// must not let taps through to the scene behind them.
//
//   build::image(engine, "Backdrop", overlay, {0, 0, 0}, {1280, 720}, "ui/shade")
//       ->add<plat::UITouchBlocker>();
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiSystem.h"

namespace plat {

class UITouchBlocker : public Component, public PointerTarget {
public:
    PLAT_COMPONENT(UITouchBlocker)

    /// On the object's rectangle while it is shown.
    bool hitTest(Vec2 canvasPoint) const override;
};

}  // namespace plat
