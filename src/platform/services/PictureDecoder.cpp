/*
 * Reads the picture's size straight from the header bytes, refuses sizes out of range, and only
 * then lets SDL_image decode. The header check that succeeds also selects the PNG or JPEG loader.
 * The decoded surface is converted to RGBA and copied row by row into the returned Image.
 */
#include "platform/services/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace plat {
namespace {

using Bytes = std::string_view;

// The caller must have checked that `count` bytes exist at `at`; four is the most the result
// holds. Bytes 04 00 give 1024.
std::uint32_t bigEndian(Bytes b, std::size_t at, int count) {
    std::uint32_t v = 0;
    for (int i = 0; i < count; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// The size a PNG header declares, read before decoding, so a small file cannot ask for a huge
// picture.
bool pngSize(Bytes b, std::uint32_t& w, std::uint32_t& h) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    // 24 bytes reach just past the height, the last field read here.
    if (b.size() < 24 || std::memcmp(b.data(), kSignature, 8) != 0 || b.substr(12, 4) != "IHDR") return false;
    w = bigEndian(b, 16, 4);
    h = bigEndian(b, 20, 4);
    return true;
}

// The size in a JPEG's first start-of-frame segment.
bool jpegSize(Bytes b, std::uint32_t& w, std::uint32_t& h) {
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF || static_cast<unsigned char>(b[1]) != 0xD8) return false;
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) return false;
        const unsigned marker = static_cast<unsigned char>(b[at + 1]);
        // Extra FF bytes may pad a marker, so step one byte and look again.
        if (marker == 0xFF) { ++at; continue; }
        const std::uint32_t length = bigEndian(b, at + 2, 2);
        // C4, C8 and CC lie in the same range but do not start a frame.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size()) return false;
            h = bigEndian(b, at + 5, 2);
            w = bigEndian(b, at + 7, 2);
            return true;
        }
        // The length counts its own two bytes but not the marker: from 2, a length of 16 leads to
        // 20.
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

std::optional<Image> decodePicture(std::string_view bytes, std::string& why) {
    std::uint32_t w = 0, h = 0;
    const bool png = pngSize(bytes, w, h);
    if (!png && !jpegSize(bytes, w, h)) {
        why = "not a PNG or JPEG picture";
        return std::nullopt;
    }
    if (w == 0 || h == 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
        why = "the picture's size " + std::to_string(w) + "x" + std::to_string(h) + " is out of range";
        return std::nullopt;
    }
    // The stream reads the caller's bytes in place, so they must last until decoding ends.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        why = SDL_GetError();
        return std::nullopt;
    }
    Surface loaded(png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw));
    // The loaders leave the stream open, so it is closed here whether or not decoding worked.
    SDL_RWclose(rw);
    if (!loaded) {
        why = std::string("the picture cannot be decoded: ") + IMG_GetError();
        return std::nullopt;
    }
    Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    // The real dimensions are checked again, because they size the copy below.
    if (!rgba || rgba->w <= 0 || rgba->h <= 0 || rgba->w > kMaxPictureSide || rgba->h > kMaxPictureSide) {
        why = "the picture cannot be decoded";
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    // Rows are copied singly because the surface's pitch may exceed rowBytes.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.pixel(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    rowBytes);
    return image;
}

}  // namespace plat
