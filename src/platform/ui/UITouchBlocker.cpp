#include "platform/ui/UITouchBlocker.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UIRect.h"

namespace plat {

bool UITouchBlocker::hitTest(Vec2 p) const {
    if (!isActiveAndEnabled()) return false;
    const auto* rect = object().get<UIRect>();
    return rect && rect->contains(p);
}

}  // namespace plat
