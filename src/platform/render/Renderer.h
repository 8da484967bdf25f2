// Draws one frame with an SDL renderer: the world through the first active camera (sprites,
// world text, particles, sorted by sorting order, then farther first, then hierarchy order),
// then every canvas in order (images, texts, input fields, scroll bars, raw images). Used by
// the window backend every frame and by the headless backend for screenshots.
//
//   plat::Renderer renderer(sdlRenderer);
//   renderer.drawFrame(engine, {1280, 720}, /*interpolate=*/true);
//   SDL_RenderPresent(sdlRenderer);
//
// With `interpolate`, bodies with a circle collider (and everything under them) are drawn
// between their last two physics states by the engine's physics alpha, so 50 Hz physics
// looks smooth at any frame rate; game code only ever sees the physics state itself.
//
// What a frame costs follows what is on screen: world sprites and labels off the screen are
// left out before anything is sorted or drawn, and a frame showing what earlier frames showed
// makes no texture (see TextureCache and TextRenderer). lastFrame() tells the draw calls and
// uploads of the last frame; setDrawLog() records its draws (the frame benchmark's floor).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderStats.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace plat {

class Component;
struct DrawLog;
class Engine;
class SceneObject;
class TextRenderer;
class TextureCache;
struct CanvasFit;
class Camera;

class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Clears and draws the whole frame into an output of `outputSize` pixels: drawFramePicture,
    /// then prepareAhead.
    void drawFrame(Engine& engine, Vec2 outputSize, bool interpolate);
    /// The frame's picture alone, for a window that shows it before it calls prepareAhead.
    void drawFramePicture(Engine& engine, Vec2 outputSize, bool interpolate);
    /// Makes the textures of a few pictures not drawn yet, so that the frames to come draw
    /// from textures that already exist.
    void prepareAhead();
    /// What the last drawFrame cost: draw calls, texture uploads and their bytes.
    const RenderStats& lastFrame() const { return stats_; }
    /// Records every draw of the following frames into `log` (null: stop recording).
    void setDrawLog(DrawLog* log) { log_ = log; }

    /// A rectangle on the output: centre and size in pixels, turned `angle` degrees
    /// counter-clockwise, optionally mirrored.
    struct Quad {
        Vec2 centre;
        Vec2 size;
        float angle = 0;
        bool flipX = false;
        bool flipY = false;
        /// The output pixel of the point (u, v) of the rectangle, (0, 0) bottom left.
        Vec2 at(Vec2 uv) const;
    };

private:
    struct Smoothing {
        Vec2 previous, current;
        std::int64_t step = -1;
    };
    void updateSmoothing(Engine& engine, bool interpolate);
    Vec2 smoothingOffset(const SceneObject& object) const;

    /// A world drawable of this frame, placed and kept when on screen.
    struct WorldItem {
        int order = 0;
        float z = 0;
        std::size_t index = 0;    // hierarchy order
        Component* component = nullptr;
        Quad quad;                // sprites and labels
        float pixels = 0;         // a label's wanted height in pixels
    };
    void collectWorld(SceneObject& object, const Camera& camera, Vec2 output, float ppu);
    void drawWorld(Engine& engine, const Camera& camera, Vec2 output);
    void drawCanvases(Engine& engine, const CanvasFit& fit);
    void drawUiObject(SceneObject& object, const CanvasFit& fit, double clock);

    SDL_Renderer* sdl_;
    RenderStats stats_;
    Vec2 output_;
    DrawLog* log_ = nullptr;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextRenderer> text_;
    std::unordered_map<std::uint64_t, Smoothing> smoothing_;  // object id -> its body's last states
    std::unordered_map<std::uint64_t, Smoothing> seen_;       // this frame's, swapped in
    std::unordered_map<std::uint64_t, Vec2> offsets_;         // object id -> drawn minus physics position
    std::vector<WorldItem> worldItems_;                       // kept from frame to frame
};

}  // namespace plat
