#include "platform/render/SpriteRenderer.h"

namespace plat {

void SpriteRenderer::setSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    markDrawable();  // it reaches anew
}

}  // namespace plat
