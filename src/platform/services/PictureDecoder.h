// Turns the bytes of a downloaded PNG or JPEG picture into an Image the interface can show.
// Anything else (another format, a damaged file, a picture wider or taller than
// kMaxPictureSide) is not a picture: nothing is returned and `why` says what was wrong.
//
//   std::string why;
//   if (auto image = plat::decodePicture(result.body, why)) raw->setImage(std::move(*image));
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Image.h"

namespace plat {

/// The largest width or height a decoded picture may have.
inline constexpr int kMaxPictureSide = 4096;

/// The picture in `bytes` (PNG or JPEG) as straight RGBA, or nothing with `why` filled.
std::optional<Image> decodePicture(std::string_view bytes, std::string& why);

}  // namespace plat
