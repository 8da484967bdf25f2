// A breathing scale: from its first frame on, the object's scale swings from (_xx, _yy) to the
// scale it was given, `_time` seconds a leg, after `_delay` seconds. With the defaults it pulses
// between 90 % and 100 % of a unit size, one second each way, for as long as it lives.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Tween.h"

namespace util {

class ScaleObj : public plat::Component {
public:
    PLAT_COMPONENT(ScaleObj)

    float _xx = 0.9f;    // x scale the pulse starts from
    float _yy = 0.9f;    // y scale the pulse starts from
    float _time = 1.0f;  // seconds of one leg
    float _delay = 0;    // seconds before the pulse starts
    plat::Ease _easetype = plat::Ease::Linear;
    plat::LoopType _looptype = plat::LoopType::PingPong;

    /// Starts the pulse tween on the object.
    void start() override;
};

}  // namespace util
