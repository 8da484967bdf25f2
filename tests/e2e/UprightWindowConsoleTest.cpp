// The pages a player meets, on upright phone-shaped windows (540x1170, and 720x1280, the
// squattest usual phone) as the console's headless game draws them: each page takes its
// upright arrangement, so its text is drawn no smaller than the reference scaled to the
// window's shorter side (0.75 and 1), every control shown lies wholly inside the window, no two
// of them lie over each other or under the banner advert, and a control of the page takes a
// press through the same path as a finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ConsoleSession.h"
#include "ConsoleSteps.h"
#include "MatchMoves.h"

namespace {

using e2e::bootToMenu;
using e2e::press;
using nlohmann::json;

// An upright window and what it shows of the canvas.
struct Upright {
    const char* size;
    float width, height;
    /// Window pixels per canvas unit: the shorter side spans the reference's 720.
    float readable() const { return std::min(width, height) / 720; }
    float halfWidth() const { return width / 2 / readable(); }
    float halfHeight() const { return height / 2 / readable(); }
};
const Upright kUprights[] = {{"540x1170", 540, 1170}, {"720x1280", 720, 1280}};

ConsoleSession::Install installOf(bool fresh) { return fresh ? ConsoleSession::Install::Fresh : ConsoleSession::Install::Welcomed; }

json object(ConsoleSession& game, const std::string& name) { return game.send({{"cmd", "object"}, {"name", name}}); }

bool pressed(ConsoleSession& game, const std::string& name) {
    const json answer = game.send(press(name));
    EXPECT_TRUE(answer["ok"].get<bool>()) << name << ": " << answer.dump();
    return answer["ok"].get<bool>();
}

// What a shown object of a page draws: its path, its box on the canvas, whether it is a
// control (it has an interactable flag) and, for text, the scale it is drawn at.
struct Drawn {
    std::string path;
    bool control = false;
    bool text = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    float drawnScale = 0;
};

// Every shown object of the tree under `name` that has a rectangle, leaving out what a
// scrolling strip's view hides wholly (the other spinner pages, for instance).
void collect(ConsoleSession& game, const std::string& name, std::vector<Drawn>& out) {
    const json o = object(game, name);
    if (!o.value("found", false) || !o["visible"].get<bool>()) return;
    if (o.contains("rect")) {
        if (o["clippedOut"].get<bool>()) return;
        const json& r = o["rect"];
        out.push_back({o["path"].get<std::string>(), o.contains("interactable"), o.contains("text"), r[0].get<float>(),
                       r[1].get<float>(), r[2].get<float>(), r[3].get<float>(), o["drawnScale"].get<float>()});
    }
    for (const json& child : o["children"]) collect(game, o["path"].get<std::string>() + "/" + child.get<std::string>(), out);
}

bool within(const std::string& inner, const std::string& outer) { return inner.rfind(outer + "/", 0) == 0; }

// Whether two boxes share more than an edge.
bool overlap(const Drawn& a, const Drawn& b) {
    constexpr float kEdge = 0.5f;
    return a.minX < b.maxX - kEdge && b.minX < a.maxX - kEdge && a.minY < b.maxY - kEdge && b.minY < a.maxY - kEdge;
}

void startMatch(ConsoleSession& game) {
    bootToMenu(game);
    ASSERT_TRUE(game.send({{"cmd", "load"}, {"scene", "InGame"}})["ok"].get<bool>());
    game.wait(2.0);
}

// Loses the match's spinner and waits for the continue page.
void toContinuePage(ConsoleSession& game) {
    startMatch(game);
    e2e::loseToHeaviestOpponent(game);
    game.wait(3.5);
}

struct PageCase {
    const char* page;                                 // the page's root object
    bool freshInstall;                                // a brand new install (the welcome page)
    std::function<void(ConsoleSession&)> open;        // how a player gets to it
    const char* control;                              // a control of it, pressed at the end
    const char* shownAfter;                           // an object that the press shows ...
    bool shown;                                       // ... or hides
};

const PageCase kPages[] = {
    {"startPage", false, [](ConsoleSession& g) {
         g.send({{"cmd", "ads"}, {"interstitial", "unavailable"}});
         for (int i = 0; i < 40 && !object(g, "startPage").value("visible", false); ++i) g.wait(0.25);
         e2e::closeMenuAdvert(g);
     }, "conquerBtn", "menuPageHandler", true},
    {"menuPageHandler", false, [](ConsoleSession& g) { bootToMenu(g); g.wait(2.0); }, "playFreeMode", "FreeModeLoop", true},
    {"upgradePage", false, [](ConsoleSession& g) {
         bootToMenu(g);
         pressed(g, "changeFidget");
     }, "upgradePage/backBtn", "upgradePage", false},
    {"UnlockPage", false, [](ConsoleSession& g) {
         bootToMenu(g);
         pressed(g, "OpenUnLockPage");
     }, "unlockSlot1/ClaimBtn", "unlockSlot1/SelectBtn", true},
    {"settingsPage", false, [](ConsoleSession& g) {
         bootToMenu(g);
         pressed(g, "settings");
     }, "settingsPage/CloseBtn", "settingsPage", false},
    {"leaderBoardObj", false, [](ConsoleSession& g) {
         bootToMenu(g);
         pressed(g, "LBBtn");
     }, "hideLeaderBoard", "leaderBoardObj", false},
    {"FreeModeLoop", false, [](ConsoleSession& g) {
         bootToMenu(g);
         pressed(g, "playFreeMode");
     }, "FreeModeLoop/pause", "menuPageHandler", true},
    // A later run's daily reward, its buttons shown after a moment.
    {"Dailyrewardscript", false, [](ConsoleSession& g) {
         g.send(e2e::setInt("SessionCount", 3));
         bootToMenu(g);
         g.wait(3.5);
     }, "ClaimRewardbuttonfunction", "Dailyrewardscript", false},
    // A rewarded advert's card, left to the player (no answer set for it).
    {"RewardedAd", false, [](ConsoleSession& g) {
         g.send(e2e::setText("HelpFirstTime", "true"));
         g.send({{"cmd", "ads"}, {"interstitial", "unavailable"}});
         for (int i = 0; i < 40 && !object(g, "menuPageHandler").value("visible", false); ++i) g.wait(0.25);
         e2e::closeMenuAdvert(g);
         g.send({{"cmd", "ads"}, {"show", "rewarded"}});
     }, "AdCloseBtn", "RewardedAd", false},
    {"RatePopHandler", false, [](ConsoleSession& g) {
         bootToMenu(g);
         pressed(g, "rate");
     }, "StarClick5", "RatePopHandler/RateBtn", true},
    {"ExitPopHandler", false, [](ConsoleSession& g) {
         bootToMenu(g);
         g.send({{"cmd", "key"}, {"name", "escape"}, {"phase", "tap"}});
     }, "ExitPopHandler/NoBtn", "ExitPopHandler", false},
    {"WelcomePageHandler", true, [](ConsoleSession& g) { g.wait(3.0); }, "Acceptbuttonclicked", "WelcomePageHandler", false},
    {"MenuAdPageHandler", false, [](ConsoleSession& g) {
         g.send(e2e::setText("HelpFirstTime", "true"));
         g.send({{"cmd", "ads"}, {"interstitial", "unavailable"}});
         for (int i = 0; i < 40 && !object(g, "MenuAdPageHandler").value("visible", false); ++i) g.wait(0.25);
         g.wait(3.0);
     }, "MenuAdPageHandler/CloseBtn", "MenuAdPageHandler", false},
    // The match's canvas: its HUD in the corners (the split button shown too), no page open.
    {"Canvas", false, [](ConsoleSession& g) {
         startMatch(g);
         g.send({{"cmd", "setmass"}, {"mass", 200}});
     }, "pauseClick", "pausePop", true},
    {"pausePop", false, [](ConsoleSession& g) {
         startMatch(g);
         pressed(g, "pauseClick");
         g.step(2);
     }, "pauseNoClick", "pausePop", false},
    {"ResumePage", false, toContinuePage, "NoThanksClick", "ResultPage", true},
    {"ResultPage", false, [](ConsoleSession& g) {
         toContinuePage(g);
         pressed(g, "NoThanksClick");
         g.wait(1.5);
     }, "ResultPage/homeBtn", "menuPageHandler", true},
};

// The controls among what a page draws, each checked to lie wholly in the window; and its
// text, checked to be drawn at the readable scale.
std::vector<const Drawn*> controlsInWindow(const Upright& w, const std::vector<Drawn>& drawn) {
    std::vector<const Drawn*> controls;
    for (const Drawn& d : drawn) {
        // A menu button's pulse beats between 0.9 and 1 of its size.
        if (d.text) {
            EXPECT_GE(d.drawnScale, w.readable() * 0.9f - 1e-3f) << d.path << " is drawn too small";
        }
        if (!d.control) continue;
        // A cover over the whole window that swallows presses (an advert card's backdrop) is
        // no control a player aims at.
        const bool cover = d.minX <= -w.halfWidth() + 0.5f && d.maxX >= w.halfWidth() - 0.5f &&
                           d.minY <= -w.halfHeight() + 0.5f && d.maxY >= w.halfHeight() - 0.5f;
        if (cover) continue;
        controls.push_back(&d);
        EXPECT_TRUE(d.minX >= -w.halfWidth() - 0.5f && d.maxX <= w.halfWidth() + 0.5f &&
                    d.minY >= -w.halfHeight() - 0.5f && d.maxY <= w.halfHeight() + 0.5f)
            << d.path << " reaches out of the window: [" << d.minX << ", " << d.minY << ", " << d.maxX << ", "
            << d.maxY << "]";
    }
    return controls;
}

// No control lies over another (a control's own parts aside) or under the banner advert, which
// lies above every page.
void expectApart(ConsoleSession& game, const std::vector<const Drawn*>& controls) {
    std::vector<Drawn> banner;
    collect(game, "BannerAd", banner);
    // The strip itself, not its caption's box.
    const Drawn* strip = banner.empty() ? nullptr : &banner.front();
    for (const Drawn* d : controls) EXPECT_FALSE(strip && overlap(*strip, *d)) << d->path << " lies under the banner";
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Drawn& a = *controls[i];
            const Drawn& b = *controls[j];
            if (within(a.path, b.path) || within(b.path, a.path)) continue;
            EXPECT_FALSE(overlap(a, b)) << a.path << " lies over " << b.path;
        }
}

void checkPage(const Upright& w, const PageCase& c) {
    ConsoleSession game({"--window-size", w.size}, {}, {}, installOf(c.freshInstall));
    c.open(game);
    // The kit may show its loading cover first; then the page grows in.
    e2e::waitForLoadingCover(game);
    game.wait(1.0);
    std::vector<Drawn> drawn;
    collect(game, c.page, drawn);
    ASSERT_FALSE(drawn.empty()) << "the page is not shown";
    EXPECT_GE(drawn.front().drawnScale, w.readable() - 1e-3f) << "the page is shrunk";
    const std::vector<const Drawn*> controls = controlsInWindow(w, drawn);
    EXPECT_FALSE(controls.empty());
    expectApart(game, controls);

    ASSERT_TRUE(pressed(game, c.control));
    game.wait(1.0);
    EXPECT_EQ(object(game, c.shownAfter).value("visible", false), c.shown) << c.shownAfter;
}

TEST(UprightWindowConsole, EveryPageIsReadableWholeAndPressableOnAPhoneShapedWindow) {
    for (const Upright& w : kUprights)
        for (const PageCase& c : kPages) {
            SCOPED_TRACE(std::string(w.size) + " " + c.page);
            checkPage(w, c);
        }
}

}  // namespace
