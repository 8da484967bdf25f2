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

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/headless/internal/HeadlessBackend.h"
#include "platform/render/internal/DrawLog.h"
#include "platform/render/Renderer.h"

#include "BenchRigs.h"
#include "CarefulReplay.h"
#include "WindowTarget.h"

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

/// Where an engine's frames are drawn: the headless backend's offscreen renderer, or in
/// --window mode a renderer of its own on the window's SDL renderer. Either way a draw is timed
/// on the drawing thread's processor time up to its flush; a window's renderer rasterises on
/// other threads and later, so its work is waited for (a pixel read back) outside the timing.
struct Target {
    plat::Renderer* renderer = nullptr;
    SDL_Renderer* sdl = nullptr;
    bool window = false;
    std::unique_ptr<plat::Renderer> own;
    explicit Target(plat::Engine& e) {
        if (SDL_Renderer* w = bench::windowRenderer()) {
            window = true;
            sdl = w;
            own = std::make_unique<plat::Renderer>(w);
            renderer = own.get();
            return;
        }
        auto& backend = static_cast<plat::HeadlessBackend&>(e.backend());
        renderer = backend.offscreenRenderer();
        sdl = backend.offscreenTarget();
    }
    /// Hands what was drawn to the renderer (timed).
    void flush() const { SDL_RenderFlush(sdl); }
    /// Waits until what was drawn is done (not timed).
    void finish() const {
        SDL_RenderFlush(sdl);
        if (!window) return;
        std::uint32_t pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    }
    /// Window frames are drawn smoothed, as a window draws them.
    bool smoothed() const { return window; }
};

/// The floor's draw of a logged frame: bare SDL, nothing else, each call as the game made it.
void replay(SDL_Renderer* r, const plat::DrawLog& log) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, log.clearColor.r, log.clearColor.g, log.clearColor.b, 255);
    SDL_RenderClear(r);
    for (const plat::DrawLog::Call& c : log.calls) {
        if (c.fill) {
            SDL_SetRenderDrawBlendMode(r, c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(r, &c.target);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            continue;
        }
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
        const SDL_Rect* source = c.wholeTexture ? nullptr : &c.source;
        if (c.angle != 0 || c.flip != SDL_FLIP_NONE) SDL_RenderCopyExF(r, c.texture, source, &c.target, c.angle, nullptr, c.flip);
        else SDL_RenderCopyF(r, c.texture, source, &c.target);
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
        target.renderer->drawFrame(engine, kOutput, target.smoothed());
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
    t.finish();
    const double start = threadSeconds();
    t.renderer->drawFrame(engine, kOutput, t.smoothed());
    t.flush();
    const double seconds = threadSeconds() - start;
    t.finish();
    return seconds;
}

double timedFloor(Target& t, plat::Engine& engine, plat::DrawLog& log) {
    t.renderer->setDrawLog(&log);
    t.renderer->drawFrame(engine, kOutput, t.smoothed());  // the picture to redraw, not timed
    t.renderer->setDrawLog(nullptr);
    t.finish();
    const double start = threadSeconds();
    replay(t.sdl, log);
    t.flush();
    const double seconds = threadSeconds() - start;
    t.finish();
    return seconds;
}

/// The target's pixels now.
std::vector<std::uint32_t> pixels(SDL_Renderer* r) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(kOutput.x * kOutput.y));
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), static_cast<int>(kOutput.x) * 4);
    return out;
}

/// How far two pictures of the frame lie apart: the mean difference of a colour channel (0-255)
/// and the share of pixels with a channel more than 32 off.
struct PictureDifference {
    double meanChannel = 0, shareOff = 0;
    static PictureDifference of(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        PictureDifference d;
        double sum = 0;
        std::size_t off = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            int worst = 0;
            for (int shift : {0, 8, 16}) {
                const int x = static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF);
                sum += std::abs(x);
                worst = std::max(worst, std::abs(x));
            }
            off += worst > 32 ? 1 : 0;
        }
        d.meanChannel = sum / (3.0 * static_cast<double>(a.size()));
        d.shareOff = static_cast<double>(off) / static_cast<double>(a.size());
        return d;
    }
};

/// The careful floor's draw of a frame: the game's picture is drawn and logged first (not
/// timed), the textures the careful draw needs are made (not timed), then the careful draw is
/// timed and its picture compared with the game's.
double timedCareful(Target& t, plat::Engine& engine, plat::DrawLog& log, CarefulReplay& careful,
                    PictureDifference& total) {
    t.renderer->setDrawLog(&log);
    t.renderer->drawFrame(engine, kOutput, t.smoothed());
    t.renderer->setDrawLog(nullptr);
    t.finish();
    const std::vector<std::uint32_t> game = pixels(t.sdl);
    careful.prepare(log);
    t.finish();
    const double start = threadSeconds();
    careful.draw(log);
    t.flush();
    const double seconds = threadSeconds() - start;
    t.finish();
    const PictureDifference d = PictureDifference::of(game, pixels(t.sdl));
    total.meanChannel += d.meanChannel;
    total.shareOff += d.shareOff;
    return seconds;
}

/// Measures the careful floor of an engine's frames, with the picture's difference as counters.
void measureCareful(benchmark::State& state, plat::Engine& engine) {
    plat::DrawLog log;
    PictureDifference total;
    std::unique_ptr<CarefulReplay> careful;
    measureFrames(state, engine, [&](Target& t) {
        if (!careful) careful = std::make_unique<CarefulReplay>(t.sdl, static_cast<int>(kOutput.x), static_cast<int>(kOutput.y));
        return timedCareful(t, engine, log, *careful, total);
    });
    const double frames = std::max<double>(1, static_cast<double>(state.iterations()));
    state.counters["meanChannelDifference"] = total.meanChannel / frames;
    state.counters["shareOfPixelsOff"] = total.shareOff / frames;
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

void FrameDrawCareful(benchmark::State& state) {
    bench::Match match(static_cast<int>(state.range(0)));
    measureCareful(state, *match.engine);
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

void MenuFrameDrawCareful(benchmark::State& state) {
    bench::Menu menu;
    measureCareful(state, *menu.engine);
}

BENCHMARK(FrameDraw)->Arg(1)->Arg(8)->Iterations(kMeasuredFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameDrawFloor)->Arg(1)->Arg(8)->Iterations(kMeasuredFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(MenuFrameDraw)->Iterations(kMeasuredFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(MenuFrameDrawFloor)->Iterations(kMeasuredFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameDrawCareful)->Arg(1)->Arg(8)->Iterations(kMeasuredFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(MenuFrameDrawCareful)->Iterations(kMeasuredFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
