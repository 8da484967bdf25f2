// The page's look at the game answers the console's reading commands and refuses everything
// that would change the game.
#include "app/PageInspection.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The function under test gets a line and a callback that stands for the console. The test watches
// whether the callback runs, so a command that was carried out but answered with an error would
// still be caught.
TEST(PageInspection, PassesReadingCommandsAndRefusesTheRest) {
    struct Case { const char* line; bool passed; };
    // The last rows are about shape: the command must be a string inside an object, so a list
    // holding a permitted name is refused too.
    const Case cases[] = {
        {R"({"cmd":"state"})", true},
        {R"({"cmd":"prefs"})", true},
        {R"({"cmd":"object","name":"playAIBtn"})", true},
        {R"({"cmd":"find","tag":"coin"})", true},
        {R"({"cmd":"log","since":3})", true},
        {R"({"cmd":"press","name":"playAIBtn"})", false},
        {R"({"cmd":"setpref","key":"coins","type":"int","value":9})", false},
        {R"({"cmd":"step","frames":60})", false},
        {R"({"cmd":"quit"})", false},
        {R"({"cmd":["state"]})", false},
        {R"({"name":"state"})", false},
        {R"(["state"])", false},
        {"not json", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        bool reached = false;
        // A line that passes must arrive unchanged.
        const std::string answer = app::answerPageLine(c.line, [&](const std::string& line) {
            reached = true;
            EXPECT_EQ(line, c.line);
            return std::string(R"({"ok":true})");
        });
        EXPECT_EQ(reached, c.passed);
        EXPECT_EQ(answer.find("\"ok\":true") != std::string::npos, c.passed) << answer;
    }
}

TEST(PageInspection, RefusesALineLongerThanTheConsoleTakes) {
    // The padding alone is 1024 * 1024 = 1048576 characters and the JSON around it adds 24. The
    // command is one that passes when short, so only the length can be the reason for refusal.
    const std::string line = R"({"cmd":"state","pad":")" + std::string(1024 * 1024, 'x') + "\"}";
    bool reached = false;
    app::answerPageLine(line, [&](const std::string&) { reached = true; return std::string(); });
    EXPECT_FALSE(reached);
}

}  // namespace
