/*
 * Wraps the picture's pixels in an SDL surface and has SDL_image write that surface out.
 */
#include "platform/assets/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

namespace plat {

bool writePng(const Image& image, const std::string& path, std::string& why) {
    if (image.empty()) {
        why = "the picture is empty";
        return false;
    }
    // The surface borrows the pixels without copying, so the image must outlive it. Rows are
    // tightly packed: 64 pixels wide means 256 bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                              image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        why = SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) why = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace plat
