// Small words for scene layouts, so a layout reads as a description of the scene (part of the
// engine, so the simulated services can draw their cards with them too):
//
//   plat::SceneObject* coin = build::object(engine, "coin", pickups, {3, 4});
//   build::sprite(coin, "coin", 0.8f);
//   plat::SceneObject* play = build::button(engine, canvas, "playClick", {0, -200}, {320, 96}, "Play", onPlay);
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIAnchor.h"

namespace build {

/// A new object under `parent` (a root when null) at a local position.
plat::SceneObject* object(plat::Engine& engine, const std::string& name, plat::SceneObject* parent,
                          plat::Vec3 position = {});

// --- world ---------------------------------------------------------------------------------
/// A sprite of the named picture, `size` world units wide (and high) at scale 1.
void sprite(plat::SceneObject* obj, const std::string& picture, float size, plat::Color tint = plat::Color::white(),
            int order = 0);
/// A world text label `height` world units high.
void worldText(plat::SceneObject* obj, const std::string& text, float height, plat::Color color, bool bold = true);

// --- user interface ------------------------------------------------------------------------
/// A canvas root drawn above canvases of a lower order.
plat::SceneObject* canvas(plat::Engine& engine, const std::string& name, int order);
/// A rectangle of the interface, `size` canvas units, at a local position.
plat::SceneObject* panel(plat::Engine& engine, const std::string& name, plat::SceneObject* parent, plat::Vec3 position,
                         plat::Vec2 size);
/// An image control showing a picture over its rectangle.
plat::SceneObject* image(plat::Engine& engine, const std::string& name, plat::SceneObject* parent, plat::Vec3 position,
                         plat::Vec2 size, const std::string& picture, plat::Color tint = plat::Color::white());
/// A text control.
plat::SceneObject* text(plat::Engine& engine, const std::string& name, plat::SceneObject* parent, plat::Vec3 position,
                        plat::Vec2 size, const std::string& value, float fontSize, plat::Color color,
                        bool bold = false);
/// A button: a tinted pill with a caption (empty for none) calling `onClick`.
plat::SceneObject* button(plat::Engine& engine, const std::string& name, plat::SceneObject* parent,
                          plat::Vec3 position, plat::Vec2 size, const std::string& caption,
                          std::function<void()> onClick, plat::Color tint, const std::string& picture = "ui/button");

/// Holds a user-interface object to a point of the window's safe area (plat::Anchor::TopLeft,
/// ...): it keeps its reference distance from that point on any window. Returns the object.
plat::SceneObject* anchor(plat::SceneObject* obj, plat::Vec2 anchorPoint);
/// Makes a page root shrink to fit whole into the window's safe area; a page arranged for
/// portrait windows too fits the portrait reference on them. Returns the object.
plat::SceneObject* fitWhole(plat::SceneObject* obj, plat::PageShapes shapes = plat::PageShapes::LandscapeOnly);
/// Gives a user-interface object its place on a portrait window, on the 720×1280 portrait
/// reference (held to its anchor point when it has one), and its size there when given.
/// Returns the object.
plat::SceneObject* portrait(plat::SceneObject* obj, plat::Vec3 position, std::optional<plat::Vec2> size = {});
/// Moves an anchored object `by` further on a portrait window (a bottom corner control lifted
/// over the banner advert's strip). Returns the object.
plat::SceneObject* liftUpright(plat::SceneObject* obj, plat::Vec2 by);
/// Makes a cover's rectangle span the whole window. Returns the object.
plat::SceneObject* stretch(plat::SceneObject* obj);

/// Sets what a button calls when clicked.
void setClick(plat::SceneObject* buttonObj, std::function<void()> onClick);

/// Sets the text of a text control or world label on `obj` (no-op when there is none).
void setText(plat::SceneObject* obj, const std::string& value);

}  // namespace build
