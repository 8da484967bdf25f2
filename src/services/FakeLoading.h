// The fake loading overlay the ad wrapper shows between pages: a bar fills for `fillingTime`
// seconds while a medium-rectangle advert shows, then the overlay hides itself and runs its
// Action once. Showing it again while it fills does not restart it.
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/services/AdNetwork.h"

namespace services {

class FakeLoading : public plat::Component {
public:
    PLAT_COMPONENT(FakeLoading)

    plat::Ref<plat::SceneObject> fillSlider;
    float fillingTime = 5.0f;
    plat::AdPosition RectBannerPosition = plat::AdPosition::Center;
    /// Set by AD_Wrapper::ShowFakeLoading; read by the Action the scene gives.
    bool ShowInterOnDisable = false;
    /// Runs once each time the bar is full.
    std::function<void()> Action;

    void onEnable() override;
    void update() override;
    void onDisable() override;

    float fillAmount() const { return fill_; }
    bool isFilling() const { return isFilling_; }

private:
    void setFill(float value);
    float targetFillValue = 1.0f;
    float initialFillValue = 0;
    float fillSpeed = 0;
    double fillStartTime = 0;
    bool isFilling_ = false;
    float fill_ = 0;
};

}  // namespace services
