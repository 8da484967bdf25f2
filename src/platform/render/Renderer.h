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
class CircleCollider;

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
    /// Finds the world's drawables by walking the whole scene instead of asking the engine's
    /// index: the same picture at a cost that grows with the scene, kept as the reference the
    /// index is checked against.
    void setFullWalk(bool on) { fullWalk_ = on; }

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
        std::int64_t seen = -1;         // the last frame that saw the body
        Vec2 offset;                    // drawn minus physics position, in frame offsetFrame
        std::int64_t offsetFrame = -1;
    };
    void updateSmoothing(Engine& engine, bool interpolate);
    /// How far from its physics place what stands on or under a dynamic body is drawn this frame.
    Vec2 smoothingOffset(const SceneObject& object);
    /// A body's state, brought up to date when first asked for in a frame.
    const Smoothing& smoothingOf(const CircleCollider& body);

    /// A world drawable of this frame, placed and kept when on screen.
    struct WorldItem {
        int order = 0;
        float z = 0;
        // Hierarchy order, for ties: a path of `depth` numbers in paths_ from `path` on (an
        // object's comes before its descendants'), then the component's place on its object.
        std::uint32_t path = 0, depth = 0, slot = 0;
        Component* component = nullptr;
        Quad quad;                // sprites and labels
        float pixels = 0;         // a label's wanted height in pixels
    };
    /// Places a live drawable and keeps it as a WorldItem when it may show; false when left out.
    bool keepWorldItem(Component& c, const Camera& camera, Vec2 output, float ppu);
    /// The world's drawables that may show: through the engine's index, or walking the scene.
    void findWorld(Engine& engine, const Camera& camera, Vec2 output, float ppu);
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
    std::int64_t frame_ = 0;                                  // frames drawn
    bool interpolating_ = false;                              // this frame draws bodies between steps
    std::int64_t step_ = 0;                                   // this frame's physics step
    float alpha_ = 0;                                         // and how far it is to the next
    std::vector<WorldItem> worldItems_;                       // kept from frame to frame
    std::vector<std::uint32_t> paths_;                        // the items' hierarchy paths
    std::vector<Component*> candidates_;                      // what the index found
    struct OnPath {
        const SceneObject* object;
        bool clipsBelow;  // it or an ancestor clips what lies under it
    };
    std::vector<OnPath> uiPath_;                              // a canvas walk's path down
    bool fullWalk_ = false;
};

}  // namespace plat
