// The free spin scene "FreeMode": the chosen spinner as a big button to press, the coin badge,
// a hint and the back control, with the menu's clip list.
#pragma once

#include "platform/core/Engine.h"

namespace scenes {

/// Builds the free spin scene (registered under "FreeMode", build index 3).
void buildFreeMode(plat::Engine& engine);

}  // namespace scenes
