/*
 * Drives a timed bar: enabling resets the fill and start time and shows the advert, update derives
 * the fill from elapsed time, and disabling takes the advert down. The fill is recomputed from the
 * clock each frame, so uneven frames do not add up to drift.
 */
#include "services/FakeLoading.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/ui/UIImage.h"
#include "services/AD_Wrapper.h"

namespace services {

void FakeLoading::setFill(float value) {
    fill_ = value;
    if (fillSlider)
        if (auto* image = fillSlider->get<plat::UIImage>()) image->fillAmount = value;
}

void FakeLoading::onEnable() {
    initialFillValue = 0;
    setFill(0);
    isFilling_ = true;
    fillSpeed = (targetFillValue - initialFillValue) / fillingTime;
    fillStartTime = plat::Time::time();
    if (AD_Wrapper::instance) AD_Wrapper::instance->ShowMREC(RectBannerPosition);
}

void FakeLoading::update() {
    if (!isFilling_) return;
    const double elapsed = plat::Time::time() - fillStartTime;
    // The end is decided by the time, not by the fill: the fill may round to full a frame early.
    if (elapsed >= fillingTime) {
        setFill(targetFillValue);
        object().setActive(false);
        if (Action) Action();
        isFilling_ = false;
        return;
    }
    // With fillingTime 5, two seconds elapsed give t = 0.4 and a fill of 0.4. A fillingTime of 0
    // ends in the branch above, before this division.
    const float t = std::clamp(static_cast<float>(elapsed / fillingTime), 0.0f, 1.0f);
    setFill(initialFillValue + t * (targetFillValue - initialFillValue));
}

void FakeLoading::onDisable() {
    if (AD_Wrapper::instance) AD_Wrapper::instance->HideMREC();
}

}  // namespace services
