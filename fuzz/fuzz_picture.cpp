// Fuzzes the picture decoder: the bytes of a downloaded picture.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/PictureDecoder.h"

// Decodes arbitrary bytes and traps unless exactly one of picture and error text comes back and,
// for a picture, unless both sides keep within kMaxPictureSide and the buffer's size is width
// times height times four.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto image = plat::decodePicture(bytes, why);
    if (image.has_value() == !why.empty()) __builtin_trap();
    if (image && (image->width > plat::kMaxPictureSide || image->height > plat::kMaxPictureSide ||
                  image->rgba.size() != static_cast<std::size_t>(image->width) * image->height * 4))
        __builtin_trap();
    return 0;
}
