// Implemented by every component that carries a colour (sprites, images, texts), so colour
// and alpha tweens can reach them without knowing their kind.
#pragma once

#include "platform/core/Math.h"

namespace plat {

class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color tint() const = 0;
    virtual void setTint(Color c) = 0;
};

}  // namespace plat
