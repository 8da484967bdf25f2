// The careful floor of the frame benchmark: a logged frame drawn the way a careful program on
// bare SDL would draw the same picture. Draws that fall wholly off the target are left out;
// each picture is drawn from a texture made at the size it is drawn (tinted beforehand, in the
// target's own pixel format), so the renderer copies it pixel for pixel instead of stretching
// and tinting it in every frame; opaque pictures and fills are copied without blending; turned
// pictures are drawn as two triangles; a picture of one colour all over is a fill. Texts, sliced panels and raw pictures keep the logged
// textures. The textures are made in prepare(), which the benchmark does not time.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/render/internal/DrawLog.h"

class CarefulReplay {
public:
    CarefulReplay(SDL_Renderer* renderer, int width, int height);
    ~CarefulReplay();
    CarefulReplay(const CarefulReplay&) = delete;
    CarefulReplay& operator=(const CarefulReplay&) = delete;

    /// Makes the textures `log`'s frame needs and lets go of those it no longer needs.
    void prepare(const plat::DrawLog& log);
    /// Draws `log`'s frame (prepare() first).
    void draw(const plat::DrawLog& log);

private:
    using Key = std::tuple<const plat::Image*, int, int, int, std::uint32_t>;  // picture, w, h, flip, tint
    struct Made {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        std::int64_t lastUsed = 0;
    };
    using Picture = plat::DrawLog::Call::Picture;
    Made* made(const Picture& picture, bool make);
    void picture(const Picture& picture, const Made& made);
    std::optional<std::uint32_t> flat(const plat::Image* image);
    void fill(const Picture& picture);
    bool offTarget(const SDL_FRect& box) const;
    void copy(const plat::DrawLog::Call& call);
    void triangles(const plat::DrawLog& log, const plat::DrawLog::Call& call);

    SDL_Renderer* sdl_;
    int width_, height_;
    std::map<Key, Made> made_;
    std::map<const plat::Image*, std::optional<std::uint32_t>> flat_;  // pictures of one colour
    std::int64_t frame_ = 0;
    std::vector<SDL_Vertex> quad_;
};
