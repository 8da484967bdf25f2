// The simulated local notifications: the schedule outlives the run in the data folder, and
// cancelling all empties it.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/TempFolder.h"
#include "platform/services/Notifications.h"

namespace {

// Three engines take turns on one temporary folder. The first schedules two reminders and is
// destroyed before the second reads them back and cancels them. The third starts while the second
// is still alive, so the emptied schedule must already be on disk when cancelAll returns.
TEST(Notifications, TheScheduleIsKeptAcrossRunsAndCancellingAllEmptiesIt) {
    testutil::TempFolder dir;
    {
        plat::Engine engine(plat::EngineConfig{.dataDir = dir.str()});
        auto* n = engine.createObject("Services")->add<plat::Notifications>();
        plat::LocalNotification a;
        a.id = 7;
        a.delaySeconds = 3 * 3600;
        a.message = " Come back and spin!";
        n->schedule(a);
        a.id = 8;
        a.delaySeconds = 24 * 3600;
        n->schedule(a);
    }
    plat::Engine engine(plat::EngineConfig{.dataDir = dir.str()});
    auto* n = engine.createObject("Services")->add<plat::Notifications>();
    ASSERT_EQ(n->scheduled().size(), 2u);
    EXPECT_EQ(n->scheduled()[0].id, 7);
    // Comparing the two fire times keeps the clock out of the check: 24 hours less 3 hours is 21.
    EXPECT_EQ(n->scheduled()[1].fireUnixTime - n->scheduled()[0].fireUnixTime, 21 * 3600);
    EXPECT_EQ(n->scheduled()[0].message, " Come back and spin!");
    n->cancelAll();
    plat::Engine again(plat::EngineConfig{.dataDir = dir.str()});
    EXPECT_TRUE(again.createObject("Services")->add<plat::Notifications>()->scheduled().empty());
}

}  // namespace
