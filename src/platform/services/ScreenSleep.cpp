#include "platform/services/ScreenSleep.h"

#include <SDL.h>

namespace plat {
namespace {
bool g_keptAwake = false;
}  // namespace

void ScreenSleep::keepAwake() {
    g_keptAwake = true;
    // Only a started video subsystem has a screen saver to switch off (none when headless).
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_DisableScreenSaver();
}

bool ScreenSleep::isKeptAwake() { return g_keptAwake; }

}  // namespace plat
