/*
 * Reports a hit while the blocker is active and enabled and its object's UIRect contains the
 * point.
 */
#include "platform/UITouchBlocker.h"

#include "platform/SceneObject.h"
#include "platform/UIRect.h"

namespace plat {

bool UITouchBlocker::hitTest(Vec2 p) const {
    if (!isActiveAndEnabled()) return false;
    const auto* rect = object().get<UIRect>();
    return rect && rect->contains(p);
}

}  // namespace plat
