// An opaque white picture of a given size, for tests that register a picture and look at where
// or how it is drawn rather than at what it shows.
#pragma once

#include "platform/render/Image.h"

namespace testutil {

inline plat::Image whitePicture(int width, int height) {
    plat::Image img(width, height);
    for (auto& v : img.rgba) v = 255;
    return img;
}

}  // namespace testutil
