// The frames-per-second readout.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/TextLabel.h"
#include "platform/core/Time.h"
#include "platform/ui/UIText.h"
#include "util/FPSHUD.h"

using util::FPSHUD;

namespace {

TEST(FPSHUD, WithoutATextLogsOnceAndStaysOff) {
    plat::Engine engine{plat::EngineConfig{.headless = true}};
    auto* hud = engine.createObject("FPSHUD")->add<FPSHUD>();
    const std::uint64_t seq = plat::log::nextSeq();
    for (int i = 0; i < 60; ++i) engine.runFrame();
    int lines = 0;
    for (const auto& line : plat::log::since(seq))
        if (line.text == "UtilityFramesPerSecond needs a GUIText component!") ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(hud->enabled());
}

TEST(FPSHUD, SteadySixtyShowsSixtyInBlackEveryHalfSecond) {
    plat::Engine engine{plat::EngineConfig{.headless = true}};
    plat::SceneObject* o = engine.createObject("FPSHUD");
    auto* text = o->add<plat::UIText>();
    o->add<FPSHUD>();
    for (int i = 0; i < 29; ++i) engine.runFrame();
    EXPECT_EQ(text->text, "");  // not yet half a second
    engine.runFrame();
    engine.runFrame();
    EXPECT_EQ(text->text, "60.00 FPS");
    EXPECT_EQ(text->tint(), plat::Color::black());
    text->text = "";
    for (int i = 0; i < 30; ++i) engine.runFrame();
    EXPECT_EQ(text->text, "60.00 FPS");
}

// Twenty frames a second (frames of 0.05 s measured in a window) read below 30, so red. A world
// text label serves as well as a UI text.
TEST(FPSHUD, SlowFramesTurnRedOnAWorldLabel) {
    plat::Engine engine{plat::EngineConfig{.headless = true, .fixedFrameTime = false}};
    plat::SceneObject* o = engine.createObject("FPSHUD");
    auto* label = o->add<plat::TextLabel>();
    o->add<FPSHUD>();
    for (int i = 0; i < 12; ++i) engine.runFrame(0.05);
    EXPECT_EQ(label->text(), "20.00 FPS");
    EXPECT_EQ(label->tint(), plat::Color::red());
}

}  // namespace
