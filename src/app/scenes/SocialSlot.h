// The social slot of the main menu: one place that shows the next social network the player
// has not used yet, with the coins it pays once (the reward coins are the kit's, from Boot's
// settings).
//
//   scenes::buildSocialSlot(engine, menuRoot, {-370, -295});
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace scenes {

/// Builds "SocialBtnsController" at `at` under `parent`: four network buttons in one place
/// (FacebookBtn, YoutubeBtn, TwitterBtn, InstagramBtn), each with its coin text. Returns the slot.
plat::SceneObject* buildSocialSlot(plat::Engine& e, plat::SceneObject* parent, plat::Vec3 at);

}  // namespace scenes
