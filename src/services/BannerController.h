// Hides the banner while its scene object is shown (a page that needs the whole screen) and
// brings it back at the bottom when the object is hidden.
#pragma once

#include "platform/core/Component.h"

namespace services {

class BannerController : public plat::Component {
public:
    PLAT_COMPONENT(BannerController)
    void onEnable() override;
    void onDisable() override;
};

}  // namespace services
