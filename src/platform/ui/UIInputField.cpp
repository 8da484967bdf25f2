/*
 * Edits a UTF-8 string by whole code points and reports changes. Typing, backspace and
 * setTextAsTyped go through changeTo, which applies the limit and calls onValueChanged; setText
 * applies the limit silently. Focus is held by the engine's UI, not by the field.
 */
#include "platform/ui/UIInputField.h"

#include "platform/core/Engine.h"
#include "platform/ui/UIRect.h"

namespace plat {
namespace {
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

int utf8Length(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if (!isContinuation(c)) ++n;
    return n;
}

std::string utf8Prefix(const std::string& s, int count) {
    int seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(s[i]))) continue;
        // Cuts just before the first byte of the next code point, so none is split: "aéb" with
        // count 2 stops at i = 3 and keeps three bytes.
        if (seen == count) return s.substr(0, i);
        ++seen;
    }
    return s;
}

void UIInputField::setText(const std::string& text) {
    text_ = characterLimit > 0 ? utf8Prefix(text, characterLimit) : text;
}

void UIInputField::changeTo(std::string text) {
    if (characterLimit > 0) text = utf8Prefix(text, characterLimit);
    // Compared after limiting: with a limit of 3, typing "d" after "abc" gives "abc" again and no
    // call.
    if (text == text_) return;
    text_ = std::move(text);
    if (onValueChanged) onValueChanged(text_);
}

void UIInputField::setTextAsTyped(const std::string& text) {
    changeTo(text);
    endEdit();
}

void UIInputField::type(const std::string& utf8) { changeTo(text_ + utf8); }

void UIInputField::backspace() {
    if (text_.empty()) return;
    changeTo(utf8Prefix(text_, utf8Length(text_) - 1));
}

void UIInputField::endEdit() {
    if (onEndEdit) onEndEdit(text_);
}

bool UIInputField::isFocused() const { return engine().ui().focusedField() == this; }

bool UIInputField::hitTest(Vec2 p) const {
    return UIRect::hits(*this, p);
}

void UIInputField::onPointerDown(const PointerEvent& /*e*/) {
    if (interactable) engine().ui().focus(this);
}

void UIInputField::onDisable() {
    // Only the focused field clears the focus, so disabling another one leaves the player's typing
    // alone.
    if (isFocused()) engine().ui().focus(nullptr);
}

}  // namespace plat
