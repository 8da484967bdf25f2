/*
 * One looping tween does the work, ending at the scale read once in start and leaving z unchanged.
 */
#include "util/ScaleObj.h"

#include "platform/core/SceneObject.h"

namespace util {

void ScaleObj::start() {
    const plat::Vec3 own = object().localScale();
    plat::Tween::scale(&object(), own, _time)
        .from({_xx, _yy, own.z})
        .delay(_delay)
        .ease(_easetype)
        .loop(_looptype);
}

}  // namespace util
