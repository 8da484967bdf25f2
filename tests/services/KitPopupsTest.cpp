// The rules of the kit's popups, on a headless engine: the rating popup's stars and answers
// (a table of star presses), its closing running the pending continuation once, the rating
// coins paid only when there are any, the coins-claim lines, the rate button's switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Build.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "services/CoinsClaimPopHandler.h"
#include "services/IAPCallbacksHandler.h"
#include "services/KitTestRig.h"
#include "services/RateBtnHandler.h"
#include "services/RatePopHandler.h"

using services::CoinsClaimPopHandler;
using services::RatePopHandler;
using services::RewardDescType;

namespace {

// Fixture holding both popups on one headless engine. The tests press the rating popup directly or
// open it through the ad manager, then read the outcome from the popups' own state and from
// `Prefs`, so each loop pass has to clear what the pass before it stored.
class RatePopup : public ::testing::Test {
protected:
    // The lambda sets the coins before the ad manager is created, as a scene layout would. The rig
    // also runs its first frame here, ahead of `SetUp`.
    kittest::KitRig rig{true, [](services::AdManager& ads) { ads.RateCoins = 50; }};
    RatePopHandler* rate = nullptr;
    CoinsClaimPopHandler* claim = nullptr;

    void SetUp() override {
        plat::Prefs::deleteAll();
        // Fields are filled between `beginBuild` and `endBuild` so that the components already
        // have their stars, buttons and texts when they start.
        rig.engine.beginBuild();
        rig.engine.createObject("IAPCallbacksHandler")->add<services::IAPCallbacksHandler>();
        plat::SceneObject* o = rig.engine.createObject("RatePopHandler");
        rate = o->add<RatePopHandler>();
        // Five stars match `StarClick`, which counts from 1: the highest press in the tests is 5.
        for (int i = 0; i < 5; ++i) rate->FillStars.emplace_back(rig.engine.createObject("FillStar", o));
        rate->RateBtn = rig.engine.createObject("RateBtn", o);
        rate->ThankYouBtn = rig.engine.createObject("ThankYouBtn", o);
        plat::SceneObject* c = rig.engine.createObject("CoinsClaimPopHandler");
        claim = c->add<CoinsClaimPopHandler>();
        claim->Desc = rig.engine.createObject("Desc", c);
        claim->Desc->add<plat::UIText>()->text = "before";
        claim->RewardDesc = rig.engine.createObject("RewardDesc", c);
        claim->RewardDesc->add<plat::UIText>();
        rig.engine.endBuild();
        rig.frames(1);
    }
    std::string text(const plat::Ref<plat::SceneObject>& o) { return o->get<plat::UIText>()->text; }
};

TEST_F(RatePopup, StarsStayLitAndTheLastPressChoosesTheAnswer) {
    // `lit` is the highest star pressed, while `rate` depends on the last press alone, from 4 up.
    // For {5, 2} five stars stay lit, but the 2 brings the thank-you button; for {2, 4} the 4
    // brings the rate button.
    struct Case { std::vector<int> presses; int lit; bool rate; };
    const Case cases[] = {
        {{1}, 1, false}, {{3}, 3, false}, {{4}, 4, true}, {{5}, 5, true},
        {{5, 2}, 5, false},  // stars once lit stay lit; 2 is below the threshold
        {{2, 4}, 4, true}, {{4, 3}, 4, false},
    };
    for (const Case& c : cases) {
        // Opening has to wipe the stars and both buttons left by the previous case, which the
        // three checks below confirm before any press.
        rate->Open();
        EXPECT_EQ(rate->litStars(), 0);
        EXPECT_FALSE(rate->rateShown());
        EXPECT_FALSE(rate->thankYouShown());
        for (int n : c.presses) rate->StarClick(n);
        std::string trace;
        for (int n : c.presses) trace += std::to_string(n) + " ";
        EXPECT_EQ(rate->litStars(), c.lit) << trace;
        EXPECT_EQ(rate->rateShown(), c.rate) << trace;
        EXPECT_EQ(rate->thankYouShown(), !c.rate) << trace;
    }
}

TEST_F(RatePopup, EveryCloseRunsThePendingContinuationOnce) {
    // `rated` is what `IsRated` must hold afterwards. Both answer buttons store "true"; a plain
    // close and the registry's close store nothing.
    struct Way { const char* name; void (*close)(RatePopHandler&); const char* rated; };
    const Way ways[] = {
        {"close", [](RatePopHandler& r) { r.Close(); }, ""},
        {"thank you", [](RatePopHandler& r) { r.ThankYouClick(); }, "true"},
        {"rate", [](RatePopHandler& r) { r.RateClick(); }, "true"},
        {"registry", [](RatePopHandler&) { services::AdManager::CloseAllactivepopups(); }, ""},
    };
    for (const Way& way : ways) {
        plat::Prefs::deleteAll();
        int ran = 0;
        // `CloseAllactivepopups` is static and works from this list, so the "registry" way needs
        // the popup entered here.
        rig.ads->Allpopups = {plat::Ref<plat::SceneObject>(&rate->object())};
        rig.ads->RatingPopInLevels = {3};
        rig.ads->ShowRatePopWithCallback(3, [&ran] { ++ran; });
        // The popup comes up after a delay; 1.1 s is 66 frames at the rig's 60 a second.
        rig.runSeconds(1.1);
        ASSERT_TRUE(rate->isShown()) << way.name;
        way.close(*rate);
        rate->Close();  // a second closing finds nothing pending
        EXPECT_FALSE(rate->isShown()) << way.name;
        // A counter rather than a flag, so that a continuation run twice fails as well as one
        // never run.
        EXPECT_EQ(ran, 1) << way.name;
        EXPECT_EQ(plat::Prefs::getString("IsRated"), way.rated) << way.name;
    }
}

TEST_F(RatePopup, TheStoreAnswerPaysTheRatingCoinsTwoSecondsLaterOnlyWhenThereAreAny) {
    for (int coins : {50, 0}) {
        plat::Prefs::deleteAll();
        // Hides the claim popup left open by the 50-coin pass, otherwise the zero pass would find
        // it shown.
        claim->Close();
        rig.ads->RateCoins = coins;
        rate->Open();
        rate->StarClick(5);
        rate->RateClick();
        // 114 frames, then 12 more below: the checks stand at 1.9 s and 2.1 s, on either side of
        // the 2 s delay.
        rig.runSeconds(1.9);
        EXPECT_EQ(plat::Prefs::getInt("STORECOINS"), 0) << coins;
        rig.runSeconds(0.2);
        EXPECT_EQ(plat::Prefs::getInt("STORECOINS"), coins);
        EXPECT_EQ(claim->isShown(), coins > 0) << coins;
    }
    // The last pass paid nothing and opened no claim, so these lines must still be those of the
    // 50-coin pass.
    EXPECT_EQ(text(claim->Desc), "Thank you for Rating!");
    EXPECT_EQ(text(claim->RewardDesc), "Your reward 50 Coins");
}

TEST_F(RatePopup, TheClaimLinesFollowTheKindOfReward) {
    struct Case { RewardDescType type; const char* desc; };
    // Order matters: Notification follows Rating, so its empty line shows that the old text is
    // cleared and not merely left alone.
    const Case cases[] = {
        {RewardDescType::WatchVideo, "Thank you for Watching!"}, {RewardDescType::Sharing, "Thank you for Sharing!"},
        {RewardDescType::Rating, "Thank you for Rating!"},       {RewardDescType::Notification, ""},
        {RewardDescType::Other, ""},                             {RewardDescType::WelcomeGift, ""},  // kept as it was
    };
    for (const Case& c : cases) {
        claim->Open(75, c.type);
        EXPECT_EQ(text(claim->Desc), c.desc) << static_cast<int>(c.type);
        EXPECT_EQ(text(claim->RewardDesc), "Your reward 75 Coins");
    }
}

TEST_F(RatePopup, ARateButtonTakesPressesUntilThePlayerRates) {
    for (bool ratedBefore : {false, true}) {
        plat::Prefs::deleteAll();
        // Stored before the button is built, because the handler reads the earlier rating when it
        // starts.
        if (ratedBefore) plat::Prefs::setString("IsRated", "true");
        rig.engine.beginBuild();
        plat::SceneObject* b = build::button(rig.engine, "rateBtn", nullptr, {0, 0, 0}, {80, 80}, "", {},
                                             plat::Color::white());
        b->add<services::RateBtnHandler>();
        rig.engine.endBuild();
        rig.frames(1);
        auto* button = b->get<plat::UIButton>();
        EXPECT_EQ(button->interactable, !ratedBefore);
        if (!ratedBefore) {
            button->onClick();
            rig.runSeconds(0.1);
            EXPECT_TRUE(rate->isShown()) << "its press opens the rating popup";
            rate->ThankYouClick();
            // No frame runs between the answer and this check, so the handler must be told of the
            // rating at once instead of noticing it on a later frame.
            EXPECT_FALSE(button->interactable) << "off the moment the player rates";
        }
        // The frame after `destroy` lets the old button go before the next pass builds its own.
        rig.engine.destroy(b);
        rig.frames(1);
    }
}

}  // namespace
