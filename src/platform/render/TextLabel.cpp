#include "platform/render/TextLabel.h"

namespace plat {

void TextLabel::setText(std::string text) {
    if (text == text_) return;
    // A longer or shorter text reaches farther or less far.
    const bool resized = text.size() != text_.size();
    text_ = std::move(text);
    if (resized) markDrawableResized();
}

void TextLabel::setHeight(float height) {
    if (height == height_) return;
    height_ = height;
    markDrawableResized();
}

}  // namespace plat
