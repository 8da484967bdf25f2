// The window backend's pure parts (key names, the stick's dead zone), the window itself on SDL's
// dummy video driver, and the fall back to headless when no window can be opened.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/ui/Canvas.h"
#include "platform/core/Engine.h"
#include "platform/ui/Input.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "platform/core/Log.h"
#include "platform/TempFolder.h"
#include "platform/sdl/internal/SdlBackend.h"

namespace {

TEST(SdlKeys, MapToTheEngineNames) {
    struct Case {
        SDL_Keycode key;
        const char* name;
    };
    const Case cases[] = {
        {SDLK_LEFT, "left"}, {SDLK_RIGHT, "right"}, {SDLK_UP, "up"},       {SDLK_DOWN, "down"},
        {SDLK_ESCAPE, "escape"}, {SDLK_AC_BACK, "back"}, {SDLK_SPACE, "space"}, {SDLK_RETURN, "enter"},
        {SDLK_KP_ENTER, "enter"}, {SDLK_a, "a"}, {SDLK_z, "z"}, {SDLK_F1, ""}, {SDLK_0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::keyName(c.key), c.name) << c.key;
}

TEST(SdlStick, DeadZoneSilencesSmallTiltsAndRescalesTheRest) {
    struct Case {
        plat::Vec2 stick;
        float length;  // of the reading
    };
    const Case cases[] = {
        {{0.1f, 0.1f}, 0.0f},  // inside the zone
        {{0.2f, 0.0f}, 0.0f},  // on its edge
        {{0.6f, 0.0f}, 0.5f},  // halfway out
        {{0.0f, -1.0f}, 1.0f},
        {{1.0f, 1.0f}, 1.0f},  // a corner of the square reads no more than full tilt
    };
    for (const Case& c : cases) {
        const plat::Vec2 r = plat::applyDeadZone(c.stick, 0.2f);
        EXPECT_NEAR(r.length(), c.length, 1e-4) << c.stick.x << "," << c.stick.y;
        if (c.length > 0) {
            EXPECT_NEAR(r.x * c.stick.y - r.y * c.stick.x, 0, 1e-4);  // same direction
        }
    }
}

/// Sets SDL_VIDEODRIVER for one test and puts the old value back.
class VideoDriver {
public:
    explicit VideoDriver(const char* value) {
        if (const char* old = std::getenv("SDL_VIDEODRIVER")) old_ = old;
        setenv("SDL_VIDEODRIVER", value, 1);
    }
    ~VideoDriver() { old_ ? setenv("SDL_VIDEODRIVER", old_->c_str(), 1) : unsetenv("SDL_VIDEODRIVER"); }

private:
    std::optional<std::string> old_;
};

TEST(SdlWindow, OpensDrawsAndShootsOnTheDummyDriver) {
    VideoDriver driver("dummy");
    testutil::TempFolder folder;
    plat::Engine engine{plat::EngineConfig{.headless = false, .fixedFrameTime = true}};
    ASSERT_TRUE(engine.backend().hasWindow());
    for (int i = 0; i < 3; ++i) engine.runFrame();
    int w = 0, h = 0;
    EXPECT_TRUE(engine.backend().screenshot(engine, (folder / "w.png").string(), w, h));
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
}

void push(SDL_Event e) { SDL_PushEvent(&e); }

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// Events as SDL delivers them reach the interface (in canvas units), the keys and the engine.
TEST(SdlWindow, TurnsSdlEventsIntoPointersKeysAndFocus) {
    VideoDriver driver("dummy");
    plat::Engine engine{plat::EngineConfig{.headless = false, .fixedFrameTime = true}};
    ASSERT_TRUE(engine.backend().hasWindow());
    engine.runFrame();  // lets the window's own start-up events pass
    plat::SceneObject* canvas = engine.createObject("Canvas");
    canvas->add<plat::Canvas>();
    plat::SceneObject* b = engine.createObject("btn", canvas);
    b->setLocalPosition({100, 50, 0});
    b->add<plat::UIRect>()->size = {40, 40};
    int clicks = 0;
    b->add<plat::UIButton>()->onClick = [&] { ++clicks; };
    std::vector<bool> focus;
    engine.onFocusChanged([&](bool f) { focus.push_back(f); });

    push(mouse(SDL_MOUSEBUTTONDOWN, 740, 310));  // window pixel of canvas (100, 50)
    push(mouse(SDL_MOUSEBUTTONUP, 745, 305));
    push(key(SDL_KEYDOWN, SDLK_LEFT));
    engine.runFrame();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(engine.input().isKeyDown("left"));

    push(key(SDL_KEYUP, SDLK_LEFT));
    push(window(SDL_WINDOWEVENT_FOCUS_LOST));
    push(window(SDL_WINDOWEVENT_FOCUS_LOST));  // told once
    engine.runFrame();
    push(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    engine.runFrame();
    EXPECT_FALSE(engine.input().isKeyDown("left"));
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));

    push(window(SDL_WINDOWEVENT_CLOSE));
    engine.runFrame();
    EXPECT_TRUE(engine.quitRequested());
}

TEST(SdlWindow, FallsBackToHeadlessWithAnErrorWhenNoWindowOpens) {
    VideoDriver driver("no-such-driver");
    const std::uint64_t seq = plat::log::nextSeq();
    plat::Engine engine{plat::EngineConfig{.headless = false}};
    EXPECT_FALSE(engine.backend().hasWindow());
    int errors = 0;
    for (const auto& line : plat::log::since(seq)) errors += line.level == plat::log::Level::Error;
    EXPECT_GE(errors, 1);
    engine.runFrame();  // and runs on
}

}  // namespace
