// The game binary against faults, as a careful tester meets it through the automation console:
// every kind of thing at every path of the data folder, a store that is locked or a disk that
// fills up while coins are being collected, a second copy on the same folder, and stored
// numbers at the edges of their type played through a match. The game keeps running, loses no
// acknowledged write and tells the player.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "ConsoleSession.h"
#include "ConsoleSteps.h"
#include "platform/TempFolder.h"
#include "platform/store/FaultKit.h"
#include "platform/store/PreferenceStore.h"
#include "settings/SavedKeys.h"

namespace SavedKeys = settings::SavedKeys;

#ifndef SPINNER_BINARY
#define SPINNER_BINARY "spinner-arena"
#endif

namespace {

using e2e::logLinesWith;
using e2e::toastCount;
namespace fs = std::filesystem;
using nlohmann::json;

// Has to match the game's toast to the letter, since toastCount compares whole texts.
constexpr const char* kNotSavedToast = "Your progress cannot be saved right now";

// An answer without an "ok" field counts as a failure, as does the one the session makes up itself
// on a broken pipe.
bool ok(const json& answer) { return answer.value("ok", false); }

// From the first scene (so the kit is there) into a match whose spinner can be steered.
void bootIntoMatch(ConsoleSession& game) {
    // A failed ASSERT leaves just this helper, not the test that called it; the checks after the
    // call still run.
    ASSERT_TRUE(ok(game.wait(3.0)));
    ASSERT_TRUE(ok(game.send({{"cmd", "load"}, {"scene", "InGame"}})));
    ASSERT_TRUE(ok(game.wait(1.5)));
    ASSERT_EQ(game.state()["scene"], "InGame");
}

// Drives the player's spinner onto a coin; returns the wallet's balance afterwards.
int collectCoin(ConsoleSession& game) {
    const json coins = game.send({{"cmd", "find"}, {"tag", "coin"}})["objects"];
    for (const json& coin : coins) {
        // Hidden coins are passed over. When none is visible the spinner stays where it is and the
        // balance comes back unchanged, which the callers' exact sums (25, 50, 75) would show.
        if (!coin["visible"].get<bool>()) continue;
        game.send({{"cmd", "move"}, {"x", coin["world"][0]}, {"y", coin["world"][1]}});
        game.step(3);
        break;
    }
    // A snapshot without a balance gives -1, which no expected sum equals.
    return game.state().value("coins", -1);
}

json setCoins(ConsoleSession& game, int coins) {
    return game.send({{"cmd", "setpref"}, {"key", "STORECOINS"}, {"type", "int"}, {"value", coins}});
}

// Unlike a collected coin, this write has an answer the test can read, so it shows whether the
// game admits that a value was not saved.
json setName(ConsoleSession& game, const std::string& name) {
    return game.send({{"cmd", "setpref"}, {"key", "myName"}, {"type", "string"}, {"value", name}});
}

// Runs the binary to its end with no input; the exit code and what it wrote on standard error.
std::pair<int, std::string> runToEnd(const std::vector<std::string>& args) {
    int err[2];
    if (::pipe(err) != 0) return {-1, "pipe"};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(err[1], 2);
        ::close(err[0]);
        // An empty standard input ends a driven game as soon as it reads, so a copy that is not
        // refused still comes to its end by itself.
        std::FILE* none = std::fopen("/dev/null", "r");
        ::dup2(::fileno(none), 0);
        std::vector<std::string> all = {SPINNER_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(err[1]);
    // The pipe is read to its end before waitpid: a child with more to say than the pipe holds
    // would block on its write, and waiting for it first would never return.
    std::string text;
    char chunk[4096];
    ssize_t n = 0;
    while ((n = ::read(err[0], chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<std::size_t>(n));
    ::close(err[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), text};
}

// ---------------------------------------------------------------------------------------------
// Every kind of thing at every path of the data folder

struct Thing {
    // Becomes the last part of the test's name, as in "consent_json_folder".
    const char* name;
    // Puts the thing at the given path; false when that failed, and the test then stops before the
    // game is started.
    std::function<bool(const std::string&)> make;
};

const std::vector<Thing>& things() {
    // The test parameter is an index into this list, so its length has to agree with Range(0, 5)
    // below. The device is a link to /dev/zero, which never comes to an end when read; "huge" is 2
    // MiB of opening brackets that never close, and "deep" is balanced but nested 400000 levels.
    static const std::vector<Thing> all = {
        {"folder", fault::makeFolder},
        {"pipe", fault::makeFifo},
        {"device", [](const std::string& p) { return fault::makeLink("/dev/zero", p); }},
        {"huge", [](const std::string& p) { return fault::writeFile(p, std::string(2 << 20, '[')); }},
        {"deep",
         [](const std::string& p) { return fault::writeFile(p, std::string(400000, '[') + std::string(400000, ']')); }},
    };
    return all;
}

// Names relative to the data folder. Eight paths with five things each make 40 tests.
const char* const kDataPaths[] = {"prefs.sqlite",      "prefs.sqlite-journal", "remote-config.json",
                                  "consent.json",      "notifications.json",   "analytics.jsonl",
                                  "spinner-arena.log", "spinner-arena.lock"};

class EveryPathEveryThing : public ::testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(EveryPathEveryThing, TheGamePlaysOnAndKeepsWhatItEarned) {
    const auto [path, thingIndex] = GetParam();
    const Thing& thing = things()[static_cast<std::size_t>(thingIndex)];
    testutil::TempFolder dir;
    // The thing is in place before the game first opens the folder, so the game meets it at
    // startup and not halfway through a match.
    ASSERT_TRUE(thing.make((dir / path).string()));
    {
        // The block ends this session before the next one opens the same folder, because a running
        // game keeps a second copy out.
        ConsoleSession game({}, dir.str());
        bootIntoMatch(game);
        EXPECT_EQ(collectCoin(game), 25);
        EXPECT_EQ(game.send({{"cmd", "prefs"}})["prefs"]["STORECOINS"]["value"], 25);
        // The obstacle must not cost the player the store: the coin is saved, so there is nothing
        // to warn about, even when the thing sits at the path of the store itself.
        EXPECT_EQ(toastCount(game, kNotSavedToast), 0);
        EXPECT_EQ(game.finish(), 0);
    }
    // A new process knows only what reached the folder, so a balance of 25 here proves that the
    // coin outlived the first game's memory.
    ConsoleSession again({"--scene", "InGame"}, dir.str());
    EXPECT_EQ(again.state()["coins"], 25);
    EXPECT_EQ(again.finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(DataFolder, EveryPathEveryThing,
                         ::testing::Combine(::testing::ValuesIn(kDataPaths), ::testing::Range(0, 5)),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "prefs.sqlite-journal" with "pipe" becomes
                             // "prefs_sqlite_journal_pipe".
                             std::string name = std::string(std::get<0>(info.param)) + "_" +
                                                things()[static_cast<std::size_t>(std::get<1>(info.param))].name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// ---------------------------------------------------------------------------------------------
// A store that fails while coins are being collected

TEST(FaultConsole, ALockedStoreDuringAMatchLosesNoCoinAndTellsThePlayerOnce) {
    testutil::TempFolder dir;
    const std::string file = (dir / "prefs.sqlite").string();
    int balance = 0;
    {
        ConsoleSession game({}, dir.str());
        bootIntoMatch(game);
        balance = collectCoin(game);
        ASSERT_EQ(balance, 25);
        // Read from the file while the game runs: the first coin is on disk before the lock comes,
        // so whatever is missing later is due to the lock.
        ASSERT_EQ(fault::storedInt(file, "STORECOINS", -1), 25);

        fault::StoreLock lock(file, true);
        // Without the lock really held, the writes below would succeed and the test would check
        // nothing.
        ASSERT_TRUE(lock.held());
        balance = collectCoin(game);
        EXPECT_EQ(balance, 50);  // the wallet and the screen keep the coin
        EXPECT_EQ(game.send({{"cmd", "object"}, {"name", "myCoinsTxt"}})["text"], "50");
        // The coin's failed write shows up as a toast, but a console write has to be refused in
        // its own answer, with the reason in the error text.
        const json refused = setName(game, "Ann");
        EXPECT_FALSE(ok(refused));
        EXPECT_NE(refused.value("error", "").find("not saved"), std::string::npos) << refused;
        EXPECT_FALSE(ok(setName(game, "Bob")));  // still locked: not acknowledged either
        balance = collectCoin(game);
        EXPECT_EQ(balance, 75);
        game.step(2);
        // Two coins and two names failed to save by now, yet the player is told once and the log
        // has one error: the warning belongs to the outage, not to the single write.
        EXPECT_EQ(toastCount(game, kNotSavedToast), 1);
        EXPECT_EQ(logLinesWith(game, "error", "could not be saved"), 1);

        lock.release();
        // One frame more than the retry interval, so a retry falls inside these steps. No new
        // write is made before the file is read, so the 75 there can only come from the game's own
        // retry.
        game.step(plat::PreferenceStore::kRetryTicks + 1);
        EXPECT_EQ(fault::storedInt(file, "STORECOINS", -1), 75);
        EXPECT_EQ(logLinesWith(game, "info", "every value is saved again"), 1);
        balance = collectCoin(game);
        EXPECT_EQ(balance, 100);
        EXPECT_TRUE(ok(setName(game, "Zed")));
        // Still the one toast from the outage; recovery is written to the log at level "info" and
        // adds no second warning.
        EXPECT_EQ(toastCount(game, kNotSavedToast), 1);
        EXPECT_EQ(game.finish(), 0);
    }
    ConsoleSession again({"--scene", "InGame"}, dir.str());
    EXPECT_EQ(again.state()["coins"], balance);
    // "Ann" and "Bob" were refused during the lock; the name written after it is the one that must
    // be found.
    EXPECT_EQ(again.send({{"cmd", "prefs"}})["prefs"]["myName"]["value"], "Zed");
}

// The player earns and buys while the store is locked at start; once it is free, the video's
// coins and the purchase's debit are replayed on the saved balance and the spinner stays bought.
TEST(FaultConsole, AStoreLockedAtStartIsMergedOnceFreeSoNothingIsLostOrGainedForFree) {
    testutil::TempFolder dir;
    const std::string file = (dir / "prefs.sqlite").string();
    {
        plat::PreferenceStore saved(dir.str());
        saved.setInt("STORECOINS", 2000);
        saved.setString("HelpFirstTime", "true");
        saved.setString("IsGotWelcomeGift", "true");
    }
    fault::StoreLock lock(file, true);
    ASSERT_TRUE(lock.held());
    {
        // The folder is prepared here: the session must not open the locked store itself.
        ConsoleSession game({}, dir.str(), {}, ConsoleSession::Install::Fresh);
        game.send(e2e::setText("HelpFirstTime", "true"));  // played from memory: the file is not read
        game.send(e2e::setText("IsGotWelcomeGift", "true"));
        game.send({{"cmd", "network"}, {"online", true}});
        game.send({{"cmd", "ads"}, {"interstitial", "unavailable"}, {"rewarded", "complete"}});
        game.step(2);
        EXPECT_EQ(toastCount(game, kNotSavedToast), 1);
        EXPECT_EQ(logLinesWith(game, "error", "not available"), 1);
        for (int i = 0; i < 40 && !e2e::hasPage(game.state(), "menuPageHandler"); ++i) game.wait(0.25);
        game.wait(3.0);
        e2e::closeMenuAdvert(game);
        EXPECT_EQ(game.state()["coins"], 0);
        ASSERT_TRUE(ok(game.send(e2e::press("changeFidget"))));
        e2e::waitForLoadingCover(game);
        game.wait(2.0);
        ASSERT_TRUE(ok(game.send(e2e::press("watchVideoBtn"))));
        game.wait(1.0);
        EXPECT_EQ(game.state()["coins"], 1000);
        for (int i = 1; i < 4; ++i) ASSERT_TRUE(ok(game.send(e2e::press("nextBtn"))));
        game.wait(0.6);
        ASSERT_TRUE(ok(game.send(e2e::press("spinnerPage4/BuyBtn"))));
        EXPECT_EQ(game.state()["coins"], 500);

        lock.release();
        game.step(plat::PreferenceStore::kRetryTicks + 1);
        EXPECT_EQ(game.state()["coins"], 2500);
        EXPECT_EQ(game.state()["progression"]["unlocked"], json::array({1, 4}));
        EXPECT_EQ(fault::storedInt(file, "STORECOINS", -1), 2500);
        EXPECT_EQ(game.finish(), 0);
    }
    ConsoleSession again({}, dir.str());
    again.wait(1.0);
    EXPECT_EQ(again.state()["coins"], 2500);
    EXPECT_EQ(again.send({{"cmd", "prefs"}})["prefs"]["s3"]["value"], "true");
    EXPECT_EQ(again.finish(), 0);
}

TEST(FaultConsole, AFullDiskDuringAMatchLosesNoCoinAndTellsThePlayerOnce) {
    if (!fault::canMountTmpfs()) GTEST_SKIP() << "this machine does not let a test mount a tmpfs";
    testutil::TempFolder mountPoint;
    const std::string dir = mountPoint.str();
    // The game runs in a mount namespace of its own, on a small tmpfs; the test reaches its
    // files through the process's root.
    ConsoleSession game({}, dir, [dir] { return fault::mountTmpfs(dir, 1024 * 1024).empty(); });
    const std::string inside = "/proc/" + std::to_string(game.pid()) + "/root" + dir;
    // SQLite would resolve the process's root link to this process's own root, so the store is
    // copied out of the game's mount namespace before it is read, with its write-ahead log.
    testutil::TempFolder copies;
    const auto savedCoins = [&] {
        const std::string copy = (copies / "prefs.sqlite").string();
        fs::remove(copy + "-shm");
        fault::writeFile(copy, fault::readFile(inside + "/prefs.sqlite"));
        fault::writeFile(copy + "-wal", fault::readFile(inside + "/prefs.sqlite-wal"));
        return fault::storedInt(copy, "STORECOINS", -1);
    };
    bootIntoMatch(game);
    ASSERT_EQ(collectCoin(game), 25);
    ASSERT_EQ(savedCoins(), 25);

    ASSERT_TRUE(fault::fillUp(inside + "/filler"));
    EXPECT_EQ(collectCoin(game), 50);
    EXPECT_EQ(collectCoin(game), 75);
    const json refused = setName(game, "Ann");
    EXPECT_FALSE(ok(refused));
    EXPECT_NE(refused.value("error", "").find("full"), std::string::npos) << refused;
    game.step(2);
    EXPECT_EQ(toastCount(game, kNotSavedToast), 1);
    EXPECT_EQ(game.state()["coins"], 75);
    EXPECT_EQ(savedCoins(), 25);

    ASSERT_EQ(::unlink((inside + "/filler").c_str()), 0);
    game.step(plat::PreferenceStore::kRetryTicks + 1);
    EXPECT_EQ(savedCoins(), 75);
    EXPECT_EQ(collectCoin(game), 100);
    EXPECT_EQ(savedCoins(), 100);
    EXPECT_EQ(game.finish(), 0);
}

// ---------------------------------------------------------------------------------------------
// Two copies, one folder

TEST(FaultConsole, ASecondCopyOnTheSameFolderIsRefusedAndTheFirstPlaysOn) {
    testutil::TempFolder dir;
    ConsoleSession first({"--scene", "InGame"}, dir.str());
    ASSERT_TRUE(ok(setCoins(first, 125)));
    // Has to run while the first game is still up, since it is that process which holds the
    // folder.
    const auto [code, message] = runToEnd({"--headless", "--drive", "--data-dir", dir.str()});
    EXPECT_EQ(code, 3);
    // The message must name the first game's process id, so that a player can find the copy that
    // is in the way.
    EXPECT_NE(message.find("in use by another copy of the game (process " + std::to_string(first.pid()) + ")"),
              std::string::npos)
        << message;
    // The refused copy must leave the first one's store working: this write is acknowledged and is
    // the 150 read at the end.
    EXPECT_TRUE(ok(setCoins(first, 150)));
    EXPECT_EQ(first.finish(), 0);
    // The same arguments now end with 0, so the refusal came from the running copy and left no
    // lasting block on the folder.
    const auto [after, text] = runToEnd({"--headless", "--drive", "--data-dir", dir.str()});
    EXPECT_EQ(after, 0) << text;
    EXPECT_EQ(fault::storedInt((dir / "prefs.sqlite").string(), "STORECOINS", -1), 150);
}

// ---------------------------------------------------------------------------------------------
// Stored numbers at the edges of their type

TEST(FaultConsole, StoredNumbersAtTheEdgesPlayThroughAMatchAndItsEnd) {
    const char* counters[] = {"SessionCount",
                              "spinner",
                              "PlayerLevel",
                              "playedCount",
                              "playedCountForVideo",
                              "playedCountForUpgrade",
                              "playedCountForResume",
                              "challengeType",
                              "joystickType",
                              "STORECOINS",
                              "BestScore",
                              "Dailyrewardpopup",
                              "Watchvideoupgradepopup",
                              "CurrentUpgradeIndex",
                              "ScocialBtnType",
                              "LastShownMGIndex",
                              "Notificationtimerindex"};
    // Adding one to the highest int or taking one from the lowest overflows, so a counter used
    // without a limit goes wrong at one of these two.
    for (const int edge : {INT_MAX, INT_MIN}) {
        SCOPED_TRACE(edge);
        testutil::TempFolder dir;
        {
            // The store is closed at the end of this block, before the game opens the same file.
            plat::PreferenceStore store(dir.str());
            for (const char* key : counters) store.setInt(key, edge);
            // Close to the largest float, about 3.4e38, so doubling it would already give
            // infinity.
            store.setFloat("VideoCoins", edge > 0 ? 3e38f : -3e38f);
        }
        ConsoleSession game({"--offline"}, dir.str());  // no advert covers the end pages
        ASSERT_TRUE(ok(game.wait(3.0)));
        // The three kinds share one session, so the second and third also start from the counters
        // that the matches before them changed.
        for (const int kind : {1, 2, 3}) {
            SCOPED_TRACE(kind);
            ASSERT_TRUE(ok(game.send({{"cmd", "set"}, {"values", {{"challengeModeType", kind}}}})));
            ASSERT_TRUE(ok(game.send({{"cmd", "load"}, {"scene", "InGame"}})));
            ASSERT_TRUE(ok(game.wait(5.0)));  // past a challenge's introduction
            const json match = game.state()["match"];
            ASSERT_TRUE(match.is_object());
            EXPECT_FALSE(match["isTargetReached"].get<bool>())
                << "a target of the highest level is never reached at once";
            // A target worked out from an extreme level could wrap round to a negative number;
            // above zero means that it did not.
            EXPECT_GT(match["surviveTime"].get<int>(), 0);
            EXPECT_GT(match["surviveSize"].get<int>(), 0);
            EXPECT_GT(match["enemyKillsTarget"].get<int>(), 0);
            // Lose the spinner and go through the end pages back to the menu.
            for (int tries = 0; tries < 20 && !game.state()["match"]["isPlayerBlasted"].get<bool>(); ++tries) {
                const json state = game.state();
                for (const json& e : state["match"]["enemies"]) {
                    // An opponent of mass 1 is no use here: half of it, in whole numbers, is 0.
                    if (!e["visible"].get<bool>() || !e["solid"].get<bool>() || e["mass"].get<int>() < 2) continue;
                    // Half the mass leaves the player the lighter one, for example 4 against 9, so
                    // the opponent eats the spinner and not the other way round.
                    game.send({{"cmd", "setmass"}, {"mass", e["mass"].get<int>() / 2}});
                    game.send({{"cmd", "move"}, {"x", e["position"][0]}, {"y", e["position"][1]}});
                    game.step(3);
                    break;
                }
                // Gives the opponent time to eat. If it moved away first, the next of up to 20
                // tries starts from a new snapshot with its current position.
                game.wait(0.5);
            }
            ASSERT_TRUE(game.state()["match"]["isPlayerBlasted"].get<bool>());
            // The page with the "no thanks" button comes up some time after the blast, and
            // pressing before that would be refused.
            game.wait(2.5);
            const json noThanks = game.send({{"cmd", "press"}, {"name", "NoThanksClick"}});
            ASSERT_TRUE(ok(noThanks)) << noThanks << game.state()["pages"];
            game.wait(1.5);
            const json pages = game.state()["pages"];
            EXPECT_NE(std::find(pages.begin(), pages.end(), "ResultPage"), pages.end()) << pages;
            // Back to the menu, so that the next kind starts its match from the same scene as the
            // first.
            ASSERT_TRUE(ok(game.send({{"cmd", "load"}, {"scene", "Menu"}})));
            ASSERT_TRUE(ok(game.wait(3.0)));
            ASSERT_EQ(game.state()["scene"], "Menu");
        }
        const json prefs = game.send({{"cmd", "prefs"}})["prefs"];
        for (const char* key : {"SessionCount", "playedCount", "playedCountForVideo", "playedCountForUpgrade"}) {
            // Checked after three matches, so the limit has to hold for counts the game has raised
            // and stored itself, not just for those it read at the start.
            EXPECT_GE(prefs[key]["value"].get<int>(), 0) << key;
            EXPECT_LE(prefs[key]["value"].get<int>(), SavedKeys::kCountLimit) << key;
        }
        EXPECT_EQ(game.finish(), 0);  // the sanitized game stops at the first overflow
    }
}

}  // namespace
