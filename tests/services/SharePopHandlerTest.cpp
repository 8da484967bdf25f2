// The share popup's share button: with the device's share it shares, closes and pays the share
// reward 2 s later; when the share fails (no plug-in to share through) the popup stays up to try
// again, nothing is paid, and the game goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/DevicePlugin.h"
#include "platform/store/Prefs.h"
#include "services/KitTestRig.h"
#include "services/SharePopHandler.h"
#include "settings/StoreManager.h"

using settings::StoreManager;

namespace {

TEST(SharePopHandler, ShareClickSharesAndPaysOrStaysUpWhenTheShareFails) {
    struct Case {
        const char* name;
        bool plugin;
        bool staysUp;
        int coins;
        int failures;
    };
    const Case cases[] = {{"shared", true, false, 30, 0}, {"no way to share", false, true, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::Prefs::deleteAll();
        kittest::KitRig rig;
        plat::DevicePlugin* plugin =
            c.plugin ? rig.engine.createObject("Services")->add<plat::DevicePlugin>() : nullptr;
        auto* claim = rig.addPopup<kittest::FakeCoinsClaim>("CoinsClaimPopHandler");
        rig.ads->ShareUrl = "https://spinner-arena.example/play";
        rig.ads->ShareCoins = 30;
        auto* share = rig.addPopup<services::SharePopHandler>("SharePopHandler");
        rig.frames(1);
        share->Open();
        const std::uint64_t seq = plat::log::nextSeq();
        EXPECT_NO_THROW(share->ShareClick());
        EXPECT_EQ(share->isShown(), c.staysUp);
        EXPECT_EQ(plat::Prefs::getString("IsFBShared", "false"), "true") << "stored before the share is tried";
        int failures = 0;
        for (const auto& line : plat::log::since(seq))
            if (line.text.rfind("share failed: ", 0) == 0) ++failures;
        EXPECT_EQ(failures, c.failures);
        if (plugin) {
            EXPECT_EQ(plugin->openedLinks(), std::vector<std::string>{"https://spinner-arena.example/play"});
        }
        rig.runSeconds(2.5);
        EXPECT_EQ(StoreManager::GetCoins(), c.coins);
        EXPECT_EQ(claim->opened.empty(), c.coins == 0);
    }
}

}  // namespace
