/*
 * Checks that the static preference calls reach whichever store is installed, and a fallback of
 * their own when none is. The installed store is a local of its test, so both sides can be read
 * and compared. Values written to one must not show up in the other.
 */
#include "platform/store/Prefs.h"

#include <gtest/gtest.h>

namespace {

using plat::PreferenceStore;
using plat::Prefs;

// Leaves the front door as it found it: nothing installed.
class PrefsFrontDoor : public ::testing::Test {
protected:
    void TearDown() override {
        // Uninstalling comes first so that deleteAll empties the fallback and not a test's own
        // store, which is already destroyed by now.
        Prefs::install(nullptr);
        Prefs::deleteAll();
    }
};

TEST_F(PrefsFrontDoor, WorksWithNothingInstalled) {
    Prefs::install(nullptr);
    Prefs::setInt("n", 4);
    Prefs::setFloat("f", 2.5f);
    Prefs::setString("s", "text");
    EXPECT_EQ(Prefs::getInt("n"), 4);
    EXPECT_EQ(Prefs::getFloat("f"), 2.5f);
    EXPECT_EQ(Prefs::getString("s"), "text");
    // Text read as a number gives the caller's default.
    EXPECT_EQ(Prefs::getInt("s", 9), 9);
    EXPECT_EQ(Prefs::getString("missing"), "");
    Prefs::deleteKey("n");
    EXPECT_FALSE(Prefs::hasKey("n"));
    EXPECT_TRUE(Prefs::hasKey("s"));
}

TEST_F(PrefsFrontDoor, CallsGoToTheInstalledStoreUntilUninstalled) {
    Prefs::setInt("fallback-only", 1);
    PreferenceStore installed;
    Prefs::install(&installed);
    EXPECT_EQ(&Prefs::store(), &installed);
    EXPECT_FALSE(Prefs::hasKey("fallback-only"));
    Prefs::setString("name", "Ace");
    EXPECT_EQ(installed.getString("name", ""), "Ace");

    Prefs::deleteAll();
    EXPECT_TRUE(installed.entries().empty());

    Prefs::setInt("again", 2);
    Prefs::install(nullptr);
    EXPECT_NE(&Prefs::store(), &installed);
    EXPECT_FALSE(Prefs::hasKey("again"));
    EXPECT_EQ(Prefs::getInt("fallback-only"), 1);
    EXPECT_EQ(installed.getInt("again", 0), 2);
}

}  // namespace
