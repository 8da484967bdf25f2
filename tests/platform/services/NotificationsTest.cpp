// The simulated local notifications: the schedule outlives the run in the data folder, and
// cancelling all empties it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/TempFolder.h"
#include "platform/services/Notifications.h"

namespace {

TEST(Notifications, TheScheduleIsKeptAcrossRunsAndCancellingAllEmptiesIt) {
    testutil::TempFolder dir;
    {
        // The inner scope ends this engine before the next one opens the same folder, so what the
        // second run finds has come from disk.
        plat::Engine engine(plat::EngineConfig{.dataDir = dir.str()});
        auto* n = engine.createObject("Services")->add<plat::Notifications>();
        plat::LocalNotification a;
        a.id = 7;
        a.delaySeconds = 3 * 3600;
        // The leading space is part of the message and has to survive being stored and read back.
        a.message = " Come back and spin!";
        n->schedule(a);
        // The new id makes this a second entry beside 7; the message carries over from the first.
        a.id = 8;
        a.delaySeconds = 24 * 3600;
        n->schedule(a);
    }
    plat::Engine engine(plat::EngineConfig{.dataDir = dir.str()});
    auto* n = engine.createObject("Services")->add<plat::Notifications>();
    ASSERT_EQ(n->scheduled().size(), 2u);
    EXPECT_EQ(n->scheduled()[0].id, 7);
    // Due 24 hours and 3 hours ahead, the two entries lie 21 hours apart, which is 75600 seconds.
    EXPECT_EQ(n->scheduled()[1].fireUnixTime - n->scheduled()[0].fireUnixTime, 21 * 3600);
    EXPECT_EQ(n->scheduled()[0].message, " Come back and spin!");
    n->cancelAll();
    // The engine that cancelled is still alive here, so the empty schedule must have reached the
    // folder during cancelAll() and not at shutdown.
    plat::Engine again(plat::EngineConfig{.dataDir = dir.str()});
    EXPECT_TRUE(again.createObject("Services")->add<plat::Notifications>()->scheduled().empty());
}

// Replacing the whole schedule leaves what cancelling all and scheduling each would leave, in
// memory and in the file a later run reads, each delay kept in range.
TEST(Notifications, ReplacingTheScheduleLeavesWhatCancellingAndSchedulingEachWould) {
    auto reminder = [](int id, double delay) {
        plat::LocalNotification n;
        n.id = id;
        n.delaySeconds = delay;
        n.message = " Reminder " + std::to_string(id);
        return n;
    };
    // One delay in range, one below zero and one far above the maximum, so both ends of the
    // clamping are exercised.
    const std::vector<plat::LocalNotification> series{reminder(1, 3 * 3600), reminder(2, -5), reminder(3, 1e12)};
    // Each call starts a fresh engine on the folder and returns a copy of the schedule, which
    // stays valid after that engine is gone.
    auto readBack = [](const std::string& folder) {
        plat::Engine engine(plat::EngineConfig{.dataDir = folder});
        return engine.createObject("Services")->add<plat::Notifications>()->scheduled();
    };
    // One folder for each way of setting the schedule, so neither run can read the other's file.
    testutil::TempFolder one, all;
    {
        plat::Engine engine(plat::EngineConfig{.dataDir = one.str()});
        auto* n = engine.createObject("Services")->add<plat::Notifications>();
        // Id 9 is not in the series, so finding it later would mean the old schedule was not
        // dropped.
        n->schedule(reminder(9, 60));
        n->cancelAll();
        for (const plat::LocalNotification& r : series) n->schedule(r);
    }
    {
        plat::Engine engine(plat::EngineConfig{.dataDir = all.str()});
        auto* n = engine.createObject("Services")->add<plat::Notifications>();
        n->schedule(reminder(9, 60));  // replaced, not kept
        n->replaceAll(series);
        ASSERT_EQ(n->scheduled().size(), 3u);
    }
    const std::vector<plat::LocalNotification> a = readBack(one.str()), b = readBack(all.str());
    ASSERT_EQ(b.size(), 3u);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(b[i].id, a[i].id);
        EXPECT_EQ(b[i].message, a[i].message);
        EXPECT_EQ(b[i].delaySeconds, a[i].delaySeconds);
        // The two ways run at slightly different moments and fire times follow the clock, so a few
        // seconds of difference are allowed.
        EXPECT_NEAR(static_cast<double>(b[i].fireUnixTime), static_cast<double>(a[i].fireUnixTime), 5);
    }
    // The loop above has already matched both folders, so checking b covers a as well: -5 is
    // raised to 0 and 1e12 is lowered to the maximum.
    EXPECT_EQ(b[1].delaySeconds, 0);
    EXPECT_EQ(b[2].delaySeconds, plat::Notifications::kMaxDelaySeconds);

    // An empty series empties the schedule.
    {
        // This folder still holds the three entries from above, so the empty series has something
        // to remove.
        plat::Engine engine(plat::EngineConfig{.dataDir = all.str()});
        engine.createObject("Services")->add<plat::Notifications>()->replaceAll({});
    }
    EXPECT_TRUE(readBack(all.str()).empty());
}

}  // namespace
