// The building blocks of the menu's pages, so their layouts read as a description: captions,
// round icon buttons, pill buttons with an icon, the coin badge and full-screen covers.
//
//   scenes::roundButton(e, "settings", root, {580, 300}, 78, "icon/settings", "Settings", tint, onClick);
//   scenes::pillButton(e, "SelectBtn", card, {0, -170}, {260, 76}, "icon/check", "SELECT", green, onClick);
#pragma once

#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace scenes {

/// The reference canvas.
inline constexpr plat::Vec2 kScreen{1280, 720};
/// The same screen upright: what a page arranged for a portrait window lays out on.
inline constexpr plat::Vec2 kPortraitScreen{720, 1280};
/// The shade a popup lays over the screen behind it.
inline constexpr plat::Color kPopupShade = plat::Color::hex(0x101828, 0.66f);

/// A caption.
plat::SceneObject* label(plat::Engine& e, const std::string& name, plat::SceneObject* parent, plat::Vec3 at,
                         plat::Vec2 size, const std::string& value, float font, plat::Color color, bool bold = true);

/// A white caption with a dark rim, for text over bright buttons and pictures.
plat::SceneObject* rimmedLabel(plat::Engine& e, const std::string& name, plat::SceneObject* parent, plat::Vec3 at,
                               plat::Vec2 size, const std::string& value, float font);

/// A round button with an icon and, when given, a small caption under it.
plat::SceneObject* roundButton(plat::Engine& e, const std::string& name, plat::SceneObject* parent, plat::Vec3 at,
                               float size, const std::string& icon, const std::string& caption, plat::Color tint,
                               std::function<void()> onClick);

/// A pill button with an icon at the left and a caption (named `name` + "Txt").
plat::SceneObject* pillButton(plat::Engine& e, const std::string& name, plat::SceneObject* parent, plat::Vec3 at,
                              plat::Vec2 size, const std::string& icon, const std::string& caption, plat::Color tint,
                              std::function<void()> onClick);

/// The coin badge: a light pill with the coin and the balance text `textName`; returns the
/// badge and sets `text` to the balance text.
plat::SceneObject* coinBadge(plat::Engine& e, const std::string& name, plat::SceneObject* parent, plat::Vec3 at,
                             const std::string& textName, plat::SceneObject*& text);

/// A full-screen picture in `color` that takes every press, so nothing under it can be pressed.
plat::SceneObject* screenCover(plat::Engine& e, const std::string& name, plat::SceneObject* parent, plat::Color color,
                               const std::string& picture = "ui/shade");

}  // namespace scenes
