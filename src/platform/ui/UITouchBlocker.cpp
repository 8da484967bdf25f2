/*
 * Claims presses on its rectangle and leaves them to PointerTarget's empty handlers.
 */
#include "platform/ui/UITouchBlocker.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UIRect.h"

namespace plat {

bool UITouchBlocker::hitTest(Vec2 p) const {
    return UIRect::hits(*this, p);
}

}  // namespace plat
