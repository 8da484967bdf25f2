// The loading screens: the start-up bar's fill, time scale and app-open request; the fake
// loading overlay's medium rectangle and single Action; the before-advert page's variants.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "services/BeforeAdPage.h"
#include "services/FakeLoading.h"
#include "services/ImageFillControllernew.h"

using services::BeforeAdPage;
using services::FakeLoading;
using services::ImageFillControllernew;

namespace {

// Time is counted at sixty frames a second and a part frame is rounded up to a whole one. The
// small amount taken off before rounding keeps a product that lands a hair above a whole number
// from costing an extra frame.
void runSeconds(plat::Engine& e, double s) {
    for (int i = 0; i < static_cast<int>(std::ceil(s * 60 - 1e-9)); ++i) e.runFrame();
}

TEST(StartupBar, FillsOverTwoSecondsThenHidesAndAsksForTheAppOpenAdvert) {
    plat::Engine engine{plat::EngineConfig{}};
    plat::Time::setTimeScale(0);  // a scene left the game paused
    auto* bar = engine.createObject("ImageFillControllernew")->add<ImageFillControllernew>();
    // Taken before the first frame, so the count at the end covers whatever the bar logs from its
    // start onwards.
    const auto seq = plat::log::nextSeq();
    engine.runFrame();
    EXPECT_FLOAT_EQ(plat::Time::timeScale(), 1.0f);
    // One frame has already run, so these 59 bring the total to 60, one second, which is half of
    // the two-second fill.
    runSeconds(engine, 1.0 - 1.0 / 60);
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.01f);
    EXPECT_TRUE(bar->object().activeSelf());
    // Adds 63 frames for 123 in all, just past the 120 the fill needs.
    runSeconds(engine, 1.05);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_FALSE(bar->object().activeSelf());
    int shown = 0;
    for (const auto& l : plat::log::since(seq)) shown += l.text == "SHOW OPEN";
    EXPECT_EQ(shown, 1);  // logged even without the ad wrapper
}

TEST(FakeLoadingOverlay, RunsItsActionOncePerShowingAndIsNotRestartedWhileFilling) {
    plat::Engine engine{plat::EngineConfig{}};
    plat::SceneObject* o = engine.createObject("FakeLoading");
    // Hidden before the component is added, so that the first showing comes later, with Action
    // already set.
    o->setActive(false);
    auto* fake = o->add<FakeLoading>();
    int actions = 0;
    fake->Action = [&] { ++actions; };
    o->setActive(true);
    runSeconds(engine, 2.5);
    EXPECT_NEAR(fake->fillAmount(), 0.5f, 0.02f);
    // Showing it again at 2.5 s must change nothing. The next 2.6 s bring the total to 5.1 s,
    // enough for one fill of about five seconds, while a restarted fill would be only half way and
    // actions would still be 0.
    o->setActive(true);  // already showing: keeps filling
    runSeconds(engine, 2.6);
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(o->activeSelf());
    // Longer than a whole fill, so an overlay that kept running while hidden would be caught by a
    // second count.
    runSeconds(engine, 6);
    EXPECT_EQ(actions, 1);
    // A new showing after the hide starts a new fill, and the same Action serves again without
    // being set anew.
    o->setActive(true);
    runSeconds(engine, 5.1);
    EXPECT_EQ(actions, 2);
}

TEST(BeforeAdPageVariants, ShowTheVariantOfTheFinishPageType) {
    struct Case { int finish; bool result; bool target; };
    // The last row is a type with no variant of its own: the page still opens, but with both
    // variants hidden.
    const Case cases[] = {{1, true, false}, {2, false, true}, {3, false, true}, {0, false, false}};
    for (const Case& c : cases) {
        plat::Engine engine{plat::EngineConfig{}};
        plat::SceneObject* root = engine.createObject("BeforeAdPage");
        plat::SceneObject* popUp = engine.createObject("PopUp", root);
        auto* page = root->add<BeforeAdPage>();
        page->PopUp = popUp;
        page->ResulType = engine.createObject("ResulType", popUp);
        page->TargetType = engine.createObject("TargetType", popUp);
        // The test never hides the root and has run no frame yet, so the page must have hidden
        // itself as it was added.
        EXPECT_FALSE(root->activeSelf());
        page->Open(c.finish);
        EXPECT_TRUE(root->activeSelf());
        EXPECT_EQ(page->ResulType->activeSelf(), c.result) << c.finish;
        EXPECT_EQ(page->TargetType->activeSelf(), c.target) << c.finish;
        // Gives the pop-up 48 frames to settle close to its full scale.
        runSeconds(engine, 0.8);
        EXPECT_NEAR(popUp->localScale().x, 1.0f, 0.05f);
        page->Close();
        EXPECT_FALSE(root->activeSelf());
    }
}

}  // namespace
