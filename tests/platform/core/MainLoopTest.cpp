// The frame loop: frames until the engine asks to quit, and the start-up work that waits for the
// first frame to be shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/MainLoop.h"
#include "platform/core/Time.h"

namespace {

// Asks the engine to quit in its third frame.
struct QuitInTheThirdFrame : plat::Component {
    void update() override {
        if (plat::Time::frameCount() >= 3) engine().requestQuit();
    }
};

TEST(MainLoop, TheWorkAfterTheFirstFrameRunsOnceRightAfterIt) {
    plat::Engine engine{plat::EngineConfig{}};
    engine.createObject("quitter")->add<QuitInTheThirdFrame>();
    std::vector<std::int64_t> calledAt;
    EXPECT_EQ(plat::runMainLoop(engine, [&] { calledAt.push_back(plat::Time::frameCount()); }), 0);
    EXPECT_EQ(calledAt, (std::vector<std::int64_t>{1}));
    EXPECT_EQ(plat::Time::frameCount(), 3);

    // Without it the loop runs the same frames.
    plat::Engine plain{plat::EngineConfig{}};
    plain.createObject("quitter")->add<QuitInTheThirdFrame>();
    EXPECT_EQ(plat::runMainLoop(plain), 0);
    EXPECT_EQ(plat::Time::frameCount(), 3);
}

}  // namespace
