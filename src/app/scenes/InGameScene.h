// The match scene "InGame": the arena, its pickups, the player's spinner template, the camera
// and the head-up display.
#pragma once

#include "platform/core/Engine.h"

namespace scenes {

/// Builds the match scene (registered under "InGame", build index 2).
void buildInGame(plat::Engine& engine);

/// Builds one piece of the player's spinner under `parent` (the roster and the split use it).
plat::SceneObject* buildPlayerPiece(plat::Engine& engine, plat::SceneObject* parent);

}  // namespace scenes
