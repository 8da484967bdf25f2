// The menu's spinner pages: the upgrade page (a strip with one page per spinner design, each
// with its buy, video and select buttons, the step buttons, the coin badge and the coin video)
// and the unlock ladder (nine day slots on a strip moved by a scroll bar). Both cover the menu
// while they are open.
//
//   buildUpgradePage(engine, canvas, menuSettings);
//   buildUnlockPage(engine, canvas, menuSettings);
#pragma once

#include "app/scenes/MenuSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace scenes {

/// Builds the upgrade page "upgradePage" (hidden until opened).
void buildUpgradePage(plat::Engine& engine, plat::SceneObject* canvas, const MenuSettings& settings);
/// Builds the unlock ladder "UnlockPage" (hidden until opened).
void buildUnlockPage(plat::Engine& engine, plat::SceneObject* canvas, const MenuSettings& settings);

}  // namespace scenes
