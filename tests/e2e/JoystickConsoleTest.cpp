// The match's joystick under a finger, through the automation console's pointer events: the
// floating hand appears under a press anywhere on the free arena, steers by the drag and goes
// back to its rest on release, while buttons and the pictures of the interface keep their
// presses; the left and right hands take presses on their own rectangle only.
#include <gtest/gtest.h>

#include <string>

#include "ConsoleSession.h"

namespace {

using nlohmann::json;

constexpr double kSteerable = 1.2;

json pointer(const std::string& phase, float x, float y, int finger = 0) {
    return {{"cmd", "pointer"}, {"phase", phase}, {"x", x}, {"y", y}, {"finger", finger}};
}

json stickAt(ConsoleSession& game) { return game.send({{"cmd", "object"}, {"name", "JoyStickParent"}})["world"]; }

json reading(ConsoleSession& game) { return game.state()["match"]["joystick"]; }

void startMatch(ConsoleSession& game, int hand) {
    game.send({{"cmd", "set"}, {"values", {{"joyStickType", hand}}}});
    game.send({{"cmd", "load"}, {"scene", "InGame"}});
    game.wait(kSteerable);
    game.send({{"cmd", "setmass"}, {"mass", 150}});  // nothing eats it meanwhile
}

TEST(JoystickConsole, TheFloatingHandAppearsUnderAPressAnywhereOnTheArena) {
    ConsoleSession game({"--scene", "Menu"});
    startMatch(game, 2);
    const json rest = stickAt(game);
    for (const auto& [x, y] : {std::pair{-300.0f, 150.0f}, std::pair{0.0f, -250.0f}, std::pair{250.0f, 20.0f}}) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        ASSERT_TRUE(game.send(pointer("down", x, y))["ok"].get<bool>());
        game.step(1);
        EXPECT_EQ(stickAt(game), json::array({x, y, 0.0f}));
        EXPECT_EQ(reading(game)["horizontal"], 0.0) << "the knob rests under the finger";

        game.send(pointer("move", x, y + 60));  // drag upwards
        game.step(5);
        const json up = reading(game);
        EXPECT_GT(up["vertical"].get<float>(), 0.0f);
        EXPECT_NEAR(game.player()["rotation"].get<float>(), 90.0f, 1e-3f) << "the spinner heads up";

        game.send(pointer("move", x - 60, y));  // then to the left
        game.step(5);
        EXPECT_LT(reading(game)["horizontal"].get<float>(), 0.0f);
        EXPECT_NEAR(game.player()["rotation"].get<float>(), 180.0f, 1e-3f);

        game.send(pointer("up", x - 60, y));
        game.step(1);
        EXPECT_EQ(stickAt(game), rest);
        EXPECT_EQ(reading(game), (json{{"horizontal", 0.0}, {"vertical", 0.0}}));
    }
}

TEST(JoystickConsole, ButtonsAndPicturesOfTheInterfaceKeepTheirPresses) {
    ConsoleSession game({"--scene", "Menu"});
    startMatch(game, 2);
    const json rest = stickAt(game);
    // The leaderboard, top right: a picture over the arena.
    game.send(pointer("down", 505, 170));
    game.step(1);
    EXPECT_EQ(stickAt(game), rest);
    game.send(pointer("up", 505, 170));
    // The pause button: it pauses, and the press never reaches the joystick.
    game.send(pointer("down", 590, 320));
    game.send(pointer("up", 590, 320));
    game.step(1);
    EXPECT_EQ(stickAt(game), rest);
    EXPECT_TRUE(game.send({{"cmd", "object"}, {"name", "pausePop"}})["visible"].get<bool>());
    // The pause dialog's backdrop covers the arena now.
    game.send(pointer("down", -300, 150));
    game.step(1);
    EXPECT_EQ(stickAt(game), rest);
}

TEST(JoystickConsole, TheFixedHandsTakePressesOnTheirRectangleOnly) {
    struct Case { int hand; float restX; };
    for (const Case& c : {Case{0, -430}, Case{1, 430}}) {
        SCOPED_TRACE(c.hand);
        ConsoleSession game({"--scene", "Menu"});
        startMatch(game, c.hand);
        const json rest = stickAt(game);
        EXPECT_EQ(rest[0], c.restX);
        game.send(pointer("down", 0, 150));  // the free arena
        game.send(pointer("move", 0, 250));
        game.step(1);
        EXPECT_EQ(stickAt(game), rest);
        EXPECT_EQ(reading(game)["vertical"], 0.0);
        game.send(pointer("up", 0, 250));
        // On the joystick itself, above its middle: it steers up.
        game.send(pointer("down", c.restX, rest[1].get<float>() + 60));
        game.step(1);
        EXPECT_GT(reading(game)["vertical"].get<float>(), 0.0f);
        game.send(pointer("up", c.restX, rest[1].get<float>() + 60));
    }
}

}  // namespace
