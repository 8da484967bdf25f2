/*
 * Holds the one window and renderer of the --window mode in two globals, which are both null until
 * openWindowTarget() succeeds and again after closeWindowTarget().
 */
#include "WindowTarget.h"

#include <SDL.h>

namespace bench {
namespace {
SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;
}  // namespace

bool openWindowTarget(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // as the game's window
    g_window = SDL_CreateWindow("frame benchmark", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720, 0);
    if (g_window) g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_ACCELERATED);
    // A failed window leaves the renderer null too, so this one test covers both failures.
    if (!g_renderer) {
        // The reason is copied before the clean-up, whose SDL calls could replace it.
        why = SDL_GetError();
        closeWindowTarget();
        return false;
    }
    return true;
}

SDL_Renderer* windowRenderer() { return g_renderer; }

std::string windowRendererName() {
    SDL_RendererInfo info{};
    return g_renderer && SDL_GetRendererInfo(g_renderer, &info) == 0 ? info.name : "";
}

void closeWindowTarget() {
    // The renderer goes before the window it draws to. Null checks and the resets below allow a
    // half-opened target and repeated calls.
    if (g_renderer) SDL_DestroyRenderer(g_renderer);
    if (g_window) SDL_DestroyWindow(g_window);
    g_renderer = nullptr;
    g_window = nullptr;
}

}  // namespace bench
