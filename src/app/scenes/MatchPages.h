// The match scene's end pages: the continue page, the result page, the target-complete popup
// and the level-up popup, laid out on the match canvas (each hidden until the match opens it).
//
//   buildMatchPages(engine, canvas);   // at the end of the match HUD's layout
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace scenes {

/// Builds the match's pages under `canvas`.
void buildMatchPages(plat::Engine& engine, plat::SceneObject* canvas);

}  // namespace scenes
