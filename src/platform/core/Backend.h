// Where frames go and events come from: an SDL window, or nothing (headless). Game code never
// sees the backend; the engine calls it in the input and drawing phases.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Image.h"
#include "platform/ui/Canvas.h"

namespace plat {

class Engine;
struct EngineConfig;

class Backend {
public:
    virtual ~Backend() = default;
    /// An SDL window backend when config.headless is false (falls back to headless with a
    /// logged error when no window can be opened), else the headless backend.
    static std::unique_ptr<Backend> create(const EngineConfig& config);

    virtual bool hasWindow() const = 0;
    /// Collects window, keyboard, mouse, touch and gamepad events into engine.input().
    virtual void pumpEvents(Engine& engine) = 0;
    /// Draws the current frame and shows it (windowed only).
    virtual void present(Engine& engine) = 0;
    /// Draws the current frame into a PNG file; reports the picture size.
    virtual bool screenshot(Engine& engine, const std::string& path, int& width, int& height) = 0;
    /// Pixel size of the drawing area (1280×720 headless).
    virtual Vec2 viewSize() const = 0;
    /// Shows `icon` as the window's icon (nothing without a window).
    virtual void setIcon(const Image& /*icon*/) {}
    /// The margins of the drawing area that the system covers, in its pixels (none on a desktop).
    virtual SafeInsets safeInsets() const { return {}; }
};

}  // namespace plat
