// Writes a picture in memory to a PNG file (the build's icon tool, screenshots of pictures).
//
//   std::string why;
//   if (!plat::writePng(icon, "icons/64x64.png", why)) report(why);
#pragma once

#include <string>

#include "platform/render/Image.h"

namespace plat {

/// Writes `image` to `path` as PNG; false with `why` filled when that fails.
bool writePng(const Image& image, const std::string& path, std::string& why);

}  // namespace plat
