// What a drawn frame costs the renderer: draw calls for what is on screen only, and no texture
// made in a frame that shows what earlier frames showed: pictures are made ahead of use, a label
// drifting in size keeps its texture, and a number that changes is set from glyphs already made.
#include <gtest/gtest.h>

#include <string>

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/headless/internal/HeadlessBackend.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/internal/TextRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "platform/WhitePicture.h"

namespace {

class FrameCost : public ::testing::Test {
protected:
    void SetUp() override {
        plat::Sprites::add("test/cost", testutil::whitePicture(32, 32));
        auto* camera = engine.createObject("Main Camera")->add<plat::Camera>();
        camera->orthographicSize = 5;  // the view spans about ±8.9 by ±5 world units
        auto& backend = static_cast<plat::HeadlessBackend&>(engine.backend());
        renderer = backend.offscreenRenderer();
        ASSERT_NE(renderer, nullptr);
    }
    plat::SceneObject* sprite(plat::Vec2 at) {
        plat::SceneObject* o = engine.createObject("sprite");
        o->setLocalPosition({at.x, at.y, 0});
        auto* s = o->add<plat::SpriteRenderer>();
        s->sprite = plat::Sprites::get("test/cost");
        s->setSize({0.5f, 0.5f});
        return o;
    }
    const plat::RenderStats& draw() {
        renderer->drawFrame(engine, {1280, 720}, false);
        return renderer->lastFrame();
    }
    /// Draws until every registered picture has its texture (a few are made each frame).
    void settle() {
        for (int i = 0; i < 200; ++i) draw();
    }

    plat::Engine engine{plat::EngineConfig{.headless = true}};
    plat::Renderer* renderer = nullptr;
};

TEST_F(FrameCost, DrawCallsFollowWhatIsOnScreenNotWhatIsInTheWorld) {
    for (int i = 0; i < 12; ++i) sprite({-6.0f + i, 0});  // on screen
    settle();
    EXPECT_EQ(draw().drawCalls, 12);
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 500; ++i) sprite({30.0f + i * 0.1f, 40.0f + round * 5});  // far off screen
        EXPECT_EQ(draw().drawCalls, 12) << "round " << round;
    }
}

// What is left out is only what lies wholly off the output: a sprite reaching a pixel onto
// any edge, or a turned one whose corner does, is drawn, and that pixel shows it.
TEST_F(FrameCost, OnlyWhatLiesWhollyOffTheOutputIsLeftOut) {
    const float halfWidth = 5.0f * 1280 / 720, half = 0.25f, px = 1.0f / 72;  // a pixel in world units
    struct Case {
        const char* what;
        plat::Vec2 at;
        float angle;
        bool drawn;
        int x, y;  // an output pixel it covers when drawn
    };
    const Case cases[] = {
        {"a pixel onto the right edge", {halfWidth + half - 1.5f * px, 0}, 0, true, 1279, 360},
        {"a pixel onto the left edge", {-halfWidth - half + 1.5f * px, 0}, 0, true, 0, 360},
        {"a pixel onto the top edge", {0, 5 + half - 1.5f * px}, 0, true, 640, 0},
        {"a pixel onto the bottom edge", {0, -5 - half + 1.5f * px}, 0, true, 640, 719},
        {"just past the right edge", {halfWidth + half + 0.5f * px, 0}, 0, false, 0, 0},
        {"just past the top edge", {0, 5 + half + 0.5f * px}, 0, false, 0, 0},
        {"turned, a corner onto the right edge", {halfWidth + 0.34f, 0}, 45, true, 1279, 360},
        {"upright at the same place", {halfWidth + 0.34f, 0}, 0, false, 0, 0},
    };
    auto& backend = static_cast<plat::HeadlessBackend&>(engine.backend());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::SceneObject* o = sprite(c.at);
        o->setRotationZ(c.angle);
        EXPECT_EQ(draw().drawCalls, c.drawn ? 1 : 0);
        if (c.drawn) {
            std::uint32_t pixel = 0;
            const SDL_Rect at{c.x, c.y, 1, 1};
            SDL_RenderReadPixels(backend.offscreenTarget(), &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
            EXPECT_GT(pixel & 0xFF, 0x80u) << "the sprite's white shows at the edge";
        }
        engine.destroy(o);
    }
}

TEST_F(FrameCost, AFrameShowingWhatEarlierFramesShowedUploadsNothing) {
    sprite({0, 0});
    plat::SceneObject* piece = sprite({2, 0});
    auto* mass = engine.createObject("mass", piece)->add<plat::TextLabel>();
    mass->setText("12");
    mass->setHeight(0.4f);
    mass->outline = true;
    auto* name = engine.createObject("name", piece)->add<plat::TextLabel>();
    name->setText("Blaze");
    name->setHeight(0.4f);
    plat::SceneObject* canvas = engine.createObject("Canvas");
    canvas->add<plat::Canvas>();
    plat::SceneObject* coinsObject = engine.createObject("coins", canvas);
    coinsObject->add<plat::UIRect>()->size = {200, 60};
    auto* coins = coinsObject->add<plat::UIText>();
    coins->text = "250";
    coins->fontSize = 30;
    settle();
    ASSERT_GT(draw().drawCalls, 2);

    struct Step { const char* change; std::function<void()> apply; int uploads; };
    const Step steps[] = {
        {"nothing", [] {}, 0},
        {"a mass that grows", [&] { mass->setText("13"); }, 0},
        {"a number of a new length", [&] { mass->setText("1024"); }, 0},
        {"coins that count up", [&] { coins->text = "275"; }, 0},
        {"a spinner a little bigger", [&] { piece->setLocalScale({1.04f, 1.04f, 1}); }, 0},
        {"a new name, without a rim", [&] { name->setText("Comet"); }, 1},
        {"the old name back", [&] { name->setText("Blaze"); }, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.change);
        s.apply();
        EXPECT_EQ(draw().textureUploads, s.uploads);
        EXPECT_EQ(draw().textureUploads, 0) << "and the frame after";
    }
}

// A number set from glyphs takes the room the whole number's texture would take, rim or not,
// so it lines up as a text would.
TEST_F(FrameCost, DigitsAreSetAsTheFontSetsTheWholeNumber) {
    plat::TextRenderer text(static_cast<plat::HeadlessBackend&>(engine.backend()).offscreenTarget());
    if (!text.available()) GTEST_SKIP() << "no fonts on this machine";
    for (const char* number : {"0", "7", "42", "1234567890"}) {
        for (int outline : {0, 2}) {
            for (bool bold : {false, true}) {
                SCOPED_TRACE(std::string(number) + " outline " + std::to_string(outline) + (bold ? " bold" : ""));
                const plat::TextRequest req{number, 29, bold, outline, 0, plat::TextBlockAlign::Center};
                const plat::TextRenderer::Run* run = text.digits(req);
                const plat::TextRenderer::Texture* whole = text.get(req);
                ASSERT_NE(run, nullptr);
                ASSERT_NE(whole, nullptr);
                EXPECT_NEAR(run->width, whole->width, 1);
                EXPECT_EQ(run->height, whole->height);
                EXPECT_EQ(run->pieces.size(), std::string(number).size());
            }
        }
    }
    EXPECT_EQ(text.digits({"12a", 29}), nullptr) << "only digits are set from glyphs";
    EXPECT_EQ(text.digits({"", 29}), nullptr);
}

// A caption with a rim that only just fits its width: the rim breaks its lines where the plain
// text does, so no second copy of the rim shows wrapped beside the text.
TEST_F(FrameCost, AWrappedTextsRimBreaksItsLinesWhereItsFillDoes) {
    plat::TextRenderer text(static_cast<plat::HeadlessBackend&>(engine.backend()).offscreenTarget());
    if (!text.available()) GTEST_SKIP() << "no fonts on this machine";
    struct Case {
        const char* caption;
        int pixels;
        int outline;
        int extraWidth;  // the wrap width beyond the plain line's width (negative: two lines)
    };
    const Case cases[] = {
        {"VS COMPUTER", 26, 2, 0},
        {"VS COMPUTER", 26, 2, 1},
        {"Battle players worldwide", 14, 1, 0},
        {"CHOOSE YOUR SPINNER", 38, 3, 0},
        {"CHOOSE YOUR SPINNER", 38, 3, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " " + std::to_string(c.extraWidth));
        const plat::TextRenderer::Texture* line = text.get({c.caption, c.pixels, true, 0, 0});
        ASSERT_NE(line, nullptr);
        const int wrap = line->width + c.extraWidth;
        const plat::TextRenderer::Texture* fill = text.get({c.caption, c.pixels, true, 0, wrap});
        const plat::TextRenderer::Texture* rim = text.get({c.caption, c.pixels, true, c.outline, wrap});
        ASSERT_NE(fill, nullptr);
        ASSERT_NE(rim, nullptr);
        EXPECT_EQ(fill->height > line->height, c.extraWidth < 0) << "the plain text wraps only when narrower";
        EXPECT_NEAR(rim->height, fill->height + 2 * c.outline, 1) << "the rim has as many lines";
    }
}

}  // namespace
