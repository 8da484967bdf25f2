// The backend with no window and no events (tests, the automation console, simulations).
// Nothing is drawn until a screenshot is asked for; then the frame is drawn with SDL's
// software renderer into a surface of the configured window size (1280×720 unless told) and
// saved as PNG. Needs no display.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Backend.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace plat {

class Renderer;

class HeadlessBackend : public Backend {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    explicit HeadlessBackend(int width = kWidth, int height = kHeight);
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    bool hasWindow() const override { return false; }
    void pumpEvents(Engine& /*engine*/) override {}
    void present(Engine& /*engine*/) override {}
    /// Draws the current frame offscreen and writes it to `path` as PNG at the window size.
    bool screenshot(Engine& engine, const std::string& path, int& width, int& height) override;
    Vec2 viewSize() const override { return {static_cast<float>(width_), static_cast<float>(height_)}; }

    /// The offscreen renderer the screenshots draw with and the SDL renderer under it (made on
    /// first use; null when offscreen drawing is not possible). For the frame benchmark.
    Renderer* offscreenRenderer() { return ensureSurface() ? renderer_.get() : nullptr; }
    SDL_Renderer* offscreenTarget() { return ensureSurface() ? sdl_ : nullptr; }

private:
    bool ensureSurface();

    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace plat
