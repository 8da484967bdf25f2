#include "platform/render/SpriteRenderer.h"

namespace plat {

void SpriteRenderer::setSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    markDrawableResized();  // it reaches anew
}

}  // namespace plat
