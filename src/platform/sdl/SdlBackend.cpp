/*
 * Connects the engine to SDL: opens the window and renderer, shows frames, and turns SDL's events
 * into engine input. pumpEvents drains the event queue through handle, which passes keys,
 * pointers, focus changes and controllers on to their own methods, and then reads the sticks and
 * switches text input. Mouse and touch share one pointer path, where each press carries a number
 * and its position is converted from window to canvas units. The maps of open pads and touching
 * fingers, together with the mouse and focus flags, carry state from one event to the next.
 */
#include "platform/sdl/internal/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <type_traits>

#include "platform/core/Engine.h"
#include "platform/ui/Input.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"

namespace plat {
namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
constexpr float kAxisMax = 32767.0f;
}  // namespace

// Rescales the stick so that its strength rises from 0 at the edge of the dead zone instead of
// jumping there. With a dead zone of 0.2, a length of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5. The
// direction is kept, and lengths beyond 1, which diagonals can reach, are capped at 1. The dead
// zone must be below 1, since 1 minus it is the divisor.
Vec2 applyDeadZone(Vec2 stick, float deadZone) {
    const float length = stick.length();
    if (length <= deadZone || length <= 0) return {};
    const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
    return stick * (scaled / length);
}

// SDL's key codes, finger ids and joystick ids are the fixed-width integers the header names.
static_assert(std::is_same_v<SDL_Keycode, std::int32_t>);
static_assert(std::is_same_v<SDL_FingerID, std::int64_t>);
static_assert(std::is_same_v<SDL_JoystickID, std::int32_t>);

// Letters work by offset because SDL's codes for a to z are consecutive. A key without a name
// gives an empty string, which handleKey takes as a reason not to report it.
std::string keyName(std::int32_t sdlKeycode) {
    const SDL_Keycode key = sdlKeycode;
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('a' + (key - SDLK_a)));
    switch (key) {
        case SDLK_LEFT: return "left";
        case SDLK_RIGHT: return "right";
        case SDLK_UP: return "up";
        case SDLK_DOWN: return "down";
        case SDLK_ESCAPE: return "escape";
        case SDLK_AC_BACK: return "back";
        case SDLK_SPACE: return "space";
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return "enter";
        default: return {};
    }
}

std::unique_ptr<SdlBackend> SdlBackend::open(const EngineConfig& config) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");   // touches arrive once, as fingers
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A failure here returns before the object exists, so its destructor does not quit subsystems
    // that never started.
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        log::error(std::string("The window could not be opened: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->window_ = SDL_CreateWindow("Spinner Arena", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.windowWidth,
                                  config.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (b->window_) {
        b->sdl_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // Without an accelerated renderer the software one is tried, and that one is not asked to
        // wait for the display's refresh.
        if (!b->sdl_) b->sdl_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!b->window_ || !b->sdl_) {
        log::error(std::string("The window could not be opened: ") + SDL_GetError());
        return nullptr;  // the destructor closes what was opened
    }
    SDL_SetWindowMinimumSize(b->window_, 320, 180);
    // SDL can start with text input already on; it stays off until pumpEvents sees that the UI
    // wants it.
    SDL_StopTextInput();
    b->renderer_ = std::make_unique<Renderer>(b->sdl_);
    return b;
}

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend() {
    // The order matters: the Renderer was built on sdl_, so it goes first, then the SDL renderer,
    // then its window, and the subsystems last. The null checks serve an open that failed halfway.
    renderer_.reset();
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
}

// This is the drawing size in pixels. On a high-density display it can be larger than the window
// size that eventFit uses, for example 2560 by 1440 for a window of 1280 by 720, so the two must
// not be swapped.
Vec2 SdlBackend::viewSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlBackend::setIcon(const Image& icon) {
    if (icon.empty()) return;
    // The surface borrows the icon's pixels, at four bytes each and with no padding between rows,
    // and is freed before this returns. The const_cast is only there because SDL takes a non-const
    // pointer.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width,
                                                        icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    SDL_SetWindowIcon(window_, s);  // SDL keeps its own copy
    SDL_FreeSurface(s);
}

// Mouse events arrive in window units, not pixels, so the fit is made from the window size. It is
// worked out anew on each call and so follows a resize.
CanvasFit SdlBackend::eventFit() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return CanvasFit::forWindow({static_cast<float>(w), static_cast<float>(h)});
}

// --- drawing ------------------------------------------------------------------------------

void SdlBackend::present(Engine& engine) {
    // The picture is shown before the textures for later frames are made.
    renderer_->drawFramePicture(engine, viewSize(), true);
    // With a renderer that waits for the display this call can block, so prepareAhead does its
    // work once the frame has been handed over.
    SDL_RenderPresent(sdl_);
    renderer_->prepareAhead();
}

bool SdlBackend::screenshot(Engine& engine, const std::string& path, int& width, int& height) {
    const Vec2 size = viewSize();
    width = static_cast<int>(size.x);
    height = static_cast<int>(size.y);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    // Drawn again without smoothing, so the picture shows the state the game sees.
    renderer_->drawFrame(engine, size, false);
    // The pixels are read straight after drawing and before any present, since the back buffer's
    // content is undefined after one.
    bool ok = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (ok) ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) log::error("The screenshot could not be written to " + path + ": " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

// --- events -------------------------------------------------------------------------------

void SdlBackend::pumpEvents(Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(engine, e);
    // Sticks are read after the queue is drained, so pads added or removed in this round are
    // already accounted for. The stick pushed furthest wins, and with no pad the result is zero.
    // SDL counts down as positive, so y is negated to make up positive.
    Vec2 stick;
    for (auto& [id, pad] : pads_) {
        const Vec2 s{SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX) / kAxisMax,
                     -SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY) / kAxisMax};
        if (s.length() > stick.length()) stick = s;
    }
    engine.input().setGamepadStick(applyDeadZone(stick, kStickDeadZone));
    const bool wantText = engine.ui().wantsTextInput();
    // SDL is told only when the wish changes, not on every frame.
    if (wantText != textInput_) {
        textInput_ = wantText;
        wantText ? SDL_StartTextInput() : SDL_StopTextInput();
    }
}

void SdlBackend::handle(Engine& engine, const SDL_Event& e) {
    const auto window = [](int x, int y) { return Vec2{static_cast<float>(x), static_cast<float>(y)}; };
    switch (e.type) {
        case SDL_QUIT: engine.requestQuit(); break;
        case SDL_WINDOWEVENT: handleWindow(engine, e.window); break;
        case SDL_APP_WILLENTERBACKGROUND: setFocused(engine, false); break;
        case SDL_APP_DIDENTERFOREGROUND: setFocused(engine, true); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: handleKey(engine, e.key); break;
        case SDL_TEXTINPUT: engine.ui().typeText(e.text.text); break;
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL makes up from touches are dropped, because the finger cases
            // below already report them. The mouse is pointer 0, and its moves count only while
            // the left button is down.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            pointer(engine, PointerPhase::Down, 0, window(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            pointer(engine, PointerPhase::Move, 0, window(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            pointer(engine, PointerPhase::Up, 0, window(e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a finger going down gets a new number. A move or lift of an unknown finger
            // gives -1 and is ignored.
            const int finger = fingerNumber(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (finger < 0) break;
            const CanvasFit fit = eventFit();
            // SDL gives finger positions as fractions of the window, so they are scaled to window
            // units first: 0.5 across a window 1280 wide is 640.
            const Vec2 p{e.tfinger.x * fit.window.x, e.tfinger.y * fit.window.y};
            const PointerPhase phase = e.type == SDL_FINGERDOWN   ? PointerPhase::Down
                                       : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                                : PointerPhase::Move;
            pointer(engine, phase, finger, p);
            // The number is freed only after the lift has been reported under it.
            if (phase == PointerPhase::Up) fingers_.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: handleController(engine, e); break;
        default: break;
    }
}

void SdlBackend::handleWindow(Engine& engine, const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: setFocused(engine, false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: setFocused(engine, true); break;
        case SDL_WINDOWEVENT_CLOSE: engine.requestQuit(); break;
        default: break;
    }
}

void SdlBackend::setFocused(Engine& engine, bool focused) {
    // One change can arrive as several events, such as focus lost and minimized; the engine hears
    // of it once.
    if (focused == focused_) return;
    focused_ = focused;
    if (!focused && mouseDown_) {
        // The release will never come: let go of whatever the mouse held.
        mouseDown_ = false;
        // The point is already in canvas units and far outside any window, so it does not go
        // through pointer. If the real release does arrive later, handle drops it because
        // mouseDown_ is false.
        engine.input().pushPointer({PointerPhase::Up, 0, {-1e6f, -1e6f}});
    }
    engine.notifyFocus(focused);
}

void SdlBackend::handleKey(Engine& engine, const SDL_KeyboardEvent& e) {
    const bool down = e.type == SDL_KEYDOWN;
    const SDL_Keycode key = e.keysym.sym;
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    if (down && (key == SDLK_F11 || (enter && (e.keysym.mod & KMOD_ALT)))) {
        // A held key does not flip the mode again and again, but its repeats are still swallowed
        // here and reach neither the text field nor the game.
        if (!e.repeat) toggleFullscreen();
        return;
    }
    UiSystem& ui = engine.ui();
    if (ui.wantsTextInput()) {
        // A focused text field takes the typing keys; the game does not see them.
        if (down && key == SDLK_BACKSPACE) ui.editKey(EditKey::Backspace);
        else if (down && enter) ui.editKey(EditKey::Submit);
        else if (down && key == SDLK_ESCAPE) ui.editKey(EditKey::Cancel);
        // Releases are held back as well as presses. Letters reach the field as SDL_TEXTINPUT
        // events instead, while keys not listed here, such as the arrows, still go to the game.
        if (enter || key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_SPACE ||
            (key >= SDLK_a && key <= SDLK_z))
            return;
    }
    // Repeats are dropped only after the text field had its turn, so a held Backspace goes on
    // deleting while the game sees a single press.
    if (e.repeat) return;
    const std::string name = keyName(key);
    if (!name.empty()) engine.input().pushKey({name, down});
}

void SdlBackend::handleController(Engine& engine, const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        // For an added device, which is an index into the current device list; for a removed one
        // it is the instance id. The map is therefore keyed by the instance id asked for after
        // opening, or the removal would not find its pad.
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
            pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        return;
    }
    if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
            SDL_GameControllerClose(it->second);
            pads_.erase(it);
        }
        return;
    }
    const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
    std::string name;
    // Pad buttons take the names that keyName gives to keys, so the game handles both alike. Other
    // buttons are ignored.
    switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_BACK:
        case SDL_CONTROLLER_BUTTON_B: name = "back"; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: name = "left"; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: name = "right"; break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: name = "up"; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: name = "down"; break;
        default: return;
    }
    engine.input().pushKey({name, down});
}

void SdlBackend::pointer(Engine& engine, PointerPhase phase, int finger, Vec2 windowPoint) {
    engine.input().pushPointer({phase, finger, eventFit().toCanvas(windowPoint)});
}

int SdlBackend::fingerNumber(std::int64_t id, bool allocate) {
    if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // The smallest number not in use; 0 stays the mouse's while its button is held.
    for (int n = mouseDown_ ? 1 : 0;; ++n) {
        bool used = false;
        for (const auto& [other, number] : fingers_) used = used || number == n;
        if (!used) return fingers_[id] = n;
    }
}

void SdlBackend::toggleFullscreen() {
    // The state is read from the window itself, so there is no flag of our own to fall out of
    // step. Desktop fullscreen keeps the display's current mode.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace plat
