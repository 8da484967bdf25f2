// Small moves the menu scene's pages share: the button sound, a pop-in that grows an object
// from nothing to its scale, and a slide from an offset back to an object's place. Every move
// stops the object's running tweens first, so an entrance cut short by another opening never
// leaves a piece half-way.
//
//   progression::popIn(closeBtn.get(), 0.3f, 0.5f);
//   progression::slideInFrom(panel.get(), panelPlace, {panelPlace.x, 1000, panelPlace.z}, 0.4f);
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace progression {

/// The menu's button clip (MenuSounds::Button), when the scene has a clip manager.
void buttonSound();

/// Sets the object's scale to `rest`, then grows it from (0, 0) to `rest` over `seconds` after
/// `delay`, spring easing, local space. It shows at scale 0 while it waits.
void popIn(plat::SceneObject* obj, float seconds, float delay, plat::Vec3 rest = {1, 1, 1});

/// Puts the object at `from` and moves it to `place` over `seconds`, spring easing, local space.
void slideInFrom(plat::SceneObject* obj, plat::Vec3 place, plat::Vec3 from, float seconds);

/// Shows or hides an object that may be missing.
void show(plat::SceneObject* obj, bool shown);

/// Hides a popup's looks (its alternative panels) and keeps where the layout put each one.
void hideLooks(const std::vector<plat::Ref<plat::SceneObject>>& looks, std::vector<plat::Vec3>& places);

/// Shows look `index` of a popup (0 when `index` is not one of them, which it then becomes),
/// sliding in from above to its place, and hides the others. Returns the look the next opening
/// shows: the one after it, in turn.
int showLook(const std::vector<plat::Ref<plat::SceneObject>>& looks, const std::vector<plat::Vec3>& places,
              int& index);

/// The reward popups' reveal: counts `timer` on by this frame's game time while the popup is
/// seen (the menu advert page covering it does not count); true once it has reached `seconds`,
/// when it starts over.
bool revealDue(float& timer, float seconds);
/// Shows every hidden button of the list with a short pop-in.
void revealButtons(const std::vector<plat::Ref<plat::SceneObject>>& buttons);

}  // namespace progression
