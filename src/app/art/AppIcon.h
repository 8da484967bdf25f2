// The application's icon: the first spinner design turning on a rounded sky-blue tile, drawn
// at any square size (the window's icon and the installed icons in the usual sizes).
//
//   plat::Image icon = art::drawAppIcon(64);
#pragma once

#include "platform/render/Image.h"

namespace art {

/// The icon, `size` pixels square (drawn large and averaged down, so small sizes stay clean).
plat::Image drawAppIcon(int size);

/// `image` averaged down (or sampled up) to `width` × `height` pixels.
plat::Image resized(const plat::Image& image, int width, int height);

}  // namespace art
