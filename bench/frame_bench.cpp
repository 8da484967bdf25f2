// What drawing one frame costs, next to its floor. FrameDraw: a running match (the autopilot
// steering, everything moving) drawn by the headless renderer into its 1280×720 offscreen
// target, frame after frame; MenuFrameDraw: the same for the main menu. Their floors redraw
// each frame's picture with bare SDL calls: the same textures (already made), at the same
// sizes, rotations and tints, in the same order and number, texts included, with nothing of the
// engine around them. The picture is logged from a second, untimed draw of the same frame, so
// the log's own work stays out of both measures.
// Each frame also reports its draw calls and the textures it uploaded (texts rasterised,
// pictures made); the match runs at the shipped counts and at 8× them in an arena grown to
// match, where the screen shows about as much as before. Frames are measured in steady play:
// 20 s into the match (the menu: after its entrance), once a second of drawing has made the
// textures of what is in view.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <ctime>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/headless/internal/HeadlessBackend.h"
#include "platform/render/internal/DrawLog.h"
#include "platform/render/Renderer.h"

#include "BenchRigs.h"

namespace {

constexpr int kMeasuredFrames = 120;
constexpr int kPlayFrames = 900;   // the match plays on 15 s more before it is drawn
constexpr int kSettleFrames = 60;  // drawn before measuring, so the textures in view exist
constexpr plat::Vec2 kOutput{plat::HeadlessBackend::kWidth, plat::HeadlessBackend::kHeight};

/// The drawing thread's own processor time, in seconds: the software renderer draws on this
/// thread alone, and on a shared machine the time another program takes from it is not the
/// frame's.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// The headless backend's offscreen renderer of an engine.
struct Target {
    plat::Renderer* renderer = nullptr;
    SDL_Renderer* sdl = nullptr;
    explicit Target(plat::Engine& e) {
        auto& backend = static_cast<plat::HeadlessBackend&>(e.backend());
        renderer = backend.offscreenRenderer();
        sdl = backend.offscreenTarget();
    }
};

/// The floor's draw of a logged frame: bare SDL, nothing else.
void replay(SDL_Renderer* r, const plat::DrawLog& log) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, log.clearColor.r, log.clearColor.g, log.clearColor.b, 255);
    SDL_RenderClear(r);
    for (const plat::DrawLog::Call& c : log.calls) {
        if (c.vertexCount > 0) {
            if (c.texture) {
                SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.texture, 255);
            }
            SDL_RenderGeometry(r, c.texture, log.vertices.data() + c.firstVertex, c.vertexCount, nullptr, 0);
            continue;
        }
        SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(c.texture, c.color.a);
        SDL_RenderCopyExF(r, c.texture, c.wholeTexture ? nullptr : &c.source, &c.target, c.angle, nullptr, c.flip);
    }
}

/// Runs the measured frames of an engine: each iteration advances the game one frame (not
/// timed) and then times `draw`, which returns the seconds it took.
void measureFrames(benchmark::State& state, plat::Engine& engine, const std::function<double(Target&)>& draw) {
    Target target(engine);
    if (!target.renderer) {
        state.SkipWithError("offscreen drawing is not possible");
        return;
    }
    for (int i = 0; i < kPlayFrames; ++i) engine.runFrame();
    for (int i = 0; i < kSettleFrames; ++i) {
        engine.runFrame();
        target.renderer->drawFrame(engine, kOutput, false);
    }
    double seconds = 0, calls = 0, uploads = 0, bytes = 0;
    for (auto _ : state) {
        engine.runFrame();
        const double s = draw(target);
        state.SetIterationTime(s);
        seconds += s;
        const plat::RenderStats& st = target.renderer->lastFrame();
        calls += st.drawCalls;
        uploads += st.textureUploads;
        bytes += static_cast<double>(st.bytesUploaded);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["frame_us"] = seconds / frames * 1e6;
    state.counters["drawCalls"] = calls / frames;
    state.counters["uploadsPerFrame"] = uploads / frames;
    state.counters["bytesUploadedPerFrame"] = bytes / frames;
}

double timedDraw(Target& t, plat::Engine& engine) {
    const double start = threadSeconds();
    t.renderer->drawFrame(engine, kOutput, false);
    SDL_RenderFlush(t.sdl);
    return threadSeconds() - start;
}

double timedFloor(Target& t, plat::Engine& engine, plat::DrawLog& log) {
    t.renderer->setDrawLog(&log);
    t.renderer->drawFrame(engine, kOutput, false);  // the picture to redraw, not timed
    t.renderer->setDrawLog(nullptr);
    SDL_RenderFlush(t.sdl);
    const double start = threadSeconds();
    replay(t.sdl, log);
    SDL_RenderFlush(t.sdl);
    return threadSeconds() - start;
}

void FrameDraw(benchmark::State& state) {
    bench::Match match(static_cast<int>(state.range(0)));
    plat::Engine& e = *match.engine;
    measureFrames(state, e, [&e](Target& t) { return timedDraw(t, e); });
}

void FrameDrawFloor(benchmark::State& state) {
    bench::Match match(static_cast<int>(state.range(0)));
    plat::Engine& e = *match.engine;
    plat::DrawLog log;
    measureFrames(state, e, [&e, &log](Target& t) { return timedFloor(t, e, log); });
}

void MenuFrameDraw(benchmark::State& state) {
    bench::Menu menu;
    plat::Engine& e = *menu.engine;
    measureFrames(state, e, [&e](Target& t) { return timedDraw(t, e); });
}

void MenuFrameDrawFloor(benchmark::State& state) {
    bench::Menu menu;
    plat::Engine& e = *menu.engine;
    plat::DrawLog log;
    measureFrames(state, e, [&e, &log](Target& t) { return timedFloor(t, e, log); });
}

BENCHMARK(FrameDraw)->Arg(1)->Arg(8)->Iterations(kMeasuredFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameDrawFloor)->Arg(1)->Arg(8)->Iterations(kMeasuredFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(MenuFrameDraw)->Iterations(kMeasuredFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(MenuFrameDrawFloor)->Iterations(kMeasuredFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
