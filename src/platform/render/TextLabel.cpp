#include "platform/render/TextLabel.h"

namespace plat {

void TextLabel::setText(std::string text) {
    if (text == text_) return;
    // A longer or shorter text reaches farther or less far.
    if (text.size() != text_.size()) markDrawable();
    text_ = std::move(text);
}

void TextLabel::setHeight(float height) {
    if (height == height_) return;
    height_ = height;
    markDrawable();
}

}  // namespace plat
