// The page skeleton: pages start hidden (or shown when they say so), name themselves in the
// list of pages shown now (in the order of the scene's objects, gone once destroyed), publish
// the live page of their kind, and a page on the back stack is pushed by each opening, popped
// by each closing and closed by the back action. And the moves: a pop-in grows from nothing to
// its rest scale, a timed reveal waits while covered.
#include "util/Page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "util/BackButton.h"
#include "util/PageMotion.h"

namespace {

class QuietPopup : public util::Page<QuietPopup> {
public:
    PLAT_COMPONENT(QuietPopup)
    int closed = 0;
    void awake() override {
        Page::awake();
        useBackStack([this] { close(); });
    }
    void open() { openPage(); }
    void close() {
        ++closed;
        closePage();
    }
};

class ShownPage : public util::Page<ShownPage> {
public:
    PLAT_COMPONENT(ShownPage)
    ShownPage() : Page(AtStart::Shown) {}
    void hide() { closePage(); }
};

class PageTest : public ::testing::Test {
protected:
    plat::Engine engine{{.headless = true, .fixedFrameTime = true}};
    util::BackButton* stack = nullptr;

    void SetUp() override {
        engine.registerScene("Menu", 1, [](plat::Engine& e) { e.createObject("MenuRoot"); });
        engine.loadScene("Menu");
        engine.applyPendingLoad();
        stack = engine.createObject("BackButton")->add<util::BackButton>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame();
    }
    static std::vector<std::string> shown() { return util::PageBase::shownNow(); }
};

TEST_F(PageTest, PagesNameThemselvesWhileShownInTheOrderOfTheSceneObjects) {
    auto* starts = engine.createObject("ShownPage")->add<ShownPage>();
    auto* popup = engine.createObject("QuietPopup")->add<QuietPopup>();
    EXPECT_FALSE(popup->object().activeSelf()) << "created hidden";
    EXPECT_EQ(shown(), (std::vector<std::string>{"ShownPage"}));
    EXPECT_EQ(QuietPopup::live, popup);
    EXPECT_EQ(ShownPage::live, starts);

    popup->open();
    EXPECT_EQ(shown(), (std::vector<std::string>{"ShownPage", "QuietPopup"}));
    starts->hide();
    EXPECT_EQ(shown(), (std::vector<std::string>{"QuietPopup"}));

    engine.destroy(&popup->object());
    frames(1);
    EXPECT_EQ(QuietPopup::live, nullptr);
    EXPECT_TRUE(shown().empty());
    for (const util::PageBase* p : util::PageBase::livePages()) EXPECT_NE(p->pageName(), "QuietPopup");
}

TEST_F(PageTest, ABackStackPageIsPushedByEachOpeningPoppedByEachClosingAndClosedByTheBackAction) {
    auto* popup = engine.createObject("QuietPopup")->add<QuietPopup>();
    popup->open();
    EXPECT_EQ(util::BackButton::CurrentPopup.get(), &popup->object());
    EXPECT_FALSE(stack->canClickEscape) << "the back action waits half a second after an opening";
    popup->open();  // a second opening subscribes its close only once
    EXPECT_EQ(util::BackButton::CloseCurrentPopupEvent.size(), 1u);

    util::BackButton::CloseCurrentPopupEvent.raise();
    EXPECT_EQ(popup->closed, 1);
    EXPECT_FALSE(popup->object().activeSelf());
    EXPECT_EQ(util::BackButton::CurrentlyOpenedPopups.size(), 1u) << "one closing pops one opening";
    EXPECT_TRUE(util::BackButton::CloseCurrentPopupEvent.empty());

    popup->open();
    engine.destroy(&popup->object());
    frames(1);
    EXPECT_TRUE(util::BackButton::CloseCurrentPopupEvent.empty()) << "a destroyed page leaves no handler";
}

TEST_F(PageTest, APopInGrowsFromNothingToItsRestAndATimedRevealWaitsWhileCovered) {
    plat::SceneObject* button = engine.createObject("button");
    bool grown = false;
    util::popIn(button, 0.4f, 0.3f, {-1, 1, 1}, [&grown] { grown = true; });
    EXPECT_EQ(button->localScale(), (plat::Vec3{0, 0, 1}));
    frames(60);
    EXPECT_TRUE(grown);
    EXPECT_EQ(button->localScale(), (plat::Vec3{-1, 1, 1}));

    float timer = 0;
    for (int i = 0; i < 600; ++i) ASSERT_FALSE(util::revealDue(timer, 3.0f, true));
    EXPECT_EQ(timer, 0.0f);
    int due = 0;
    for (int i = 0; i < 200; ++i) {
        frames(1);
        due += util::revealDue(timer, 3.0f, false);
    }
    EXPECT_EQ(due, 1) << "once after three seconds of view";
}

}  // namespace
