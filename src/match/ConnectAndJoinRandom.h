// Triggers the start of a match half a second after the scene loads.
#pragma once

#include "platform/core/Component.h"

namespace match {

class ConnectAndJoinRandom : public plat::Component {
public:
    PLAT_COMPONENT(ConnectAndJoinRandom)
    void start() override;
    void createPlayerInOfflineMode();
};

}  // namespace match
