// The match hands its joystick the player's hand at the start, and puts the split button on the
// other side; the joystick then rests where the hand says and logs it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "input/JoystickTestRig.h"
#include "input/Virtualjoystick.h"
#include "match/GameManager.h"
#include "platform/core/Log.h"

using input::Virtualjoystick;
using match::GameManager;

namespace {

using joysticktest::Rig;

// A NaN splitX marks the case with an unknown hand, where the split button must stay exactly where
// the test puts it.
struct StartCase {
    const char* name;
    int type;
    plat::Vec3 parent;
    float splitX;
};

class MatchStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(MatchStart, GivesTheJoystickItsHandAndPutsTheSplitButtonOpposite) {
    const StartCase& k = GetParam();
    // The hand is a static that outlives a test, so it is cleared before the case sets its own and
    // again at the end.
    GameManager::resetStatics();
    Rig rig({1, 0});
    GameManager::joyStickType = k.type;
    auto* gm = rig.engine.createObject("GameManager")->add<GameManager>();
    plat::SceneObject* split = rig.engine.createObject("splitBtn", rig.canvas);
    // For a right hand the button already has its final x of -520. The z of 3 turning to 0 is then
    // what proves that it was placed.
    split->setLocalPosition({-520, -200, 3});
    gm->splitBtn = split;
    auto* js = rig.bg->add<Virtualjoystick>();
    js->Bgimage = rig.bg;

    // Taken before the frame, so a matching line left in the log by an earlier case cannot satisfy
    // the check.
    const std::uint64_t seq = plat::log::nextSeq();
    rig.engine.runFrame();
    bool logged = false;
    for (const auto& line : plat::log::since(seq)) logged |= line.text == "JoyStickType=" + std::to_string(k.type);
    EXPECT_TRUE(logged);
    EXPECT_EQ(js->hand, k.type);
    EXPECT_EQ(js->Joystickimage.get(), rig.knob);
    EXPECT_EQ(rig.parent->localPosition(), k.parent);
    // NaN compares unequal even to itself, so the marker has to be tested with isnan.
    if (std::isnan(k.splitX)) {
        EXPECT_EQ(split->localPosition(), (plat::Vec3{-520, -200, 3}));
    } else {
        EXPECT_EQ(split->localPosition(), (plat::Vec3{k.splitX, -200, 0}));
    }
    EXPECT_EQ(Virtualjoystick::mee, js);
    GameManager::resetStatics();
}

INSTANTIATE_TEST_SUITE_P(
    Hands, MatchStart,
    ::testing::Values(StartCase{"left", 0, {-430, -170, 0}, 520},
                      StartCase{"right", 1, {430, -170, 0}, -520},
                      StartCase{"floating", 2, {430, -170, 0}, -520},
                      StartCase{"unknown", -1, joysticktest::kParentStart, std::nanf("")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
