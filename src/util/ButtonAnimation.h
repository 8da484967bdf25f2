// A punch of the scale when the button on the same object is pressed: the object's scale jumps
// out by (valueX, valueY) times `Direction`, wobbles and settles back to where it was, over
// `timeValue` seconds of unscaled time (so it also plays on a paused page).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Tween.h"

namespace util {

class ButtonAnimation : public plat::Component {
public:
    PLAT_COMPONENT(ButtonAnimation)

    float valueX = 0.2f;     // punch amount on x
    float valueY = 0.2f;     // punch amount on y
    float timeValue = 0.5f;  // seconds of the punch
    /// Curve of the punch (a punch curve returns to where it began).
    plat::Ease effectType = plat::Ease::Punch;
    /// 1 punches outwards (larger), -1 inwards (smaller).
    int Direction = 1;

    /// Hooks the punch to the click of the button on this object.
    void start() override;
    /// Plays the punch; a punch already running is cut short and restarted from the rest scale.
    void play();

private:
    plat::TweenHandle punch_;
    plat::Vec3 restScale_{1, 1, 1};
};

}  // namespace util
