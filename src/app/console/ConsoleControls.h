// What the automation console reads from and does to the user-interface controls on an object:
// their text, interactable flag, fill and colour, and where and how to press or type into them.
// Every query looks at the object's own components only (not its children).
#pragma once

#include <optional>
#include <string>

#include "platform/Math.h"

namespace plat {
class SceneObject;
class PointerTarget;
}  // namespace plat

class ConsoleControls {
public:
    /// The text of the object's UIText, TextLabel or UIInputField (first found in that order).
    static std::optional<std::string> text(const plat::SceneObject& object);
    /// The interactable flag of the object's UIButton.
    static std::optional<bool> interactable(const plat::SceneObject& object);
    /// The fill amount of the object's UIImage.
    static std::optional<float> fill(const plat::SceneObject& object);
    /// The colour of the object's first component that carries one.
    static std::optional<plat::Color> color(const plat::SceneObject& object);

    /// The object's UIButton as a press target, or null when it has none (or it is disabled).
    static plat::PointerTarget* button(const plat::SceneObject& object);
    /// The canvas point at the centre of the object's rectangle.
    static plat::Vec2 canvasCentre(const plat::SceneObject& object);

    /// Whether the object has an enabled UIInputField.
    static bool isInputField(const plat::SceneObject& object);
    /// Sets the input field's text as if the player had typed it.
    static void typeText(plat::SceneObject& object, const std::string& value);
};
