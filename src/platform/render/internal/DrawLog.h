// Every draw a frame made, when the renderer is asked for it: the frame benchmark replays such
// a log through bare SDL calls to find what the same picture costs without the engine around
// it. Engine-private: it speaks SDL's types.
//
//   plat::DrawLog log;
//   renderer.setDrawLog(&log);
//   renderer.drawFrame(engine, {1280, 720}, false);   // log.calls holds the frame's draws
//   renderer.setDrawLog(nullptr);
//   const plat::RenderStats& s = renderer.lastFrame();
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/render/Image.h"
#include "platform/render/RenderStats.h"

namespace plat {

/// Every draw of a frame, as the renderer handed it to SDL.
struct DrawLog {
    struct Call {
        SDL_Texture* texture = nullptr;  // null: plain colour (triangles only)
        bool wholeTexture = true;        // else `source` picks a part
        SDL_Rect source{};
        SDL_FRect target{};
        double angle = 0;                // degrees clockwise, as SDL takes it
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color color{255, 255, 255, 255};
        /// A registered picture drawn whole (image null for texts, panels and raw pictures):
        /// where it was meant to go, as a replay drawing it its own way needs to know.
        struct Picture {
            const Image* image = nullptr;
            SDL_FRect target{};
            double angle = 0;  // degrees clockwise
            SDL_RendererFlip flip = SDL_FLIP_NONE;
            SDL_Color tint{255, 255, 255, 255};
        } picture;
        /// A plain upright rectangle instead: `target` filled with `color` (blended unless opaque).
        bool fill = false;
        /// Triangles instead of a copy: `vertexCount` vertices from `firstVertex` in `vertices`.
        int firstVertex = 0;
        int vertexCount = 0;
    };
    SDL_Color clearColor{0, 0, 0, 255};
    std::vector<Call> calls;
    std::vector<SDL_Vertex> vertices;

    void clear() {
        calls.clear();
        vertices.clear();
    }
};

}  // namespace plat
