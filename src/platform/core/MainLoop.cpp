#include "platform/core/MainLoop.h"

#include <chrono>
#include <utility>

#include "platform/core/Engine.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/core/Log.h"
#endif

namespace plat {

namespace {

using Clock = std::chrono::steady_clock;

struct FrameClock {
    Clock::time_point last = Clock::now();
    /// Seconds since the previous call.
    double tick() {
        const auto now = Clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        return dt;
    }
};

#ifdef __EMSCRIPTEN__
struct WebLoop {
    Engine* engine = nullptr;
    FrameClock clock;
    std::function<void()> afterFirstFrame;
};

void webFrame(void* arg) {
    auto* loop = static_cast<WebLoop*>(arg);
    if (loop->engine->quitRequested()) {
        emscripten_cancel_main_loop();
        log::info("The game has ended; reload the page to play again");
        // The saves go out at once, and the page says that the game has ended.
        EM_ASM({
            if (Module.spinnerStorage) Module.spinnerStorage.requestSync(0);
            if (Module.onGameEnded) Module.onGameEnded();
        });
        return;
    }
    loop->engine->runFrame(loop->clock.tick());
    if (loop->afterFirstFrame) std::exchange(loop->afterFirstFrame, nullptr)();
}

// What the browser build does differently from the desktop one, said once in the log.
void logWebDifferences() {
    const bool isolated =
        EM_ASM_INT({ return (typeof crossOriginIsolated !== 'undefined' && crossOriginIsolated) ? 1 : 0; }) != 0;
    log::info("Web build: the data folder is kept in the browser's storage (IndexedDB) and copied there after "
              "each save");
    log::info("Web build: downloads go through the browser's fetch");
    log::info(isolated ? "Web build: the page is cross-origin isolated, but this build runs the game on one thread"
                       : "Web build: threads are off (the page is not served cross-origin isolated); the game runs "
                         "on one thread");
    log::info("Web build: frames follow the browser's animation frames");
}
#endif

}  // namespace

int runMainLoop(Engine& engine, std::function<void()> afterFirstFrame) {
#ifdef __EMSCRIPTEN__
    logWebDifferences();
    // The loop outlives this call: the page goes on calling frames after main has returned.
    static WebLoop loop;
    loop.engine = &engine;
    loop.clock = FrameClock{};
    loop.afterFirstFrame = std::move(afterFirstFrame);
    // 0 frames a second: follow requestAnimationFrame; true: main does not go on past here, so
    // the engine and everything on main's stack stay alive for the frames.
    emscripten_set_main_loop_arg(webFrame, &loop, 0, true);
    return 0;
#else
    FrameClock clock;
    while (!engine.quitRequested()) {
        engine.runFrame(clock.tick());
        if (afterFirstFrame) std::exchange(afterFirstFrame, nullptr)();
    }
    return 0;
#endif
}

}  // namespace plat
