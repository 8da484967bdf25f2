// The moves every page and popup makes: a panel sliding from an offset back to its place, a
// button growing in from nothing, a never-ending pulse, the staggered pop-in of a page's
// buttons, the reveal of buttons after a wait, and the looks a popup shows in turn. Every move
// stops the object's running tweens first, so an entrance cut short by another opening never
// leaves a piece half-way. Missing objects are skipped.
//
//   util::slideIn(popUp.get(), place, util::below(place), 0.5f);
//   util::popInAll({{homeBtn, 0.2f}, {nextBtn, 0.3f}});
//   util::popIn(closeBtn.get(), 0.3f, 0.5f);
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Tween.h"

namespace util {

/// How far off its place a panel starts when it slides in.
inline constexpr float kSlideOffset = 1000.0f;
/// How long a button takes to grow in, unless a page says otherwise.
inline constexpr float kPopSeconds = 0.4f;

/// `place` moved kSlideOffset down (below) or up (above).
plat::Vec3 below(plat::Vec3 place);
plat::Vec3 above(plat::Vec3 place);

/// Puts the object at `from` and springs it to `place` over `seconds` after `delay`, in local
/// space. The handle lets a page that shows while time stands still move on unscaled time.
plat::TweenHandle slideIn(plat::SceneObject* obj, plat::Vec3 place, plat::Vec3 from, float seconds, float delay = 0);

/// Sets the object's scale to 0 (it shows at scale 0 while it waits), then grows it to `rest`
/// over `seconds` after `delay`, spring easing, local space; `done` runs when it has grown.
plat::TweenHandle popIn(plat::SceneObject* obj, float seconds, float delay, plat::Vec3 rest = {1, 1, 1},
           std::function<void()> done = {});

/// One piece of a page's entrance: it grows in after its delay, over its time.
struct PopStep {
    const plat::Ref<plat::SceneObject>& button;
    float delay;
    float seconds = kPopSeconds;
};
/// Grows each piece in, one pop-in each.
void popInAll(std::initializer_list<PopStep> steps);

/// A never-ending linear ping-pong of the object's scale between `from` and its scale now.
void pulse(plat::SceneObject* obj, plat::Vec2 from, float seconds);

/// Shows or hides an object that may be missing.
void show(plat::SceneObject* obj, bool shown);

/// Shows `shown` and hides the other objects of `all` (missing ones are skipped).
void showOnly(std::initializer_list<plat::SceneObject*> all, const plat::SceneObject* shown);

/// Makes a button (an object with a UIButton) take clicks or not.
void setInteractable(plat::SceneObject* button, bool interactable);

/// A timed reveal: counts `timer` on by this frame's game time unless `covered` (something
/// lies over the popup); true once it has reached `seconds`, when it starts over.
bool revealDue(float& timer, float seconds, bool covered);
/// Shows every hidden button of the list with a short pop-in.
void revealButtons(const std::vector<plat::Ref<plat::SceneObject>>& buttons);

/// Hides a popup's looks (its alternative panels) and keeps where the layout put each one.
void hideLooks(const std::vector<plat::Ref<plat::SceneObject>>& looks, std::vector<plat::Vec3>& places);
/// Shows look `index` of a popup (0 when `index` is not one of them, which it then becomes),
/// sliding in from above to its place, and hides the others. Returns the look the next opening
/// shows: the one after it, in turn.
int showLook(const std::vector<plat::Ref<plat::SceneObject>>& looks, const std::vector<plat::Vec3>& places,
             int& index);

}  // namespace util
