// Headless screenshots: the frame drawn offscreen with the software renderer into a PNG file.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

#include "platform/core/Backend.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/TempFolder.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "platform/WhitePicture.h"

namespace {

struct Rgb {
    int r, g, b;
};

class Screenshot : public ::testing::Test {
protected:
    void SetUp() override {
        plat::Sprites::add("test/white", testutil::whitePicture(16, 16));
        plat::SceneObject* cam = engine.createObject("Main Camera");
        cam->setLocalPosition({0, 0, -10});
        auto* camera = cam->add<plat::Camera>();
        camera->orthographicSize = 5;  // 72 pixels a world unit in 720 rows
        camera->background = plat::Color::hex(0x102030);
    }
    plat::SpriteRenderer* sprite(plat::Vec3 at, float size, plat::Color tint, int order) {
        plat::SceneObject* o = engine.createObject("sprite");
        o->setLocalPosition(at);
        auto* s = o->add<plat::SpriteRenderer>();
        s->sprite = plat::Sprites::get("test/white");
        s->setSize({size, size});
        s->setTint(tint);
        s->sortingOrder = order;
        return s;
    }
    plat::SceneObject* uiRect(plat::SceneObject* parent, plat::Vec2 at, plat::Vec2 size) {
        plat::SceneObject* o = engine.createObject("ui", parent);
        o->setLocalPosition({at.x, at.y, 0});
        o->add<plat::UIRect>()->size = size;
        return o;
    }
    /// Takes the screenshot and loads it back.
    SDL_Surface* shoot() {
        const std::string path = (folder / "shot.png").string();
        int w = 0, h = 0;
        EXPECT_TRUE(engine.backend().screenshot(engine, path, w, h));
        EXPECT_EQ(w, 1280);
        EXPECT_EQ(h, 720);
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return nullptr;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        return rgba;
    }
    static Rgb at(SDL_Surface* s, int x, int y) {
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    /// Pixels in a box that differ clearly from the background.
    static int marked(SDL_Surface* s, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgb c = at(s, x, y);
                n += std::abs(c.r - 0x10) + std::abs(c.g - 0x20) + std::abs(c.b - 0x30) > 120;
            }
        return n;
    }

    testutil::TempFolder folder;
    plat::Engine engine{plat::EngineConfig{.headless = true}};
};

// A macro rather than a function, so a failure is reported at the line of the test. The pixel
// expression is evaluated once, and each channel may be off by 3 to allow for rounding in
// blending.
#define EXPECT_RGB(pixel, R, G, B)        \
    do {                                  \
        const Rgb p_ = (pixel);           \
        EXPECT_NEAR(p_.r, R, 3);          \
        EXPECT_NEAR(p_.g, G, 3);          \
        EXPECT_NEAR(p_.b, B, 3);          \
    } while (0)

TEST_F(Screenshot, DrawsWorldThenCanvasInOrderInto1280x720) {
    sprite({0, 0, 0}, 2, plat::Color::red(), 0);                  // pixels 568..712 across the middle
    sprite({0, 0, 0}, 0.5f, plat::Color::hex(0x0000FF), 5);       // above it by order
    sprite({0, 0, 0}, 0.25f, plat::Color::hex(0x00FF00), -1);     // below the red one: hidden
    sprite({5, 0, 0}, 2, plat::Color::hex(0xFFFFFF, 0.5f), 0);    // half see-through at x = 1000
    plat::SceneObject* label = engine.createObject("label");
    label->setLocalPosition({0, -3, 0});
    label->add<plat::TextLabel>()->setText("Hello");               // white, a world unit high

    plat::SceneObject* canvas = engine.createObject("Canvas");
    canvas->add<plat::Canvas>();
    uiRect(canvas, {-500, 250}, {100, 100})->add<plat::UIImage>()->setTint(plat::Color::hex(0x00FF00));
    auto* bar = uiRect(canvas, {400, -250}, {200, 100})->add<plat::UIImage>();
    bar->sprite = plat::Sprites::get("test/white");
    bar->setTint(plat::Color::hex(0xFFFF00));
    bar->fillMethod = plat::FillMethod::Horizontal;
    bar->fillAmount = 0.5f;                                         // window x 940..1040 of 940..1140
    auto* title = uiRect(canvas, {0, 300}, {600, 80})->add<plat::UIText>();
    title->text = "Spinner";
    title->fontSize = 48;
    title->setTint(plat::Color::white());

    SDL_Surface* s = shoot();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1280);
    EXPECT_EQ(s->h, 720);
    EXPECT_RGB(at(s, 640, 360), 0, 0, 255);        // the top sprite at the centre
    EXPECT_RGB(at(s, 640 + 50, 360), 255, 0, 0);    // the red one around it
    EXPECT_RGB(at(s, 1000, 360), 0x88, 0x90, 0x98); // white at half alpha over the background
    EXPECT_RGB(at(s, 20, 700), 0x10, 0x20, 0x30);   // background
    EXPECT_RGB(at(s, 140, 110), 0, 255, 0);         // a plain UI image
    EXPECT_RGB(at(s, 990, 610), 255, 255, 0);       // the filled half of the bar
    EXPECT_RGB(at(s, 1090, 610), 0x10, 0x20, 0x30); // the empty half
    EXPECT_GT(marked(s, 540, 540, 740, 610), 100);  // world text below the sprites
    EXPECT_GT(marked(s, 440, 30, 840, 90), 100);    // UI text at the top
    EXPECT_EQ(marked(s, 540, 200, 740, 260), 0);    // nothing between them
    SDL_FreeSurface(s);
}

TEST_F(Screenshot, HiddenObjectsAndAHigherCanvasAreRespected) {
    sprite({0, 0, 0}, 2, plat::Color::red(), 0)->object().setActive(false);
    plat::SceneObject* high = engine.createObject("KitCanvas");
    // The higher sortingOrder has to win over creation order. Green covers x 590 to 690 and blue
    // 490 to 790, so the centre is green and x = 740 is blue.
    high->add<plat::Canvas>()->sortingOrder = 5;
    uiRect(high, {0, 0}, {100, 100})->add<plat::UIImage>()->setTint(plat::Color::hex(0x00FF00));
    plat::SceneObject* low = engine.createObject("Canvas");  // later in the hierarchy, drawn first
    low->add<plat::Canvas>();
    uiRect(low, {0, 0}, {300, 300})->add<plat::UIImage>()->setTint(plat::Color::hex(0x0000FF));

    SDL_Surface* s = shoot();
    ASSERT_NE(s, nullptr);
    EXPECT_RGB(at(s, 640, 360), 0, 255, 0);
    EXPECT_RGB(at(s, 640 + 100, 360), 0, 0, 255);
    SDL_FreeSurface(s);
}

TEST_F(Screenshot, AnUnwritableFileFailsCleanly) {
    int w = 0, h = 0;
    // The folders in this path do not exist, so the file cannot be created. The call has to report
    // that by returning false.
    EXPECT_FALSE(engine.backend().screenshot(engine, (folder / "missing/dir/shot.png").string(), w, h));
}

}  // namespace
