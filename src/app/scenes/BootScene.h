// The first scene "Boot" (build index 0): the advertising and services kit. The simulated
// outside services, the ad manager with its canvas of pages (drawn above the scene canvases),
// and the kit's single-instance components, all kept across every later load. The ad manager
// plays the splash, keeps the screen awake, counts the session and opens "Menu" once; the
// start-up loading bar then asks for an app-open advert.
#pragma once

#include "platform/core/Engine.h"

namespace scenes {

/// Builds the kit's scene (registered under "Boot", build index 0).
void buildBoot(plat::Engine& engine);

}  // namespace scenes
