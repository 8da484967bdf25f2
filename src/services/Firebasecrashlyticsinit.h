// The crash-reporting start component. Crash reports are not collected by this game, so its
// start step does nothing; it is kept so the kit's scene holds what a phone build would.
#pragma once

#include "platform/core/Component.h"

namespace services {

class Firebasecrashlyticsinit : public plat::Component {
public:
    PLAT_COMPONENT(Firebasecrashlyticsinit)

    /// Does nothing.
    void start() override {}
};

}  // namespace services
