// The menu's actions that write several keys, each one transaction: wherever the disk fails in
// the middle of its commit, the store's file holds the state before the action or after it,
// never a mix (a debit without its spinner, an unlock without its ladder record, coins without
// the next payout).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MenuTestScene.h"
#include "platform/TempFolder.h"
#include "platform/store/FaultKit.h"
#include "platform/store/PreferenceStore.h"
#include "progression/upgradePage.h"

namespace {

using menutest::MenuScene;

struct Action {
    const char* name;
    std::function<void(MenuScene&)> prepare;  // with the fault-free disk, up to the action
    std::function<void(MenuScene&)> act;
};

// Runs `action` on a store whose disk fails after `writes` writes.
fault::RowsAround rowsAround(const Action& action, int writes) {
    testutil::TempFolder folder;
    fault::FaultyDisk disk;
    plat::PreferenceStore store(folder.str());
    MenuScene scene;
    plat::Prefs::install(&store);
    plat::Prefs::setInt("STORECOINS", 750);
    action.prepare(scene);
    const std::string file = (folder / "prefs.sqlite").string();
    const std::string before = fault::storedRows(file);
    disk.failWritesAfter(writes);
    action.act(scene);
    std::string after = fault::storedRows(file);
    disk.failWrites(0);
    plat::Prefs::install(nullptr);
    return {before, after};
}

void openUpgradePage(MenuScene& scene) {
    scene.loadPastIntroduction();
    scene.seconds(1.5);
    scene.click("changeFidget");
    scene.frames(1);
}

TEST(ActionTransactions, AnActionCutShortByTheDiskLeavesTheFileBeforeOrAfterIt) {
    const Action actions[] = {
        {"buying spinner 5", openUpgradePage, [](MenuScene& s) { s.click("spinnerPage5/BuyBtn"); }},
        {"the upgrade page's video payout", openUpgradePage,
         [](MenuScene&) { progression::upgradePage::instance->CompleteMethod(true); }},
        {"a ladder claim",
         [](MenuScene& s) {
             s.loadPastIntroduction();
             s.seconds(1.5);
             s.click("OpenUnLockPage");
             s.frames(1);
         },
         [](MenuScene& s) { s.click("unlockSlot1/ClaimBtn"); }},
    };
    for (const Action& action : actions) {
        SCOPED_TRACE(action.name);
        EXPECT_EQ(fault::cutAtEveryWrite([&](int writes) { return rowsAround(action, writes); }), "");
    }
}

}  // namespace
