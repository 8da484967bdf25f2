/*
 * Chooses where frames go: a window when one is wanted and can be opened, else a headless backend
 * given the configured window size.
 */
#include "platform/core/Backend.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/headless/internal/HeadlessBackend.h"
#include "platform/sdl/internal/SdlBackend.h"

namespace plat {

std::unique_ptr<Backend> Backend::create(const EngineConfig& config) {
    if (!config.headless) {
        if (auto window = SdlBackend::open(config)) return window;
        log::error("Falling back to headless mode: no window could be opened");
    }
    return std::make_unique<HeadlessBackend>(config.windowWidth, config.windowHeight);
}

}  // namespace plat
