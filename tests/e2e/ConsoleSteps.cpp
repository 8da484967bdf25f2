/*
 * Builds console commands as JSON and reads the game's answers. The command builders send nothing
 * themselves: the caller passes their result to send(). The functions that take a session talk to
 * the game directly, and those that wait alternate a query with a short wait, up to a fixed number
 * of rounds. bootToMenu sets stored values, network and adverts before it polls the pages, then
 * hands over to closeMenuAdvert.
 */
#include "ConsoleSteps.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace e2e {

using nlohmann::json;

json press(const std::string& name) { return {{"cmd", "press"}, {"name", name}}; }

json setInt(const std::string& key, int value) {
    return {{"cmd", "setpref"}, {"key", key}, {"type", "int"}, {"value", value}};
}

json setText(const std::string& key, const std::string& value) {
    return {{"cmd", "setpref"}, {"key", key}, {"type", "string"}, {"value", value}};
}

json setFloat(const std::string& key, double value) {
    return {{"cmd", "setpref"}, {"key", key}, {"type", "float"}, {"value", value}};
}

bool hasPage(const json& state, const std::string& page) {
    // The snapshot must hold "pages": operator[] on a const json does not add a missing key.
    const json& pages = state["pages"];
    return std::find(pages.begin(), pages.end(), page) != pages.end();
}

std::string textOf(ConsoleSession& game, const std::string& name) {
    return game.send({{"cmd", "object"}, {"name", name}}).value("text", std::string("<no text>"));
}

int toastCount(ConsoleSession& game, const std::string& text) {
    const json toasts = game.state()["toasts"];
    return static_cast<int>(std::count(toasts.begin(), toasts.end(), text));
}

int logLinesWith(ConsoleSession& game, const std::string& level, const std::string& fragment) {
    const json lines = game.send({{"cmd", "log"}})["lines"];
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const json& line) {
        return line["level"] == level && line["text"].get<std::string>().find(fragment) != std::string::npos;
    }));
}

int logLinesSaying(ConsoleSession& game, const std::string& text) {
    const json lines = game.send({{"cmd", "log"}})["lines"];
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const json& line) { return line["text"] == text; }));
}

void waitForLoadingCover(ConsoleSession& game) {
    // At most 40 rounds of 0.25 s, which makes 10 s.
    for (int i = 0; i < 40; ++i) {
        if (!game.send({{"cmd", "object"}, {"name", "FakeLoading"}})["visible"].get<bool>()) return;
        game.wait(0.25);
    }
    // FAIL leaves only this function, so the calling test runs on unless it checks for the fatal
    // failure.
    FAIL() << "the loading cover stayed up";
}

void closeMenuAdvert(ConsoleSession& game) {
    const auto shown = [&game] {
        return game.send({{"cmd", "object"}, {"name", "MenuAdPageHandler"}})["visible"] == true;
    };
    for (int i = 0; i < 30 && !shown(); ++i) game.wait(0.1);
    // Asks once more, since the page may have come up during the last of the 30 waits.
    if (!shown()) return;
    game.wait(3.0);
    ASSERT_TRUE(game.send(press("MenuAdPageHandler/CloseBtn"))["ok"].get<bool>());
    game.step(1);
}

void bootToMenu(ConsoleSession& game) {
    game.send(setText("HelpFirstTime", "true"));
    game.send({{"cmd", "network"}, {"online", true}});
    game.send({{"cmd", "ads"}, {"interstitial", "unavailable"}, {"rewarded", "complete"}});
    // Until the kit's start-up covers are gone (the daily reward may come up meanwhile).
    for (int i = 0; i < 40; ++i) {
        // The snapshot is kept in a named variable because `pages` refers into it.
        const json s = game.state();
        const json& pages = s["pages"];
        if (hasPage(s, "menuPageHandler") && std::all_of(pages.begin(), pages.end(), [](const json& p) {
                return p == "menuPageHandler" || p == "Dailyrewardscript";
            }))
            break;
        game.wait(0.25);
    }
    // The loop also ends quietly after 40 rounds, so the menu is checked again here.
    ASSERT_TRUE(hasPage(game.state(), "menuPageHandler"));
    game.wait(1.5);  // the entrance
    e2e::closeMenuAdvert(game);
}

}  // namespace e2e
