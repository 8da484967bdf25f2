// The automation console against a real headless engine and a small fake of the game's hooks:
// answers and errors, time, the snapshot, objects, input, scenes, preferences, log and sound.
#include <gtest/gtest.h>

#include <iostream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/console/AutomationConsole.h"
#include "platform/audio/AudioPlayers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Tintable.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiSystem.h"

using console::AutomationConsole;
using console::ConsoleControls;
using console::ConsoleGameHooks;
using console::ConsoleLimits;
using nlohmann::json;

namespace {

/// Records the game commands it gets; answers what the test sets.
class FakeHooks : public ConsoleGameHooks {
public:
    // An empty optional means that the game does not provide this part, and "state" then leaves
    // its key out.
    std::optional<nlohmann::json> statics() override { return staticsValue; }
    std::optional<nlohmann::json> match() override { return matchValue; }
    std::optional<std::vector<std::string>> pages() override { return pagesValue; }
    // Stays empty, so a snapshot can be seen to leave out "toasts" while it carries the other
    // parts.
    std::optional<std::vector<std::string>> toasts() override { return std::nullopt; }
    std::optional<int> coins() override { return coinsValue; }
    std::string set(const json& values) override {
        // Written and flushed while the command is being handled, which is the moment when stray
        // output could mix with the answer.
        if (chatty) std::cout << "noise from the game\n" << std::flush;
        return record({"set", values});
    }
    std::string setMass(int piece, float mass) override { return record({"setmass", piece, mass}); }
    std::string move(int piece, float x, float y) override { return record({"move", piece, x, y}); }
    std::string network(bool online) override { return record({"network", online}); }
    std::string ads(const json& answers) override { return record({"ads", answers}); }

    std::optional<json> staticsValue;
    std::optional<json> matchValue;
    std::optional<std::vector<std::string>> pagesValue;
    std::optional<int> coinsValue;
    // An empty text stands for success; any other text is passed on as the command's error.
    std::string error;        // what every game command answers
    bool chatty = false;      // "set" also writes to std::cout
    // One array per command in order of arrival, with the command's name first and its arguments
    // after it.
    json calls = json::array();

private:
    // The call is recorded even when error is set, so a test can tell a command the game refused
    // from one the console stopped earlier.
    std::string record(json call) {
        calls.push_back(std::move(call));
        return error;
    }
};

// A component with a tint and nothing else, enough for "object" to report a colour.
class Paint : public plat::Component, public plat::Tintable {
public:
    plat::Color tint() const override { return colour; }
    void setTint(plat::Color c) override { colour = c; }
    // These fractions are exact in binary, so the test can compare the reported colour without a
    // tolerance.
    plat::Color colour{0.25f, 0.5f, 0.75f, 1.0f};
};

class ConsoleTest : public ::testing::Test {
protected:
    // Registers two scenes that each create one object, and starts in Menu. applyPendingLoad()
    // carries out the load at once, without a frame, so each test begins with frameCount at 0.
    ConsoleTest() {
        engine.registerScene("Menu", 1, [](plat::Engine& e) { e.createObject("menuPageHandler"); });
        engine.registerScene("InGame", 2, [](plat::Engine& e) { e.createObject("GameManager"); });
        engine.loadScene("Menu");
        engine.applyPendingLoad();
    }
    // Sends the text unchanged, so malformed lines can be tested too; askJson is for commands that
    // contain computed values.
    json ask(const std::string& line) { return console.handleLine(line); }
    json askJson(const json& command) { return console.handleLine(command.dump()); }

    plat::Engine engine{plat::EngineConfig{}};
    FakeHooks hooks;
    // Declared last because it is built from the engine and the hooks: members are created in
    // order and destroyed in reverse, so both outlive the console.
    AutomationConsole console{engine, hooks};
};

void expectOk(const json& answer) {
    // An answer without "ok" takes the default false and fails.
    EXPECT_EQ(answer.value("ok", false), true) << answer.dump();
}

void expectError(const json& answer, const std::string& context) {
    // The default is true here, the opposite of expectOk, so an answer without "ok" fails this
    // check as well.
    EXPECT_EQ(answer.value("ok", true), false) << context << " -> " << answer.dump();
    // contains() comes first because [] on a const JSON object must not be used with a missing
    // key. The assertion leaves the helper before get<std::string>() could throw on another type.
    ASSERT_TRUE(answer.contains("error") && answer["error"].is_string()) << context;
    EXPECT_FALSE(answer["error"].get<std::string>().empty()) << context;
}

// --- answers and errors --------------------------------------------------------------------

TEST_F(ConsoleTest, LinesThatAreNotCommandsAreRefusedAndTheConsoleGoesOn) {
    // The lines fail at successive stages: empty or broken JSON, JSON that is not an object, a
    // missing or non-text "cmd", and an unknown command. "STEP" shows that command names are
    // case-sensitive.
    for (const char* line : {"", "not json", "{\"cmd\":", "[1, 2]", "42", "\"step\"", "{\"frames\": 3}",
                             "{\"cmd\": 5}", "{\"cmd\": \"fly\"}", "{\"cmd\": \"STEP\"}"})
        expectError(ask(std::string(line)), line);
    EXPECT_EQ(engine.clock().frameCount, 0);
    // A good command after ten refusals shows that the console still works and that none of them
    // ran a frame.
    expectOk(ask(R"({"cmd":"step"})"));
    EXPECT_EQ(engine.clock().frameCount, 1);
}

TEST_F(ConsoleTest, BadArgumentsAreRefusedAndChangeNothing) {
    // Rows just past a limit matter most. 360001 frames is one too many, 3000000000 is above the
    // largest 32-bit int, 2147483647, and 1e39 is above the largest float, about 3.4e38. Some rows
    // combine fields that are valid alone, such as "tag" with "name" in "find" or "all" with "key"
    // in "delpref".
    const char* cases[] = {
        R"({"cmd":"step","frames":0})",           R"({"cmd":"step","frames":-3})",
        R"({"cmd":"step","frames":1.5})",         R"({"cmd":"step","frames":"2"})",
        R"({"cmd":"step","frames":true})",        R"({"cmd":"wait"})",
        R"({"cmd":"wait","seconds":-0.1})",       R"({"cmd":"wait","seconds":"1"})",
        R"({"cmd":"object"})",                    R"({"cmd":"object","name":""})",
        R"({"cmd":"object","name":7})",           R"({"cmd":"find"})",
        R"({"cmd":"find","tag":"coin","name":"x"})", R"({"cmd":"press"})",
        R"({"cmd":"press","name":"nowhere"})",    R"({"cmd":"press","name":"menuPageHandler"})",
        R"({"cmd":"pointer","phase":"drag","x":0,"y":0})", R"({"cmd":"pointer","phase":"down","y":0})",
        R"({"cmd":"pointer","phase":"down","x":0,"y":0,"finger":-1})",
        R"({"cmd":"key","name":"f1","phase":"tap"})", R"({"cmd":"key","name":"ab","phase":"tap"})",
        R"({"cmd":"key","name":"escape"})",       R"({"cmd":"key","name":"escape","phase":"hold"})",
        R"({"cmd":"text","name":"menuPageHandler","value":"x"})", R"({"cmd":"text","name":"nowhere","value":"x"})",
        R"({"cmd":"load"})",                      R"({"cmd":"load","scene":"Nowhere"})",
        R"({"cmd":"set"})",                       R"({"cmd":"set","values":[1]})",
        R"({"cmd":"setmass"})",                   R"({"cmd":"setmass","mass":-1})",
        R"({"cmd":"setmass","mass":5,"piece":-1})", R"({"cmd":"move","x":1})",
        R"({"cmd":"network"})",                   R"({"cmd":"network","online":"yes"})",
        R"({"cmd":"ads"})",                       R"({"cmd":"ads","rewarded":"maybe"})",
        R"({"cmd":"ads","interstitial":"complete"})", R"({"cmd":"ads","consent":true})",
        R"({"cmd":"setpref","key":"k","type":"bool","value":1})",
        R"({"cmd":"setpref","key":"k","type":"int","value":2.5})",
        R"({"cmd":"setpref","key":"k","type":"int","value":"3"})",
        R"({"cmd":"setpref","key":"k","type":"int","value":3000000000})",
        R"({"cmd":"setpref","key":"k","type":"float","value":"1.5"})",
        R"({"cmd":"setpref","key":"k","type":"string","value":3})",
        R"({"cmd":"setpref","type":"int","value":3})", R"({"cmd":"setpref","key":"k","type":"int"})",
        R"({"cmd":"delpref"})",                   R"({"cmd":"delpref","all":false})",
        R"({"cmd":"delpref","all":true,"key":"k"})", R"({"cmd":"log","since":-1})",
        R"({"cmd":"screenshot"})",
        // Beyond the stated limits: a step or wait that would run for hours, or never end.
        R"({"cmd":"step","frames":360001})",      R"({"cmd":"step","frames":9007199254740992})",
        R"({"cmd":"step","frames":1e18})",        R"({"cmd":"wait","seconds":6000.01})",
        R"({"cmd":"wait","seconds":1e300})",
        R"({"cmd":"setpref","key":"k","type":"float","value":1e39})",
    };
    // One stored value is planted, so the checks at the end notice both a refused "setpref" that
    // writes and a refused "delpref" that deletes.
    engine.prefs().setInt("kept", 7);
    for (const char* line : cases) expectError(ask(std::string(line)), line);
    EXPECT_EQ(engine.clock().frameCount, 0);
    EXPECT_EQ(engine.activeScene(), "Menu");
    // The arguments are checked before the hooks are called, so the game sees nothing of a refused
    // command.
    EXPECT_EQ(hooks.calls, json::array());
    ASSERT_EQ(engine.prefs().entries().size(), 1u);
    EXPECT_EQ(engine.prefs().getInt("kept"), 7);
}

TEST_F(ConsoleTest, StepAndWaitRunUpToTheirLimitsAndNoFurther) {
    // A second console on the same engine, with limits of 10 frames for a step and 0.25 s for a
    // wait. Its frames count on the fixture's clock.
    AutomationConsole small(engine, hooks, ConsoleLimits{10, 0.25});
    expectOk(small.handleLine(R"({"cmd":"step","frames":10})"));
    expectError(small.handleLine(R"({"cmd":"step","frames":11})"), "11 frames");
    expectOk(small.handleLine(R"({"cmd":"wait","seconds":0.25})"));
    expectError(small.handleLine(R"({"cmd":"wait","seconds":0.26})"), "0.26 s");
    // 10 frames from the step and 0.25 × 60 = 15 from the wait; the refused commands add none. The
    // wait runs more than 10 frames, so the frame limit applies to "step" alone.
    EXPECT_EQ(engine.clock().frameCount, 25);
    // The fixture's console uses the default limits, and the refusal tells the caller the highest
    // number allowed.
    const json refused = ask(R"({"cmd":"step","frames":360001})");
    EXPECT_NE(refused["error"].get<std::string>().find("at most 360000"), std::string::npos) << refused;
}

TEST_F(ConsoleTest, LinesTooLongOrNestedTooDeeplyAreRefusedAndTheNextLineAnswered) {
    // Nested to exactly the greatest depth allowed; the next line wraps it once more to go one
    // level over.
    const std::string deep = std::string(AutomationConsole::kMaxLineDepth, '[') + std::string(AutomationConsole::kMaxLineDepth, ']');
    const std::string deeper = "[" + deep + "]";
    const std::string endless = std::string(200000, '[');  // never closed
    EXPECT_NE(ask(deeper)["error"].get<std::string>().find("nests deeper"), std::string::npos);
    // The line is broken JSON as well, but the answer names its depth.
    EXPECT_NE(ask(endless)["error"].get<std::string>().find("nests deeper"), std::string::npos);
    // At the limit the line passes the depth check, and it is refused just for being an array.
    EXPECT_EQ(ask(deep)["error"], "A command must be a JSON object.");
    // The padding alone has kMaxLineBytes characters, so the line is too long whatever else it
    // holds. Without the padding it would be a valid step.
    const std::string huge = R"({"cmd":"step","pad":")" + std::string(AutomationConsole::kMaxLineBytes, 'x') + R"("})";
    std::istringstream in(huge + '\n' + R"({"cmd":"step"})" + '\n');
    std::ostringstream out;
    console.run(in, out);
    std::istringstream answers(out.str());
    std::string first, second;
    std::getline(answers, first);
    std::getline(answers, second);
    EXPECT_NE(json::parse(first)["error"].get<std::string>().find("longer than"), std::string::npos) << first;
    // Frame 1 shows two things: the long line did not step, and its remainder was not taken for
    // the next command.
    EXPECT_EQ(json::parse(second)["frame"], 1);
}

// --- time --------------------------------------------------------------------------------

TEST_F(ConsoleTest, StepAndWaitRunWholeFramesOfExactlyOneSixtieth) {
    struct Case { std::string command; std::int64_t frames; };
    // "wait" rounds up to whole frames: 0.02 × 60 = 1.2 gives 2, and 0.001 s still runs 1. The
    // value 0.0166666666666667 is a hair more than a sixtieth and must give 1, so a tiny excess is
    // not rounded up. The number 2.0 counts as a whole number of frames.
    const Case cases[] = {
        {R"({"cmd":"step"})", 1},
        {R"({"cmd":"step","frames":29})", 29},
        {R"({"cmd":"step","frames":2.0})", 2},
        {R"({"cmd":"wait","seconds":0.5})", 30},
        {R"({"cmd":"wait","seconds":0})", 0},
        {R"({"cmd":"wait","seconds":0.001})", 1},
        {R"({"cmd":"wait","seconds":0.0166666666666667})", 1},
        {R"({"cmd":"wait","seconds":0.02})", 2},
        {R"({"cmd":"wait","seconds":2})", 120},
    };
    // The cases share one engine, so the expected frame is a running total: 1, 30, 32, 62, 62, 63,
    // 64, 66 and at last 186.
    std::int64_t frames = 0;
    for (const Case& c : cases) {
        const json answer = ask(c.command);
        frames += c.frames;
        expectOk(answer);
        EXPECT_EQ(answer["frame"], frames) << c.command;
        EXPECT_NEAR(answer["time"].get<double>(), frames / 60.0, 1e-9) << c.command;
    }
}

TEST_F(ConsoleTest, WaitCountsUnscaledTimeWhenTheGameIsSlowed) {
    // At half speed, 60 frames make one unscaled second but only 0.5 s of game time. A wait
    // counted in game time would run 120 frames here.
    engine.clock().timeScale = 0.5f;
    const json answer = ask(R"({"cmd":"wait","seconds":1})");
    EXPECT_EQ(answer["frame"], 60);
    EXPECT_NEAR(answer["time"].get<double>(), 0.5, 1e-9);
    EXPECT_NEAR(engine.clock().unscaledTime, 1.0, 1e-9);
}

TEST_F(ConsoleTest, OtherCommandsDoNotAdvanceTime) {
    // "load" and the input commands belong in this list because they only queue work for the next
    // frame.
    for (const char* line : {R"({"cmd":"state"})", R"({"cmd":"object","name":"menuPageHandler"})",
                             R"({"cmd":"pointer","phase":"down","x":0,"y":0})", R"({"cmd":"key","name":"a","phase":"tap"})",
                             R"({"cmd":"load","scene":"InGame"})", R"({"cmd":"prefs"})", R"({"cmd":"log"})"})
        expectOk(ask(std::string(line)));
    EXPECT_EQ(engine.clock().frameCount, 0);
    EXPECT_EQ(engine.clock().unscaledTime, 0.0);
}

// --- snapshot --------------------------------------------------------------------------------

TEST_F(ConsoleTest, StateHasTheEnginePartAndLeavesOutWhatTheGameDoesNotProvide) {
    ask(R"({"cmd":"step","frames":3})");
    const json s = ask(R"({"cmd":"state"})");
    expectOk(s);
    EXPECT_EQ(s["scene"], "Menu");
    EXPECT_EQ(s["scenes"], json::array({"Menu"}));
    EXPECT_EQ(s["frame"], 3);
    EXPECT_NEAR(s["time"].get<double>(), 0.05, 1e-9);
    EXPECT_NEAR(s["unscaledTime"].get<double>(), 0.05, 1e-9);
    EXPECT_EQ(s["timeScale"], 1.0);
    // The fake's optionals are all empty here, so these keys must be missing, not null.
    for (const char* absent : {"coins", "statics", "pages", "toasts", "match"})
        EXPECT_FALSE(s.contains(absent)) << absent;
}

TEST_F(ConsoleTest, StateCarriesTheGamePartsItIsGivenIncludingANullMatch) {
    hooks.coinsValue = 120;
    hooks.staticsValue = json{{"levelNumber", 3}};
    hooks.pagesValue = std::vector<std::string>{"menuPageHandler"};
    // An optional that holds JSON null is not an empty one: the key "match" must appear, with null
    // as its value.
    hooks.matchValue = json(nullptr);
    plat::SceneObject* kit = engine.createObject("Kit");
    // A kept object adds "DontDestroyOnLoad" to the list of scenes, as the last line checks.
    kit->keepAcrossLoads();
    const json s = ask(R"({"cmd":"state"})");
    EXPECT_EQ(s["coins"], 120);
    EXPECT_EQ(s["statics"]["levelNumber"], 3);
    EXPECT_EQ(s["pages"], json::array({"menuPageHandler"}));
    ASSERT_TRUE(s.contains("match"));
    EXPECT_TRUE(s["match"].is_null());
    EXPECT_FALSE(s.contains("toasts"));
    EXPECT_EQ(s["scenes"], json::array({"Menu", "DontDestroyOnLoad"}));
}

// --- objects ---------------------------------------------------------------------------------

TEST_F(ConsoleTest, ObjectDescribesTransformFlagsChildrenAndColour) {
    // Builds a small hierarchy in which local and world values differ: the page is moved and
    // scaled, the icon sits below it, and the glow sits below the icon.
    plat::SceneObject* page = engine.find("menuPageHandler");
    page->setLocalPosition({10, 20, 0});
    page->setLocalScale(2);
    plat::SceneObject* icon = engine.createObject("icon", page);
    icon->setTag("coin");
    icon->setLayer(5);
    icon->setLocalPosition({1, 2, 3});
    icon->setLocalEuler({0, 0, 90});
    icon->add<Paint>();
    // The child is switched off, yet it must still appear among the children.
    engine.createObject("glow", icon)->setActive(false);
    // Hiding the parent leaves the icon's own flag alone, so "active" stays true while "visible"
    // becomes false.
    page->setActive(false);

    const json d = ask(R"({"cmd":"object","name":"menuPageHandler/icon"})");
    expectOk(d);
    EXPECT_EQ(d["found"], true);
    EXPECT_EQ(d["path"], "menuPageHandler/icon");
    EXPECT_EQ(d["active"], true);
    EXPECT_EQ(d["visible"], false);
    EXPECT_EQ(d["tag"], "coin");
    EXPECT_EQ(d["layer"], 5);
    EXPECT_EQ(d["position"], json::array({1.0, 2.0, 3.0}));
    const json world = d["world"];
    // The parent's scale applies before its position: 10 + 2 × 1 = 12, and for y 20 + 2 × 2 = 24.
    EXPECT_NEAR(world[0].get<double>(), 12.0, 1e-4);
    EXPECT_NEAR(world[1].get<double>(), 24.0, 1e-4);
    // The scale is the object's own, so the parent's 2 does not show.
    EXPECT_EQ(d["scale"], json::array({1.0, 1.0, 1.0}));
    EXPECT_NEAR(d["rotation"].get<double>(), 90.0, 1e-4);
    EXPECT_EQ(d["children"], json::array({"glow"}));
    EXPECT_EQ(d["color"], json::array({0.25, 0.5, 0.75, 1.0}));
    // No control readers are registered in this fixture, so the fields they would supply are left
    // out.
    for (const char* absent : {"text", "interactable", "fill"}) EXPECT_FALSE(d.contains(absent)) << absent;
}

TEST_F(ConsoleTest, ObjectThatDoesNotExistIsNotFoundButNotAnError) {
    const json d = ask(R"({"cmd":"object","name":"nowhere"})");
    // Asking whether an object exists is a valid question, so a script can poll for one without
    // handling errors.
    expectOk(d);
    EXPECT_EQ(d["found"], false);
    EXPECT_FALSE(d.contains("path"));
}

TEST_F(ConsoleTest, FindListsEveryMatchInHierarchyOrder) {
    plat::SceneObject* root = engine.find("menuPageHandler");
    for (int i = 0; i < 3; ++i) {
        plat::SceneObject* coin = engine.createObject("coin" + std::to_string(i), root);
        coin->setTag("coin");
        coin->setLocalPosition({static_cast<float>(i), 0, 0});
        // The middle coin is inactive: "find" must still list it, marked as not visible.
        if (i == 1) coin->setActive(false);
    }
    // The second coin0 has no "coin" tag, so the search by tag gives 3 objects and the search by
    // name gives 2.
    engine.createObject("coin0", root);  // same name, other tag

    const json byTag = ask(R"({"cmd":"find","tag":"coin"})");
    // Asserted because the loop below indexes the list.
    ASSERT_EQ(byTag["objects"].size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const json& o = byTag["objects"][i];
        EXPECT_EQ(o["name"], "coin" + std::to_string(i));
        EXPECT_EQ(o["path"], "menuPageHandler/coin" + std::to_string(i));
        EXPECT_EQ(o["visible"], i != 1);
        EXPECT_EQ(o["world"], json::array({static_cast<double>(i), 0.0, 0.0}));
        EXPECT_EQ(o["scale"], json::array({1.0, 1.0, 1.0}));
    }
    EXPECT_EQ(ask(R"({"cmd":"find","name":"coin0"})")["objects"].size(), 2u);
    // A search without a match gives an empty list, not an error.
    EXPECT_EQ(ask(R"({"cmd":"find","tag":"food"})")["objects"], json::array());
}

// --- input and scenes --------------------------------------------------------------------------

TEST_F(ConsoleTest, KeysWaitForTheNextFramesInputPhase) {
    expectOk(ask(R"({"cmd":"key","name":"Escape","phase":"tap"})"));  // names in any case
    expectOk(ask(R"({"cmd":"key","name":"W","phase":"down"})"));
    // The command has been accepted, but the key changes only when the next frame reads its input.
    EXPECT_FALSE(engine.input().isKeyDown("w"));
    ask(R"({"cmd":"step"})");
    EXPECT_TRUE(engine.input().isKeyDown("w"));
    EXPECT_TRUE(engine.input().wasKeyPressed("w"));
    // A tap holds the key for exactly one frame, so the game sees it once.
    EXPECT_TRUE(engine.input().isKeyDown("escape"));
    EXPECT_TRUE(engine.input().wasKeyPressed("escape"));
    expectOk(ask(R"({"cmd":"key","name":"w","phase":"up"})"));
    // This one frame releases both keys: W through its "up" command and Escape through the second
    // half of its tap.
    ask(R"({"cmd":"step"})");
    EXPECT_FALSE(engine.input().isKeyDown("w"));
    EXPECT_FALSE(engine.input().isKeyDown("escape"));
    EXPECT_FALSE(engine.input().wasKeyPressed("escape"));
}

TEST_F(ConsoleTest, LoadTakesEffectWithTheNextFrame) {
    expectOk(ask(R"({"cmd":"load","scene":"InGame"})"));
    // The command only requests the load; the scene changes inside the next step.
    EXPECT_EQ(engine.activeScene(), "Menu");
    ask(R"({"cmd":"step"})");
    EXPECT_EQ(engine.activeScene(), "InGame");
    EXPECT_EQ(ask(R"({"cmd":"object","name":"GameManager"})")["found"], true);
    // The objects of the old scene are gone once the new scene is active.
    EXPECT_EQ(ask(R"({"cmd":"object","name":"menuPageHandler"})")["found"], false);
}

// --- the game's commands -------------------------------------------------------------------------

TEST_F(ConsoleTest, GameCommandsReachTheHooksWithCheckedArguments) {
    expectOk(ask(R"({"cmd":"set","values":{"levelNumber":4,"isOfflineMode":true}})"));
    // No piece is named, so the hook receives piece 0, as the expected list shows.
    expectOk(ask(R"({"cmd":"setmass","mass":80})"));
    expectOk(ask(R"({"cmd":"move","piece":1,"x":-2.5,"y":4})"));
    expectOk(ask(R"({"cmd":"network","online":false})"));
    expectOk(ask(R"({"cmd":"ads","rewarded":"close","consent":"accept"})"));
    // The inner pairs of braces become JSON objects and the outer ones arrays, in the form that
    // record() stores. The fractions used are exact as floats, so passing through a float argument
    // does not change them.
    const json expected = json::array({
        {"set", {{"levelNumber", 4}, {"isOfflineMode", true}}},
        {"setmass", 0, 80.0},
        {"move", 1, -2.5, 4.0},
        {"network", false},
        {"ads", {{"rewarded", "close"}, {"consent", "accept"}}},
    });
    EXPECT_EQ(hooks.calls, expected);
}

TEST_F(ConsoleTest, AGameCommandThatFailsAnswersTheGamesSentence) {
    hooks.error = "There is no piece 3.";
    const json answer = ask(R"({"cmd":"setmass","piece":3,"mass":10})");
    // The whole answer is compared, so the game's sentence must arrive unchanged and with no
    // further fields.
    EXPECT_EQ(answer, (json{{"ok", false}, {"error", "There is no piece 3."}}));
}

// --- preferences, log, sound -----------------------------------------------------------------------

TEST_F(ConsoleTest, PreferencesRoundTripThroughSetprefPrefsAndDelpref) {
    expectOk(ask(R"({"cmd":"setpref","key":"PlayerLevel","type":"int","value":3})"));
    expectOk(ask(R"({"cmd":"setpref","key":"Volume","type":"float","value":0.5})"));
    expectOk(ask(R"({"cmd":"setpref","key":"Name","type":"string","value":"Zed"})"));
    // A whole number given with type "float" must be stored as a float, not as an int. JSON
    // numbers 2 and 2.0 compare equal, so the "type" field and the getFloat call below are what
    // show it.
    expectOk(ask(R"({"cmd":"setpref","key":"Whole","type":"float","value":2})"));
    const json expected{{"PlayerLevel", {{"type", "int"}, {"value", 3}}},
                        {"Volume", {{"type", "float"}, {"value", 0.5}}},
                        {"Name", {{"type", "string"}, {"value", "Zed"}}},
                        {"Whole", {{"type", "float"}, {"value", 2.0}}}};
    EXPECT_EQ(ask(R"({"cmd":"prefs"})")["prefs"], expected);
    EXPECT_EQ(engine.prefs().getFloat("Whole"), 2.0f);

    expectOk(ask(R"({"cmd":"delpref","key":"Volume"})"));
    // Deleting a key that does not exist succeeds, so cleaning up needs no check beforehand.
    expectOk(ask(R"({"cmd":"delpref","key":"NeverWritten"})"));
    // Four were written and one was deleted; the unknown key changed nothing.
    EXPECT_EQ(ask(R"({"cmd":"prefs"})")["prefs"].size(), 3u);
    expectOk(ask(R"({"cmd":"delpref","all":true})"));
    EXPECT_EQ(ask(R"({"cmd":"prefs"})")["prefs"], json::object());
}

TEST_F(ConsoleTest, LogReturnsLinesFromASequenceNumberOn) {
    // Sequence numbers continue from whatever was logged before, so the test counts from the next
    // free number and not from a fixed one.
    const std::uint64_t first = plat::log::nextSeq();
    plat::log::info("first line");
    plat::log::warning("second line");
    plat::log::error("third line");
    // "since" is inclusive: first + 1 returns the second line and the third.
    const json lines = askJson(json{{"cmd", "log"}, {"since", first + 1}})["lines"];
    const json expected = json::array({{{"seq", first + 1}, {"level", "warning"}, {"text", "second line"}},
                                       {{"seq", first + 2}, {"level", "error"}, {"text", "third line"}}});
    EXPECT_EQ(lines, expected);
    // Without "since" older lines may come too, so only a lower bound can be checked.
    EXPECT_GE(ask(R"({"cmd":"log"})")["lines"].size(), 3u);
    // One past the newest line is a valid start and gives an empty list, which suits a caller
    // polling for new lines.
    EXPECT_EQ(askJson(json{{"cmd", "log"}, {"since", first + 3}})["lines"], json::array());
}

TEST_F(ConsoleTest, AudioReportsEachRequestOnceWithTheFieldsThatApply) {
    auto clip = std::make_shared<plat::AudioClip>();
    clip->name = "coin";
    // Drops requests made before this point, so the answer below holds just the three that follow.
    engine.audio().takeRequests();
    engine.audio().playEffect(clip, 0.5f);
    engine.audio().setMusicMuted(true);
    engine.audio().stopLoop();
    // Each entry carries only the fields of its operation: a clip and volume for "play", a flag
    // for "mute", and nothing more for "stop".
    const json expected = json::array({{{"player", "effects"}, {"op", "play"}, {"clip", "coin"}, {"volume", 0.5}},
                                       {{"player", "music"}, {"op", "mute"}, {"muted", true}},
                                       {{"player", "loop"}, {"op", "stop"}}});
    EXPECT_EQ(ask(R"({"cmd":"audio"})")["plays"], expected);
    // Reading the requests also removes them, so a second read is empty.
    EXPECT_EQ(ask(R"({"cmd":"audio"})")["plays"], json::array());
}

// --- the loop ------------------------------------------------------------------------------------

TEST_F(ConsoleTest, RunAnswersEveryLineInOrderAndReturnsAtEndOfInput) {
    // The second line is not JSON and ends in a carriage return as well, and it must still get
    // exactly one answer.
    std::istringstream in("{\"cmd\":\"step\",\"frames\":2}\nnonsense\r\n{\"cmd\":\"state\"}\n");
    std::ostringstream out;
    EXPECT_EQ(console.run(in, out), 0);
    std::istringstream answers(out.str());
    std::vector<json> lines;
    // Each output line is parsed by itself, so an answer spread over several lines would throw
    // here.
    for (std::string line; std::getline(answers, line);) lines.push_back(json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["frame"], 2);
    EXPECT_EQ(lines[1]["ok"], false);
    EXPECT_EQ(lines[2]["frame"], 2);
    // Running out of input ends run() but is not a "quit", so finished() stays false.
    EXPECT_FALSE(console.finished());
}

TEST_F(ConsoleTest, QuitAnswersThenStopsReading) {
    // The step after "quit" must stay unread; the frame count below would show it.
    std::istringstream in("{\"cmd\":\"quit\"}\n{\"cmd\":\"step\"}\n");
    std::ostringstream out;
    EXPECT_EQ(console.run(in, out), 0);
    // The full output is compared, so nothing may follow the answer to "quit".
    EXPECT_EQ(out.str(), "{\"ok\":true}\n");
    EXPECT_EQ(engine.clock().frameCount, 0);
    EXPECT_TRUE(console.finished());
}

TEST_F(ConsoleTest, OnStandardOutputOnlyAnswersAppear) {
    hooks.chatty = true;
    std::istringstream in("{\"cmd\":\"set\",\"values\":{}}\n");
    // GoogleTest captures at the level of the file descriptor and leaves this buffer alone, so the
    // comparison at the end concerns what run() does to std::cout.
    std::streambuf* before = std::cout.rdbuf();
    ::testing::internal::CaptureStdout();
    // Answers go to std::cout, the same stream the fake writes its noise to, so run() has to keep
    // the two apart.
    console.run(in, std::cout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "{\"ok\":true}\n");
    EXPECT_EQ(std::cout.rdbuf(), before);  // std::cout is given back after run()
}

// --- interface controls ---------------------------------------------------------------------------

class FakeButton : public plat::Component, public plat::PointerTarget {
public:
    // The answer ignores the point: with hits off, the button is missed even at its own centre, as
    // if something lay over it.
    bool hitTest(plat::Vec2) const override { return hits; }
    // Only a completed press counts, because the counter moves when the pointer is released.
    void onPointerUp(const plat::PointerEvent&) override { ++clicks; }
    // The button's own flag, separate from the component's enabled state; the tests switch each
    // off in turn.
    bool interactable = true;
    bool hits = true;
    int clicks = 0;
};

class FakeLabel : public plat::Component {
public:
    std::string text = "Play";
};

class FakeImage : public plat::Component {
public:
    float fillAmount = 0.25f;
};

class FakeField : public plat::Component {
public:
    std::string text;
    // Counts how often text was typed, so a refused command can be told from one that wrote the
    // same text again.
    int edits = 0;
};

class ControlsTest : public ConsoleTest {
protected:
    // Registers the fake controls with the console by component type: readers for text,
    // interactable state and fill, the point to press, and how to type. Then it builds a button
    // with a label and an input field on the menu page.
    ControlsTest() {
        ConsoleControls& c = console.controls();
        c.readText<FakeLabel>([](const FakeLabel& l) { return l.text; });
        c.readText<FakeField>([](const FakeField& f) { return f.text; });
        c.readInteractable<FakeButton>([](const FakeButton& b) { return b.interactable; });
        c.readFill<FakeImage>([](const FakeImage& i) { return i.fillAmount; });
        // A press aims at the object's world position, the centre that the "covered" case refers
        // to.
        c.pressAt<FakeButton>([](const FakeButton& b) { return b.object().position().xy(); });
        c.typeInto<FakeField>([](FakeField& f, const std::string& v) {
            f.text = v;
            ++f.edits;
        });
        page = engine.find("menuPageHandler");
        playObject = engine.createObject("playBtn", page);
        play = playObject->add<FakeButton>();
        // The label sits on the same object as the button, so one "object" answer combines fields
        // from two components.
        playObject->add<FakeLabel>();
        fieldObject = engine.createObject("nameField", page);
        field = fieldObject->add<FakeField>();
    }
    plat::SceneObject* page;
    plat::SceneObject* playObject;
    plat::SceneObject* fieldObject;
    FakeButton* play;
    FakeField* field;
};

TEST_F(ControlsTest, ObjectReportsWhatItsControlsCarry) {
    engine.createObject("bar", page)->add<FakeImage>();
    const json button = ask(R"({"cmd":"object","name":"playBtn"})");
    EXPECT_EQ(button["text"], "Play");
    // Only fields with a matching component appear, and this object has no image.
    EXPECT_EQ(button["interactable"], true);
    EXPECT_FALSE(button.contains("fill"));
    EXPECT_EQ(ask(R"({"cmd":"object","name":"bar"})")["fill"], 0.25);
    // An empty text is reported as "", which differs from having no text at all.
    EXPECT_EQ(ask(R"({"cmd":"object","name":"nameField"})")["text"], "");
}

TEST_F(ControlsTest, PressThatCannotActIsRefusedAndClicksNothing) {
    // arrange breaks one condition, and reason is a word the refusal must contain.
    struct Case { const char* what; std::function<void()> arrange; const char* reason; };
    // A hidden page must block its button just as hiding the button does. A disabled component
    // gives the same reason as a cleared interactable flag.
    const Case cases[] = {
        {"hidden page", [this] { page->setActive(false); }, "hidden"},
        {"hidden button", [this] { playObject->setActive(false); }, "hidden"},
        {"not interactable", [this] { play->interactable = false; }, "not interactable"},
        {"disabled button", [this] { play->setEnabled(false); }, "not interactable"},
        {"covered at its centre", [this] { play->hits = false; }, "covered"},
    };
    for (const Case& c : cases) {
        c.arrange();
        const json answer = ask(R"({"cmd":"press","name":"menuPageHandler/playBtn"})");
        expectError(answer, c.what);
        EXPECT_NE(answer.value("error", "").find(c.reason), std::string::npos) << c.what << ": " << answer;
        // A refusal must come before any pointer event, so the counter stays at 0.
        EXPECT_EQ(play->clicks, 0) << c.what;
        // All five conditions are restored after each case, so the next one fails for its own
        // reason alone.
        page->setActive(true);
        playObject->setActive(true);
        play->interactable = true;
        play->setEnabled(true);
        play->hits = true;
    }
    expectError(ask(R"({"cmd":"press","name":"nameField"})"), "an input field is not a button");
}

TEST_F(ControlsTest, TextIsTypedIntoVisibleInputFieldsOnly) {
    expectOk(ask(R"({"cmd":"text","name":"nameField","value":"Rex"})"));
    EXPECT_EQ(field->text, "Rex");
    // An empty value is valid and clears the field.
    expectOk(ask(R"({"cmd":"text","name":"nameField","value":""})"));
    EXPECT_EQ(field->text, "");
    fieldObject->setActive(false);
    expectError(ask(R"({"cmd":"text","name":"nameField","value":"Max"})"), "hidden field");
    expectError(ask(R"({"cmd":"text","name":"playBtn","value":"Max"})"), "a button is not an input field");
    // Only the first two commands reached the field; the one sent while it was hidden left it
    // untouched.
    EXPECT_EQ(field->edits, 2);
}

}  // namespace
