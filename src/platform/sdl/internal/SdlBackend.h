// The window backend: a resizable SDL window (1280×720 by default, "Spinner Arena"), drawn with
// vsync every frame. F11 or Alt+Enter toggles fullscreen. The mouse acts as finger 0, touch
// fingers get small numbers of their own, keys become the engine's key names, a gamepad's
// left stick steers (with a dead zone) and its Back / B buttons are the back key. Losing focus
// or being minimised tells the engine (a running match pauses); closing the window quits.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Backend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"

// SDL's types, declared rather than included so that SDL stays inside the engine's sources.
struct SDL_Window;
struct SDL_Renderer;
struct SDL_WindowEvent;
struct SDL_KeyboardEvent;
union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace plat {

class Renderer;
struct EngineConfig;

/// Turns a gamepad stick (each axis in [-1, 1], y up) into a steering reading: zero inside the
/// radial dead zone, rescaled so it rises from 0 at its edge to 1 at full tilt.
Vec2 applyDeadZone(Vec2 stick, float deadZone);

/// The engine's name for an SDL key code ("left", "a", "enter", ...), or "" for keys it ignores.
std::string keyName(std::int32_t sdlKeycode);

class SdlBackend : public Backend {
public:
    static constexpr float kStickDeadZone = 0.2f;

    /// Opens the window; null (with a logged error) when SDL cannot.
    static std::unique_ptr<SdlBackend> open(const EngineConfig& config);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool hasWindow() const override { return true; }
    void pumpEvents(Engine& engine) override;
    void present(Engine& engine) override;
    bool screenshot(Engine& engine, const std::string& path, int& width, int& height) override;
    Vec2 viewSize() const override;
    void setIcon(const Image& icon) override;

private:
    SdlBackend();
    void handle(Engine& engine, const SDL_Event& e);
    void handleWindow(Engine& engine, const SDL_WindowEvent& e);
    void handleKey(Engine& engine, const SDL_KeyboardEvent& e);
    void handleController(Engine& engine, const SDL_Event& e);
    void pointer(Engine& engine, PointerPhase phase, int finger, Vec2 windowPoint);
    int fingerNumber(std::int64_t sdlFingerId, bool allocate);
    void toggleFullscreen();
    void setFocused(Engine& engine, bool focused);
    /// The fit of the canvas into the window in window coordinates (those of mouse events).
    CanvasFit eventFit() const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::map<std::int64_t, int> fingers_;              // by SDL finger id
    std::map<std::int32_t, SDL_GameController*> pads_;  // by SDL joystick instance id
    bool mouseDown_ = false;
    bool focused_ = true;
    bool textInput_ = false;
};

}  // namespace plat
