/*
 * Fills a bar by elapsed time each frame, then hides it and requests the app-open advert. Each
 * enabling restarts the fill from 0.
 */
#include "services/ImageFillControllernew.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/UIImage.h"
#include "services/AD_Wrapper.h"

namespace services {

void ImageFillControllernew::awake() { object().keepAcrossLoads(); }

void ImageFillControllernew::onEnable() {
    initialFillValue = 0;
    setFill(0);
    isFilling_ = true;
    fillStartTime = plat::Time::time();
}

void ImageFillControllernew::setFill(float value) {
    fill_ = value;
    if (fillImage)
        if (auto* image = fillImage->get<plat::UIImage>()) image->fillAmount = value;
}

void ImageFillControllernew::update() {
    // Stands before the filling test, so it applies on every update. The bar counts game time, and
    // a time scale of 0 would hold it still.
    plat::Time::setTimeScale(1);
    if (!isFilling_) return;
    const double elapsed = plat::Time::time() - fillStartTime;
    // With fillingTime 2, half a second elapsed gives t = 0.25.
    const float t = std::clamp(static_cast<float>(elapsed / fillingTime), 0.0f, 1.0f);
    setFill(initialFillValue + t * (targetFillValue - initialFillValue));
    if (elapsed >= fillingTime) {
        setFill(targetFillValue);
        isFilling_ = false;
        object().setActive(false);
        if (AD_Wrapper::instance) AD_Wrapper::instance->ShowAppOpen();
        plat::log::info("SHOW OPEN");
    }
}

}  // namespace services
