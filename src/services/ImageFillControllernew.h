// The start-up loading bar: fills over `fillingTime` seconds of game time after it is shown
// (keeping the time scale at 1 meanwhile), then hides itself and asks for an app-open advert.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace services {

class ImageFillControllernew : public plat::Component {
public:
    PLAT_COMPONENT(ImageFillControllernew)

    /// The bar (an image whose fill amount runs from 0 to 1).
    plat::Ref<plat::SceneObject> fillImage;
    float targetFillValue = 1.0f;
    float fillingTime = 2.0f;

    void awake() override;
    void onEnable() override;
    void update() override;

    /// The bar's fill amount now.
    float fillAmount() const { return fill_; }
    bool isFilling() const { return isFilling_; }

private:
    void setFill(float value);
    float initialFillValue = 0;
    double fillStartTime = 0;
    bool isFilling_ = false;
    float fill_ = 0;
};

}  // namespace services
