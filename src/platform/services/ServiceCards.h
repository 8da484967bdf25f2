// The pieces the simulated services draw with: a full-screen card that takes every press (an
// advert, a consent dialog, a web view), a strip (banner, toast) and their captions and buttons.
// Everything goes under the layer the service was given (the kit's canvas), or, when none was
// given, under the services' own canvas, which is kept across scene loads and drawn on top.
//
//   plat::SceneObject* card = plat::cards::fullScreen(engine, layer, "InterstitialAd", plat::cards::kAdColor);
//   plat::cards::caption(engine, card, "AdTitle", {0, 120}, "Advertisement", 48);
//   plat::cards::action(engine, card, "AdCloseBtn", {560, 300}, {90, 90}, "X", [this] { closeShowing(); });
#pragma once

#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace plat::cards {

inline constexpr Color kAdColor = Color::hex(0x2B3A67);
inline constexpr Color kRewardColor = Color::hex(0x5B4BFF);
inline constexpr Color kDialogColor = Color::hex(0xFFFFFF);
inline constexpr Color kTextLight = Color::hex(0xFFFFFF);
inline constexpr Color kTextDark = Color::hex(0x243049);
inline constexpr Color kButtonColor = Color::hex(0x34C759);
inline constexpr Color kCloseColor = Color::hex(0xFF3B30);

/// The parent for service drawings: `given` when it is alive, else the services' own kept
/// canvas (made on first use).
SceneObject* layer(Engine& engine, const Ref<SceneObject>& given);
/// A full-screen card: a backdrop that swallows presses and a centred panel of `color`.
SceneObject* fullScreen(Engine& engine, SceneObject* layer, const std::string& name, Color color);
/// A rounded strip `size` canvas units at `position` (banners, toasts); presses pass through.
SceneObject* strip(Engine& engine, SceneObject* layer, const std::string& name, Vec3 position, Vec2 size,
                   Color color);
/// A caption text under `parent`.
SceneObject* caption(Engine& engine, SceneObject* parent, const std::string& name, Vec3 position,
                     const std::string& value, float fontSize, Color color = kTextLight);
/// A caption on a full-screen card (upright, wrapped to the card's narrower panel there).
SceneObject* cardCaption(Engine& engine, SceneObject* card, const std::string& name, Vec3 position,
                         const std::string& value, float fontSize, Color color = kTextLight);
/// A button under `parent`.
SceneObject* action(Engine& engine, SceneObject* parent, const std::string& name, Vec3 position, Vec2 size,
                    const std::string& label, std::function<void()> onClick, Color tint = kButtonColor);
/// Changes the text of a caption made by `caption` (or a button's caption).
void setCaption(SceneObject* captionObject, const std::string& value);

}  // namespace plat::cards
