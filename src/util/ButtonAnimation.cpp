/*
 * A press plays the punch first and then runs the click handler the button had before start
 * wrapped it.
 */
#include "util/ButtonAnimation.h"

#include <utility>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIButton.h"

namespace util {

void ButtonAnimation::start() {
    auto* button = object().get<plat::UIButton>();
    if (!button) return;
    // The handler belongs to the button, so it holds a Ref and skips the punch once this component
    // is gone.
    plat::Ref<ButtonAnimation> self = this;
    auto previous = std::move(button->onClick);
    button->onClick = [self, previous] {
        if (ButtonAnimation* a = self.get(); a && a->isActiveAndEnabled()) a->play();
        if (previous) previous();
    };
}

void ButtonAnimation::play() {
    // The rest scale is read only between punches; read in mid-punch, a stretched scale would
    // become the new rest.
    if (punch_.running()) {
        punch_.stop();
        object().setLocalScale(restScale_);
    } else {
        restScale_ = object().localScale();
    }
    const float d = static_cast<float>(Direction);
    const plat::Vec3 peak = restScale_ + plat::Vec3{valueX * d, valueY * d, 0};
    punch_ = plat::Tween::scale(&object(), peak, timeValue).ease(effectType).unscaled();
}

}  // namespace util
