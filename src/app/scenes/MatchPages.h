// The match scene's end pages: the continue page, the result page, the target-complete popup
// and the level-up popup, laid out on the match canvas (each hidden until opened) and wired to
// the match driver: its page fields and the hooks its match end calls.
//
//   buildMatchPages(engine, canvas, gm);   // at the end of the match HUD's layout
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace match { class GameManager; }

namespace scenes {

/// Builds the four pages under `canvas` and sets `gm`'s page fields and page hooks.
void buildMatchPages(plat::Engine& engine, plat::SceneObject* canvas, match::GameManager& gm);

}  // namespace scenes
