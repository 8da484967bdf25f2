// The big-size offer: taking the video starts the match big, declining starts it normally, an
// unfinished video leaves the offer open, closing goes back to the menu.
#include <gtest/gtest.h>

#include "MenuTestScene.h"

using match::GameManager;
using progression::watchVideoPop2;

namespace {

using menutest::MenuScene;

// The menu with the offer opened by the computer button after three finished matches.
struct OfferOpen : MenuScene {
    // The offer is reached the way a player reaches it: a stored count of 3, a typed name, then
    // the computer button. Only one frame follows, so tests see the popup at the start of its
    // entrance.
    OfferOpen() {
        plat::Prefs::setInt("playedCountForVideo", 3);
        loadPastIntroduction();
        typeName("Ace");
        click("playAIBtn");
        frames(1);
    }
};

TEST(watchVideoPop2, SlidesUpAndItsButtonsGrowInTurn) {
    OfferOpen scene;
    ASSERT_TRUE(scene.shown("watchVideoPop2"));
    EXPECT_LT(scene.find("popUp")->localPosition().y, -500);
    EXPECT_EQ(scene.find("yesBtn")->localScale().x, 0);
    EXPECT_EQ(scene.find("noBtn")->localScale().x, 0);
    scene.seconds(1.2);
    EXPECT_NEAR(scene.find("popUp")->localPosition().y, 0, 1e-3);
    EXPECT_NEAR(scene.find("yesBtn")->localScale().x, 1, 1e-3);
    EXPECT_NEAR(scene.find("noBtn")->localScale().x, 1, 1e-3);
}

TEST(watchVideoPop2, OutcomeDecidesHowTheMatchStarts) {
    struct Case { const char* action; bool loads; bool bigSize; bool stillOpen; };
    const Case cases[] = {
        {"watched", true, true, false},
        {"not watched", false, false, true},
        {"no", true, false, false},
    };
    for (const Case& c : cases) {
        // GameManager::startWithBigSize is static and outlives the scene. The first row leaves it
        // true and the later rows expect false, so a new scene or a new offer has to clear it.
        SCOPED_TRACE(c.action);
        OfferOpen scene;
        watchVideoPop2* pop = watchVideoPop2::instance;
        ASSERT_NE(pop, nullptr);
        const std::string action = c.action;
        if (action == "watched") pop->CompleteMethod(true);
        else if (action == "not watched") pop->CompleteMethod(false);
        else scene.click("noBtn");
        scene.frames(1);
        EXPECT_EQ(scene.loadedMatch(), c.loads);
        EXPECT_EQ(GameManager::startWithBigSize, c.bigSize);
        // Only the unfinished video keeps the offer on screen. The other two rows start a match,
        // so loadedMatch is their proof that the offer was left.
        if (c.stillOpen) {
            EXPECT_TRUE(scene.shown("watchVideoPop2"));
        }
    }
}

TEST(watchVideoPop2, CloseReturnsToTheMenuWithoutAMatch) {
    OfferOpen scene;
    scene.click("watchVideoPop2/popUp/close");
    scene.frames(1);
    EXPECT_FALSE(scene.shown("watchVideoPop2"));
    EXPECT_TRUE(scene.shown("menuPageHandler"));
    // A long wait, so that a match start scheduled with a delay would also be caught.
    scene.seconds(8);
    EXPECT_FALSE(scene.loadedMatch());
}

TEST(watchVideoPop2, WatchWithoutTheAdWrapperDoesNothing) {
    OfferOpen scene;
    // Uses the real button instead of calling CompleteMethod. Without a wrapper no answer ever
    // comes back, so six seconds later the offer must still be open and the big-size flag unset.
    scene.click("yesBtn");
    scene.seconds(6);
    EXPECT_TRUE(scene.shown("watchVideoPop2"));
    EXPECT_FALSE(scene.loadedMatch());
    EXPECT_FALSE(GameManager::startWithBigSize);
}

}  // namespace
