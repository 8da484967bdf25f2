// A one-line text field on its object's UIRect. A press focuses it; in a window the keyboard
// then types into it (Backspace deletes, Enter ends the edit); a press elsewhere ends the edit.
// The automation console types with setTextAsTyped().
//
//   auto* f = obj->add<plat::UIInputField>();
//   f->placeholder = "Your name";
//   f->characterLimit = 12;
//   f->onEndEdit = [](const std::string& name) { plat::Prefs::setString("PlayerName", name); };
//
// The field draws its text (or the placeholder, faded) itself, left aligned, with a caret while
// focused; put a UIImage on the same object for its background.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Tintable.h"
#include "platform/ui/UiSystem.h"

namespace plat {

class UIInputField : public Component, public PointerTarget, public Tintable {
public:
    PLAT_COMPONENT(UIInputField)
    UIInputField() : Component(DrawKind::InputField) {}

    /// Shown, faded, while the text is empty.
    std::string placeholder;
    /// Most characters (code points) the text may hold; 0 for no limit.
    int characterLimit = 0;
    bool interactable = true;
    /// Font size in canvas units.
    float fontSize = 28;
    /// Called with the new text whenever it changes.
    std::function<void(const std::string&)> onValueChanged;
    /// Called with the text when an edit ends.
    std::function<void(const std::string&)> onEndEdit;

    const std::string& text() const { return text_; }
    /// Sets the text from code (limited, no calls).
    void setText(const std::string& text);
    /// Sets the text as a player typing it and finishing would: limited to the character limit,
    /// onValueChanged when it changed, then onEndEdit.
    void setTextAsTyped(const std::string& text);

    /// Appends typed text (within the limit); onValueChanged when it changed.
    void type(const std::string& utf8);
    /// Deletes the last character; onValueChanged when it changed.
    void backspace();
    /// Ends the edit: onEndEdit with the text.
    void endEdit();
    /// Whether the field has the keyboard focus.
    bool isFocused() const;

    bool hitTest(Vec2 canvasPoint) const override;
    void onPointerDown(const PointerEvent& e) override;
    void onDisable() override;

    /// The colour of the text (alpha included).
    Color tint() const override { return color_; }
    void setTint(Color c) override { color_ = c; }

private:
    void changeTo(std::string text);

    std::string text_;
    Color color_ = Color::hex(0x23304A);
};

/// The number of code points in a UTF-8 string.
int utf8Length(const std::string& s);
/// The first `count` code points of a UTF-8 string.
std::string utf8Prefix(const std::string& s, int count);

}  // namespace plat
