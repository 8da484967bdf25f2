// The pages' rewarded video answers exactly once, true only for an earned reward, false for
// every way the advert can fail to pay — including the player closing the card early.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Network.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/ServiceAnswers.h"
#include "services/AD_Wrapper.h"
#include "services/RemoteConfigHandler.h"
#include "services/RewardedVideo.h"

using services::AD_Wrapper;
using services::RemoteConfigHandler;

namespace {

// The simulated ad network, the remote switches and the ad wrapper, started.
struct AdsRig {
    plat::Engine engine;
    plat::AdNetwork* net = nullptr;
    RemoteConfigHandler* remote = nullptr;
    AD_Wrapper* wrapper = nullptr;

    // Without the wrapper the network and the remote switches are still built and run, but wrapper
    // stays null and the adverts are never initialised.
    explicit AdsRig(bool withWrapper = true) {
        // The override and the answers are static state shared by every rig in the process, so
        // they are set before any service exists and put back by the destructor.
        plat::Network::setOverride(true);
        plat::ServiceAnswers::reset();
        engine.beginBuild();
        plat::SceneObject* services = engine.createObject("Services");
        net = services->add<plat::AdNetwork>();
        services->add<plat::RemoteConfig>();
        remote = engine.createObject("RemoteConfigHandler")->add<RemoteConfigHandler>();
        if (withWrapper) wrapper = engine.createObject("AD_Wrapper")->add<AD_Wrapper>();
        engine.endBuild();
        engine.runFrame();
        // Called only after the first frame, once the components built above have had their start.
        if (wrapper) wrapper->InitializeADS();
        runSeconds(2);  // started, and a rewarded advert loaded
    }
    ~AdsRig() {
        plat::Network::setOverride(std::nullopt);
        plat::ServiceAnswers::reset();
    }
    void runSeconds(double s) {
        for (int i = 0; i < static_cast<int>(std::ceil(s * 60 - 1e-9)); ++i) engine.runFrame();
    }
};

TEST(RewardedVideo, AnswersOnceWithWhetherTheRewardWasEarned) {
    struct Case {
        const char* name;
        plat::RewardedAnswer answer;
        bool online;
        bool earned;
    };
    const Case cases[] = {
        {"complete", plat::RewardedAnswer::Complete, true, true},
        {"watched by the player to the end", plat::RewardedAnswer::Player, true, true},
        {"closed early", plat::RewardedAnswer::Close, true, false},
        {"unavailable", plat::RewardedAnswer::Unavailable, true, false},
        {"no connection", plat::RewardedAnswer::Complete, false, false},
    };
    for (const Case& c : cases) {
        AdsRig rig;
        // The answer and the connection change only now, after the rig has loaded an advert while
        // online. The last case keeps the Complete answer, so its false can come only from the
        // lost connection.
        plat::ServiceAnswers::current().rewarded = c.answer;
        plat::Network::setOverride(c.online);
        // Collects every call instead of keeping the last one, so a missing answer and a repeated
        // answer both show up as a wrong size.
        std::vector<bool> answers;
        services::showRewardedVideo([&](bool earned) { answers.push_back(earned); });
        // Long enough for a card to run its course, and for a late second answer to arrive.
        rig.runSeconds(7);
        ASSERT_EQ(answers.size(), 1u) << c.name;
        EXPECT_EQ(answers[0], c.earned) << c.name;
        // Whatever the outcome, no card may be left up, since a card still showing makes the next
        // request be refused.
        EXPECT_FALSE(rig.net->showing().has_value()) << c.name;
    }
}

TEST(RewardedVideo, PlayerClosingTheCardAnswersFalseWhenItGoes) {
    AdsRig rig;
    std::vector<bool> answers;
    services::showRewardedVideo([&](bool earned) { answers.push_back(earned); });
    // One second in, the card is still counting down, which the assertion below confirms before
    // the card is closed.
    rig.runSeconds(1);
    ASSERT_TRUE(rig.net->showing().has_value());
    EXPECT_TRUE(answers.empty()) << "no answer while the card counts down";
    rig.net->closeShowing();
    // Runs past the time the card would have needed to finish, so a true sent by a countdown that
    // was not stopped would appear as a second entry.
    rig.runSeconds(6);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST(RewardedVideo, RefusesAtOnceWithoutAWrapperOrWhileAnotherCardIsUp) {
    {
        // The block ends this rig, with its engine and overrides, before the full rig is built, so
        // the two never overlap.
        AdsRig rig(false);
        std::vector<bool> answers;
        services::showRewardedVideo([&](bool earned) { answers.push_back(earned); });
        // No frame has run since the request, so the refusal must come from inside the call
        // itself.
        EXPECT_EQ(answers, std::vector<bool>{false}) << "no ad wrapper";
    }
    AdsRig rig;
    std::vector<bool> first, second;
    services::showRewardedVideo([&](bool earned) { first.push_back(earned); });
    services::showRewardedVideo([&](bool earned) { second.push_back(earned); });
    EXPECT_EQ(second, std::vector<bool>{false}) << "the card up belongs to the first request";
    // The first request must still be paid, and the refused one must not hear a second answer when
    // the card finishes.
    rig.runSeconds(6);
    EXPECT_EQ(first, std::vector<bool>{true});
    EXPECT_EQ(second, std::vector<bool>{false});
}

}  // namespace
