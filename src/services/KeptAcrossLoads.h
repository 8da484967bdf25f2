// Marks its own scene object as kept across scene loads when it is created.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace services {

class KeptAcrossLoads : public plat::Component {
public:
    PLAT_COMPONENT(KeptAcrossLoads)
    void awake() override { object().keepAcrossLoads(); }
};

}  // namespace services
