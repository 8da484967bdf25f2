/*
 * Exercises the stack of open popups that the back action works on. Add puts a popup on top, makes
 * it current and blocks the back action for half a second; Remove takes the current popup off and
 * makes the last remaining one current. The list, the current popup and the close event are
 * static, while canClickEscape belongs to the stack object. A scene load resets all of them but
 * keeps the stack, and destroying the engine clears the static list and event.
 */
#include "util/BackButton.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

using util::BackButton;

namespace {

class BackButtonTest : public ::testing::Test {
protected:
    plat::Engine engine{{.headless = true, .fixedFrameTime = true}};
    BackButton* stack = nullptr;

    void SetUp() override {
        engine.registerScene("Menu", 1, [](plat::Engine& e) { e.createObject("MenuRoot"); });
        engine.registerScene("InGame", 2, [](plat::Engine& e) { e.createObject("MatchRoot"); });
        engine.loadScene("Menu");
        // Carries out the queued load before the stack exists. Left pending, it would run in a
        // test's first frame and empty the popups the test had just added.
        engine.applyPendingLoad();
        stack = engine.createObject("BackButton")->add<BackButton>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame();
    }
    plat::SceneObject* popup(const char* name) { return engine.createObject(name); }
    // Turns the stored handles into raw pointers, so lists are compared by object identity and
    // order.
    static std::vector<plat::SceneObject*> openList() {
        std::vector<plat::SceneObject*> out;
        for (auto& r : BackButton::CurrentlyOpenedPopups) out.push_back(r.get());
        return out;
    }
};

TEST_F(BackButtonTest, InstanceFindsTheStackWhichSurvivesSceneLoads) {
    EXPECT_EQ(BackButton::Instance(), stack);
    EXPECT_EQ(stack->object().sceneName(), "DontDestroyOnLoad");
    engine.loadScene("InGame");
    frames(1);
    // Shows that the old scene is really gone, so finding the stack afterwards means it outlived
    // the load.
    EXPECT_EQ(engine.find("MenuRoot"), nullptr);
    EXPECT_EQ(BackButton::Instance(), stack);
}

TEST_F(BackButtonTest, RemoveOnAnEmptyStackChangesNothing) {
    stack->Remove();
    EXPECT_TRUE(BackButton::CurrentlyOpenedPopups.empty());
    EXPECT_FALSE(BackButton::CurrentPopup);
    EXPECT_TRUE(stack->canClickEscape);
}

TEST_F(BackButtonTest, RemovePopsTheCurrentPopupAndTheLastOneLeftBecomesCurrent) {
    plat::SceneObject *a = popup("a"), *b = popup("b"), *c = popup("c");
    stack->Add(a);
    stack->Add(b);
    stack->Add(c);
    EXPECT_EQ(BackButton::CurrentPopup.get(), c);
    EXPECT_EQ(openList(), (std::vector<plat::SceneObject*>{a, b, c}));
    stack->Remove();
    EXPECT_EQ(BackButton::CurrentPopup.get(), b);
    stack->Remove();
    EXPECT_EQ(BackButton::CurrentPopup.get(), a);
    stack->Remove();
    EXPECT_FALSE(BackButton::CurrentPopup);
    EXPECT_TRUE(openList().empty());
}

// The current popup is a, and the first a in the list is the one erased: a, b, a becomes b, a.
// Dropping the last entry instead would leave a, b with b as current.
TEST_F(BackButtonTest, RemoveTakesTheFirstOccurrenceOfAPopupOpenedTwice) {
    plat::SceneObject *a = popup("a"), *b = popup("b");
    stack->Add(a);
    stack->Add(b);
    stack->Add(a);
    stack->Remove();
    EXPECT_EQ(openList(), (std::vector<plat::SceneObject*>{b, a}));
    EXPECT_EQ(BackButton::CurrentPopup.get(), a);
}

// At 60 frames a second the release is due at frame 30. The checks at frames 27 and 33 keep 0.05 s
// clear of it on either side, so small rounding of the time does not matter.
TEST_F(BackButtonTest, AddBlocksTheBackActionForHalfASecond) {
    stack->Add(popup("a"));
    EXPECT_FALSE(stack->SetBackClick());
    frames(27);  // 0.45 s
    EXPECT_FALSE(stack->canClickEscape);
    frames(6);   // 0.55 s
    EXPECT_TRUE(stack->canClickEscape);
}

// The first release would fall at frame 30 and the second falls at frame 48 (0.3 s + 0.5 s). The
// checks come at frames 33, 45 and 51, so a timer left over from the first Add would fail the
// first of them.
TEST_F(BackButtonTest, SecondAddWithinHalfASecondRestartsTheWait) {
    stack->Add(popup("a"));
    frames(18);  // 0.3 s
    stack->Add(popup("b"));
    frames(15);  // 0.55 s after the first: its release was cancelled
    EXPECT_FALSE(stack->canClickEscape);
    frames(12);  // 0.45 s after the second
    EXPECT_FALSE(stack->canClickEscape);
    frames(6);   // 0.55 s after the second
    EXPECT_TRUE(stack->canClickEscape);
}

TEST_F(BackButtonTest, SceneLoadEmptiesTheStackAndAllowsTheBackAction) {
    int closes = 0;
    stack->Add(popup("a"));
    stack->Add(popup("b"));
    BackButton::CloseCurrentPopupEvent.subscribe([&] { ++closes; });
    stack->SetBackClick(false);
    engine.loadScene("InGame");
    // A single frame is far shorter than the half-second wait, so canClickEscape turning true must
    // come from the scene load and not from the timer.
    frames(1);
    EXPECT_TRUE(BackButton::CurrentlyOpenedPopups.empty());
    EXPECT_FALSE(BackButton::CurrentPopup);
    EXPECT_TRUE(BackButton::CloseCurrentPopupEvent.empty());
    EXPECT_TRUE(stack->canClickEscape);
    // Raising the emptied event must reach nobody; the count would become 1 if the old handler
    // were still subscribed.
    BackButton::CloseCurrentPopupEvent.raise();
    EXPECT_EQ(closes, 0);
    // The stack keeps working in the new scene.
    plat::SceneObject* c = popup("c");
    stack->Add(c);
    EXPECT_EQ(openList(), std::vector<plat::SceneObject*>{c});
}

TEST_F(BackButtonTest, CloseEventCallsTheSubscribedHandlersUntilTheyUnsubscribe) {
    std::vector<int> calls;
    auto& ev = BackButton::CloseCurrentPopupEvent;
    const int first = ev.subscribe([&] { calls.push_back(1); });
    // Declared before subscribing because the handler needs its own id, which exists only once
    // subscribe returns; capturing by reference lets it read the final value.
    int second = 0;
    second = ev.subscribe([&] {
        calls.push_back(2);
        ev.unsubscribe(second);  // a page unsubscribes while closing
    });
    // The first raise records 1 and 2, and the second handler removes itself while the event is
    // still being raised. The second raise therefore records only 1.
    ev.raise();
    ev.raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
    ev.unsubscribe(first);
    // An id that was not handed out here is ignored.
    ev.unsubscribe(999);
    ev.raise();
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_TRUE(ev.empty());
}

// Runs without the fixture so that no engine exists at first. The inner scope destroys the engine
// with a popup still open and a handler subscribed, and neither may leak into whatever runs next.
TEST(BackButtonAlone, NoStackMeansNoInstanceAndTheStateGoesWithTheStack) {
    EXPECT_EQ(BackButton::Instance(), nullptr);
    {
        plat::Engine engine{{.headless = true, .fixedFrameTime = true}};
        EXPECT_EQ(BackButton::Instance(), nullptr);
        auto* stack = engine.createObject("BackButton")->add<BackButton>();
        stack->Add(engine.createObject("a"));
        BackButton::CloseCurrentPopupEvent.subscribe([] {});
    }
    EXPECT_EQ(BackButton::Instance(), nullptr);
    EXPECT_TRUE(BackButton::CurrentlyOpenedPopups.empty());
    EXPECT_TRUE(BackButton::CloseCurrentPopupEvent.empty());
}

}  // namespace
