// The ends of a match, each one transaction: wherever the disk fails in the middle of its
// commit, the store's file holds the state before the end or after it, never a mix (a best
// size without the match counted, a level won without the next challenge kind).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MatchRig.h"
#include "platform/TempFolder.h"
#include "platform/store/FaultKit.h"
#include "platform/store/PreferenceStore.h"

namespace {

using match::GameManager;
using matchtest::MatchRig;

fault::RowsAround rowsAround(const std::function<void(MatchRig&)>& end, int writes) {
    testutil::TempFolder folder;
    fault::FaultyDisk disk;
    plat::PreferenceStore store(folder.str());
    MatchRig rig;
    plat::Prefs::install(&store);
    plat::Prefs::setInt("BestScore", 10);
    plat::Prefs::setInt("PlayerLevel", 4);
    GameManager::levelNumber = 7;
    GameManager::myPlayerMass = 80;
    const std::string file = (folder / "prefs.sqlite").string();
    const std::string before = fault::storedRows(file);
    disk.failWritesAfter(writes);
    end(rig);
    const std::string after = fault::storedRows(file);
    disk.failWrites(0);
    plat::Prefs::install(nullptr);
    return {before, after};
}

TEST(MatchEndTransactions, AMatchEndCutShortByTheDiskLeavesTheFileBeforeOrAfterIt) {
    const struct {
        const char* name;
        std::function<void(MatchRig&)> end;
    } ends[] = {
        {"the last piece lost", [](MatchRig& rig) { rig.gm->openResultPage(); }},
        {"a destroy challenge won: a level up",
         [](MatchRig& rig) {
             GameManager::challengeModeType = 3;
             rig.gm->showTargetReached();
         }},
        {"a survive challenge won",
         [](MatchRig& rig) {
             GameManager::challengeModeType = 1;
             rig.gm->showTargetReached();
         }},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(fault::cutAtEveryWrite([&](int writes) { return rowsAround(e.end, writes); }), "");
    }
}

}  // namespace
