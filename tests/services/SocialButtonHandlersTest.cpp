// The single-network buttons on a page's button: each press, after what the layout wired to
// the button, opens its network's page (or shares), marks the network used and pays its coins
// 2 s later with the claim popup; the leaderboard and achievements buttons only log; a share
// that fails is logged and pays nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/DevicePlugin.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UIButton.h"
#include "services/KitTestRig.h"
#include "services/SocialButtonHandlers.h"
#include "settings/StoreManager.h"

using services::RewardDescType;
using services::RewardedNetworkButton;
using settings::StoreManager;

namespace {

// Puts a handler of kind T on a button, as the cases' tables hold it.
template <class T>
RewardedNetworkButton* rewarding(plat::SceneObject* o) {
    // Returned as the shared base so that one table can list handlers of different types and the
    // test can set `RewardCoins` through it.
    return o->add<T>();
}
// The counterpart for buttons that pay nothing: `NetworkButton` is enough, since their cases set
// no coins.
template <class T>
services::NetworkButton* logging(plat::SceneObject* o) {
    return o->add<T>();
}

// Fixture for the handlers that sit on a page's button. The rig, plugin and claim popup last for
// the whole test, while each case makes its own button, so whatever these collect has to be reset
// or measured from a starting count. Members are initialised in the order declared, and `rig` must
// come first.
class NetworkButtons : public ::testing::Test {
protected:
    kittest::KitRig rig;
    plat::DevicePlugin* plugin = rig.engine.createObject("Services")->add<plat::DevicePlugin>();
    kittest::FakeCoinsClaim* claim = rig.addPopup<kittest::FakeCoinsClaim>("CoinsClaimPopHandler");
    int layoutPresses = 0;

    void SetUp() override {
        plat::Prefs::deleteAll();
        // Five different addresses, so a handler that opens another network's page is caught by
        // the link comparison.
        rig.ads->ShareUrl = "https://spinner-arena.example/play";
        rig.ads->FacebookUrl = "https://spinner-arena.example/community";
        rig.ads->YoutubeUrl = "https://spinner-arena.example/videos";
        rig.ads->TwitterUrl = "https://spinner-arena.example/news";
        rig.ads->InstagramUrl = "https://spinner-arena.example/pictures";
    }
    // A button with the press a layout gives it, and the handler `add` puts on it, started.
    template <class Add>
    plat::UIButton* button(Add add) {
        rig.engine.beginBuild();
        plat::SceneObject* o = rig.engine.createObject("Btn");
        auto* b = o->add<plat::UIButton>();
        // Set before the handler is added: the handler must call this press as well as its own,
        // and `layoutPresses` shows whether it replaced it.
        b->onClick = [this] { ++layoutPresses; };
        // Runs inside the build, so coins set by `add` are in place before the handler starts on
        // the frame below.
        add(o);
        rig.engine.endBuild();
        rig.frames(1);
        return b;
    }
};

TEST_F(NetworkButtons, EachOpensItsPageMarksItUsedAndPaysTwoSecondsLater) {
    using Add = RewardedNetworkButton* (*)(plat::SceneObject*);
    // `usedKey` is null for the share button, which must mark no network at all. The last case has
    // 0 coins: its page still opens and its key is still stored, but nothing is paid.
    struct Case { const char* handler; Add add; int coins; const char* link; const char* usedKey; };
    const Case cases[] = {
        {"FBShareHandler", &rewarding<services::FBShareHandler>, 40, "https://spinner-arena.example/play", nullptr},
        {"FBLikeHandler", &rewarding<services::FBLikeHandler>, 100, "https://spinner-arena.example/community",
         "FacebookUsed"},
        {"YoutubeSubscribeHandler", &rewarding<services::YoutubeSubscribeHandler>, 100,
         "https://spinner-arena.example/videos", "YoutubeUsed"},
        {"TwitterFollowHandler", &rewarding<services::TwitterFollowHandler>, 75, "https://spinner-arena.example/news",
         "TwitterUsed"},
        {"InstagramFollowHandler", &rewarding<services::InstagramFollowHandler>, 100,
         "https://spinner-arena.example/pictures", "InstagramUsed"},
        {"InstagramFollowHandler without a reward", &rewarding<services::InstagramFollowHandler>, 0,
         "https://spinner-arena.example/pictures", "InstagramUsed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        plat::Prefs::deleteAll();
        claim->opened.clear();
        layoutPresses = 0;
        // The plugin keeps its links from case to case, so a press is judged by one link more than
        // this count.
        const std::size_t linksBefore = plugin->openedLinks().size();
        plat::UIButton* b = button([&](plat::SceneObject* o) { c.add(o)->RewardCoins = c.coins; });
        b->onClick();
        EXPECT_EQ(layoutPresses, 1) << "the layout's press still runs";
        const std::vector<std::string> links = plugin->openedLinks();
        ASSERT_EQ(links.size(), linksBefore + 1);
        EXPECT_EQ(links.back(), c.link);
        // All four keys are checked, so marking a second network fails too. The null test has to
        // come first in the condition, because a `std::string` must not be built from a null
        // pointer.
        for (const char* key : {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"})
            EXPECT_EQ(plat::Prefs::getString(key, "false"), c.usedKey && std::string(key) == c.usedKey ? "true" : "false")
                << key;
        // The two waits end at 1.9 s and 2.1 s, just before and just after the payment is due.
        rig.runSeconds(1.9);
        EXPECT_EQ(StoreManager::GetCoins(), 0);
        EXPECT_TRUE(claim->opened.empty());
        rig.runSeconds(0.2);
        EXPECT_EQ(StoreManager::GetCoins(), c.coins);
        using Claim = std::pair<int, RewardDescType>;
        // The claim is of kind Sharing for the follow and subscribe buttons too. Zero coins means
        // no claim popup, not one that shows 0.
        const std::vector<Claim> claims =
            c.coins > 0 ? std::vector<Claim>{{c.coins, RewardDescType::Sharing}} : std::vector<Claim>{};
        EXPECT_EQ(claim->opened, claims);
        rig.engine.destroy(&b->object());
        rig.frames(1);
    }
}

TEST_F(NetworkButtons, TheGamesServiceButtonsOnlyLog) {
    using Add = services::NetworkButton* (*)(plat::SceneObject*);
    struct Case { Add add; const char* line; };
    const Case cases[] = {{&logging<services::ShowLBHandler>, "--- Show Leaderboards click"},
                          {&logging<services::ShowAchHandler>, "--- Show Achievements click"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        layoutPresses = 0;
        plat::UIButton* b = button([&](plat::SceneObject* o) { c.add(o); });
        // Taken after the button is built and started, so only lines from the two presses are
        // counted.
        const std::uint64_t seq = plat::log::nextSeq();
        b->onClick();
        b->onClick();
        EXPECT_EQ(kittest::countLines(seq, c.line), 2) << "once a press";
        EXPECT_EQ(layoutPresses, 2);
        // Goes beyond the 2 s delay that the paying buttons use, so a late payment would show in
        // the checks below.
        rig.runSeconds(2.5);
        EXPECT_TRUE(plugin->openedLinks().empty());
        EXPECT_EQ(StoreManager::GetCoins(), 0);
        rig.engine.destroy(&b->object());
        rig.frames(1);
    }
}

TEST_F(NetworkButtons, ASharingButtonWithoutThePluginLogsAndPaysNothing) {
    // From here `plugin` points to a destroyed object and must not be used again in this test.
    rig.engine.destroy(&plugin->object());
    rig.frames(1);
    plat::UIButton* b = button([](plat::SceneObject* o) { o->add<services::FBShareHandler>()->RewardCoins = 40; });
    auto* like = b->object().add<services::FBLikeNewHandler>();
    const std::uint64_t seq = plat::log::nextSeq();
    EXPECT_NO_THROW(b->onClick());
    EXPECT_NO_THROW(like->LikeBtnClick());
    int failures = 0;
    // Only the start of the line is compared, because the reason for the failure follows it. One
    // line is expected from the share button and one from the like button.
    for (const auto& line : plat::log::since(seq))
        if (line.text.rfind("share failed: ", 0) == 0) ++failures;
    EXPECT_EQ(failures, 2);
    // A payment is normally due after 2 s, so waiting 2.5 s proves that the failed share scheduled
    // none.
    rig.runSeconds(2.5);
    EXPECT_EQ(StoreManager::GetCoins(), 0);
    EXPECT_TRUE(claim->opened.empty());
}

TEST_F(NetworkButtons, TheLikeButtonSharesWithoutCoins) {
    rig.engine.beginBuild();
    auto* like = rig.engine.createObject("LikeBtn")->add<services::FBLikeNewHandler>();
    rig.engine.endBuild();
    like->LikeBtnClick();
    // Despite its name, this button opens the share address and not the Facebook page, and it
    // leaves `FacebookUsed` alone, so the rewarded Facebook button keeps its turn.
    EXPECT_EQ(plugin->openedLinks(), std::vector<std::string>{"https://spinner-arena.example/play"});
    EXPECT_EQ(plat::Prefs::getString("FacebookUsed", "false"), "false");
    rig.runSeconds(2.5);
    EXPECT_EQ(StoreManager::GetCoins(), 0);
    EXPECT_TRUE(claim->opened.empty());
}

}  // namespace
