#include "platform/headless/internal/HeadlessBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

namespace plat {

HeadlessBackend::HeadlessBackend(int width, int height)
    : width_(width > 0 ? width : kWidth), height_(height > 0 ? height : kHeight) {}

HeadlessBackend::~HeadlessBackend() {
    renderer_.reset();  // its textures belong to the software renderer
    // Goes before the surface, which it draws into.
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool HeadlessBackend::ensureSurface() {
    if (sdl_) return true;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        log::error(std::string("Offscreen drawing is not possible: ") + SDL_GetError());
        return false;
    }
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        log::error(std::string("Offscreen drawing is not possible: ") + SDL_GetError());
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        return false;
    }
    renderer_ = std::make_unique<Renderer>(sdl_);
    return true;
}

bool HeadlessBackend::screenshot(Engine& engine, const std::string& path, int& width, int& height) {
    width = width_;
    height = height_;
    if (!ensureSurface()) return false;
    renderer_->drawFrame(engine, viewSize(), false);
    SDL_RenderPresent(sdl_);
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        log::error("The screenshot could not be written to " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace plat
