// The preference store under faults: a disk that refuses writes (through SQLite's own VFS
// hook, and a real full file system where the machine lets a test mount one), a read-only
// store, a store another program has locked, things that are not a store in its place, and a
// file that goes away while the game runs. In every case the store keeps answering, no write it
// acknowledged is lost, a write it could not save is kept and saved later, and the trouble is
// said once.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <map>
#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "platform/core/Log.h"
#include "platform/store/FaultKit.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Prefs.h"

namespace {

namespace fs = std::filesystem;
using plat::PreferenceStore;

using fault::anyNamed;
using fault::logLinesSince;

// The store retries its writes and tells its listener from tick(), so the tests step it by hand
// instead of waiting for time to pass.
void tickFor(PreferenceStore& store, int ticks) {
    for (int i = 0; i < ticks; ++i) store.tick();
}

// Listens to a store's trouble and counts what it hears.
struct Listener {
    int told = 0;
    std::string why;
    // The callback holds this Listener's address, so the Listener must stay where it is for as
    // long as the store may still call it.
    void attach(PreferenceStore& store) {
        store.setTroubleListener([this](const std::string& w) {
            ++told;
            why = w;
        });
    }
};

// ---------------------------------------------------------------------------------------------
// A disk that refuses writes

TEST(StoreFaults, ARefusedWriteIsKeptSaidOnceAndSavedWhenTheDiskTakesItAgain) {
    // The faulty disk gives the chosen code to whichever write, truncation or sync comes first, so
    // even the sync error may be met at a write.
    const struct {
        const char* name;
        int code;
    } cases[] = {{"full", SQLITE_FULL}, {"write error", SQLITE_IOERR_WRITE}, {"sync error", SQLITE_IOERR_FSYNC}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testutil::TempFolder folder;
        const std::string file = (folder / "prefs.sqlite").string();
        // Must come before the store: the database is then opened through the faulty VFS, and is
        // closed before that VFS is unregistered.
        fault::FaultyDisk disk;
        PreferenceStore store(folder.str());
        // Saved while the disk still works, so that the file holds a value the refused writes can
        // be compared with.
        ASSERT_TRUE(store.setInt("STORECOINS", 1234));
        Listener listener;
        listener.attach(store);

        disk.failWrites(c.code);
        // Taken before the first refusal, so the log counts below cover this spell and nothing
        // from the set-up.
        const std::uint64_t seq = plat::log::nextSeq();
        // Three refused writes over two keys: the list of unsaved keys names STORECOINS once, and
        // the log has one line for all three.
        EXPECT_FALSE(store.setInt("STORECOINS", 1259));
        EXPECT_FALSE(store.setString("myName", "Zed"));
        EXPECT_FALSE(store.setInt("STORECOINS", 1284));
        // The game reads on as if the writes had been saved.
        EXPECT_EQ(store.getInt("STORECOINS", 0), 1284);
        EXPECT_EQ(store.getString("myName", ""), "Zed");
        EXPECT_EQ(store.unsavedKeys(), (std::vector<std::string>{"STORECOINS", "myName"}));
        EXPECT_FALSE(store.lastError().empty());
        EXPECT_EQ(logLinesSince(seq, plat::log::Level::Error, "could not be saved"), 1);
        // The listener hears of the spell once, at a tick, however long it lasts.
        EXPECT_EQ(listener.told, 0);
        // Long enough for several retries, each of which fails, and still one call to the
        // listener.
        tickFor(store, 3 * PreferenceStore::kRetryTicks);
        EXPECT_EQ(listener.told, 1);
        EXPECT_EQ(listener.why, store.lastError());
        // Read through a separate connection, past the store's memory: the file still has the last
        // value that was acknowledged. Reads are not made to fail, so this works during the fault.
        EXPECT_EQ(fault::storedInt(file, "STORECOINS", -1), 1234);

        disk.failWrites(0);
        tickFor(store, PreferenceStore::kRetryTicks);
        EXPECT_TRUE(store.unsavedKeys().empty());
        EXPECT_TRUE(store.lastError().empty());
        EXPECT_EQ(logLinesSince(seq, plat::log::Level::Info, "every value is saved again"), 1);
        // The newest value is saved, 1284, and not the 1259 refused before it. Capitals sort
        // before small letters, which puts STORECOINS ahead of myName.
        EXPECT_EQ(fault::storedRows(file), "STORECOINS=1284\nmyName=Zed\n");

        // A new spell is told again.
        disk.failWrites(c.code);
        // A delete that cannot be saved is kept like a write: the key is gone for the game at
        // once, though its row is still in the file.
        EXPECT_FALSE(store.deleteKey("myName"));
        EXPECT_FALSE(store.hasKey("myName"));
        store.tick();
        EXPECT_EQ(listener.told, 2);
        disk.failWrites(0);
        EXPECT_TRUE(store.setInt("after", 1));  // a later write saves what was pending too
        // The row for myName is gone, which shows that the write of another key carried the
        // pending delete with it.
        EXPECT_EQ(fault::storedRows(file), "STORECOINS=1284\nafter=1\n");
    }
}

TEST(StoreFaults, WhatCouldNotBeSavedByTheCloseIsLoggedByKey) {
    testutil::TempFolder folder;
    fault::FaultyDisk disk;
    const std::uint64_t seq = plat::log::nextSeq();
    {
        // The inner scope closes the store while the disk still refuses, so its last attempt to
        // save fails too.
        PreferenceStore store(folder.str());
        ASSERT_TRUE(store.setInt("kept", 1));
        disk.failWrites(SQLITE_FULL);
        store.setInt("PlayerLevel", 7);
    }
    // Lifted before the file is opened again, so that what is read next shows what was saved, not
    // a failure to open.
    disk.failWrites(0);
    EXPECT_EQ(logLinesSince(seq, plat::log::Level::Error, "could not save 'PlayerLevel' before closing"), 1);
    PreferenceStore again(folder.str());
    EXPECT_EQ(again.getInt("kept", 0), 1);
    EXPECT_FALSE(again.hasKey("PlayerLevel"));
}

TEST(StoreFaults, AValueTooLongForTheStoreIsRefusedAndChangesNothing) {
    testutil::TempFolder folder;
    PreferenceStore store(folder.str());
    ASSERT_TRUE(store.setString("myName", "Zed"));
    // One byte over the limit, first as a value and then as a key. Unlike a write the disk
    // refuses, this one is not kept for later: the old value still reads back and nothing is
    // pending.
    EXPECT_FALSE(store.setString("myName", std::string(PreferenceStore::kMaxTextBytes + 1, 'x')));
    EXPECT_FALSE(store.setInt(std::string(PreferenceStore::kMaxTextBytes + 1, 'k'), 1));
    EXPECT_EQ(store.getString("myName", ""), "Zed");
    EXPECT_TRUE(store.unsavedKeys().empty());
    // Neither the long key nor a second row for myName has slipped in.
    EXPECT_EQ(store.entries().size(), 1u);
}

// A full file system, for real: a small tmpfs in a mount namespace of the child's own.
TEST(StoreFaults, AFullFileSystemLosesNoAcknowledgedWrite) {
    if (!fault::canMountTmpfs()) GTEST_SKIP() << "this machine does not let a test mount a tmpfs";
    // The parent provides just an empty folder. The tmpfs exists in the child's namespace and goes
    // away with it, so the folder can be removed as usual.
    testutil::TempFolder mountPoint;
    const std::string verdict = fault::inChild([&]() -> std::string {
        const std::string dir = mountPoint.str();
        // A mount that fails is the machine's doing and skips the case; every later reason is a
        // failure of the store.
        if (std::string why = fault::mountTmpfs(dir, 256 * 1024); !why.empty()) return fault::skip(why);
        const std::string file = dir + "/prefs.sqlite";
        // Holds the last value for which setInt returned true, which is the least the file has to
        // contain.
        std::map<std::string, int> acknowledged;
        {
            PreferenceStore store(dir);
            if (!store.setInt("STORECOINS", 1234)) return "the first write failed on an empty disk";
            acknowledged["STORECOINS"] = 1234;
            if (!fault::fillUp(dir + "/filler")) return "the disk never filled up";
            // Some of the twenty writes may still find room, so no particular one has to fail. At
            // least one must, or the disk was not really full for the store.
            int refused = 0;
            for (int coin = 1; coin <= 20; ++coin) {
                const int balance = 1234 + 25 * coin;
                if (store.setInt("STORECOINS", balance))
                    acknowledged["STORECOINS"] = balance;
                else
                    ++refused;
                // Memory must follow every write, acknowledged or not.
                if (store.getInt("STORECOINS", 0) != balance) return "the balance read back is not the one written";
            }
            if (refused == 0) return "no write was refused on a full disk";
            // Checked while the disk is still full, before a later success could cover up a loss.
            if (fault::storedInt(file, "STORECOINS", -1) != acknowledged["STORECOINS"])
                return "the disk does not hold the last acknowledged balance";
            ::unlink((dir + "/filler").c_str());
            // This write has to take the refused balance with it, which is why nothing may be
            // unsaved afterwards.
            if (!store.setInt("PlayerLevel", 2)) return "a write failed after room was made";
            if (!store.unsavedKeys().empty()) return "values were still unsaved after room was made";
        }
        PreferenceStore reopened(dir);
        // The last balance is 1234 + 500 = 1734. It must be there even if its own write was
        // refused, since it was kept in memory and saved once there was room.
        if (reopened.getInt("STORECOINS", 0) != 1234 + 25 * 20) return "the last balance was lost";
        if (reopened.getInt("PlayerLevel", 0) != 2) return "the level was lost";
        return {};
    });
    if (fault::isSkip(verdict)) GTEST_SKIP() << verdict;
    EXPECT_EQ(verdict, "");
}

// ---------------------------------------------------------------------------------------------
// A read-only store

// Runs `body` in a child as a user that file permissions apply to (root ignores them).
std::string asOrdinaryUser(const std::function<std::string(const std::string& dir)>& body) {
    return fault::inChild([&]() -> std::string {
        // The group is given up first: once the process is no longer root it may not change its
        // group.
        if (::geteuid() == 0 && (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0))
            return fault::skip("could not become an ordinary user");
        // Made after the change of user, so the folder belongs to the user the body runs as and
        // that user can change its mode.
        char pattern[] = "/tmp/spinner-readonly-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) return "mkdtemp failed";
        const std::string dir = pattern;
        std::string verdict = body(dir);
        ::chmod(dir.c_str(), 0755);
        // The body may leave the folder read-only, so its mode is restored before the removal.
        // With an error code a failed removal does not throw, and the verdict still gets back.
        std::error_code ec;
        fs::remove_all(dir, ec);
        return verdict;
    });
}

TEST(StoreFaults, AReadOnlyStoreIsReadAndItsWritesKeptUntilItCanBeWritten) {
    const std::string verdict = asOrdinaryUser([](const std::string& dir) -> std::string {
        // The temporary store is destroyed at the end of its statement, so the file is written and
        // closed before its mode changes.
        const std::string file = dir + "/prefs.sqlite";
        { PreferenceStore(dir).setInt("STORECOINS", 1234); }
        ::chmod(file.c_str(), 0444);
        PreferenceStore store(dir);
        if (store.getInt("STORECOINS", 0) != 1234) return "a read-only store was not read";
        // The store must not claim a write it could not make, yet the game has to read the new
        // value back.
        if (store.setInt("STORECOINS", 1259)) return "a write to a read-only file was acknowledged";
        if (store.getInt("STORECOINS", 0) != 1259) return "the refused value was not kept";
        ::chmod(file.c_str(), 0644);
        // The same store object goes on: it must notice that the file can be written now without
        // being opened anew by the game.
        if (!store.retryUnsaved())
            return "the value was not saved once the file could be written: " + store.lastError();
        if (fault::storedInt(file, "STORECOINS", -1) != 1259) return "the disk does not hold the value";
        return {};
    });
    if (fault::isSkip(verdict)) GTEST_SKIP() << verdict;
    EXPECT_EQ(verdict, "");
}

TEST(StoreFaults, AFolderMadeReadOnlyWhileTheGameRunsLosesNothing) {
    const std::string verdict = asOrdinaryUser([](const std::string& dir) -> std::string {
        const std::string file = dir + "/prefs.sqlite";
        PreferenceStore store(dir);
        if (!store.setInt("STORECOINS", 1234)) return "the first write failed";
        ::chmod(dir.c_str(), 0555);  // no file can be made beside the store now
        // The store's log is already there, so the write may go through; acknowledged, it must
        // be in the file.
        if (store.setInt("STORECOINS", 1259) && fault::storedInt(file, "STORECOINS", -1) != 1259)
            return "an acknowledged write is not in the file";
        ::chmod(dir.c_str(), 0755);
        // Had the write of 1259 been refused, this later write must save it too; had it been
        // accepted, it is in the file already. The check that follows holds either way.
        if (!store.setInt("PlayerLevel", 2)) return "a write failed after the folder was writable";
        if (fault::storedInt(file, "STORECOINS", -1) != 1259) return "the kept value was not saved";
        return {};
    });
    if (fault::isSkip(verdict)) GTEST_SKIP() << verdict;
    EXPECT_EQ(verdict, "");
}

TEST(StoreFaults, AReadOnlyFileSystemAtStartIsReadAndWrittenOnceItIsWritable) {
    if (!fault::canMountTmpfs()) GTEST_SKIP() << "this machine does not let a test mount a tmpfs";
    testutil::TempFolder mountPoint;
    const std::string verdict = fault::inChild([&]() -> std::string {
        const std::string dir = mountPoint.str();
        constexpr std::size_t kSize = 256 * 1024;
        // Once this mount has worked, a failing remount further down is returned as a failure and
        // not as a skip.
        if (std::string why = fault::mountTmpfs(dir, kSize); !why.empty()) return fault::skip(why);
        { PreferenceStore(dir).setInt("STORECOINS", 1234); }
        // The first store is closed by now. The kernel refuses to make a file system read-only
        // while a file on it is open for writing.
        if (std::string why = fault::remountTmpfs(dir, kSize, true); !why.empty()) return why;
        PreferenceStore store(dir);
        if (store.getInt("STORECOINS", 0) != 1234) return "the store on a read-only disk was not read";
        if (store.setInt("STORECOINS", 1259)) return "a write to a read-only disk was acknowledged";
        // The disk becomes writable under a store that was opened while it was not, and that store
        // has to save through the same object.
        if (std::string why = fault::remountTmpfs(dir, kSize, false); !why.empty()) return why;
        if (!store.retryUnsaved()) return "the value was not saved on a writable disk: " + store.lastError();
        if (fault::storedInt(dir + "/prefs.sqlite", "STORECOINS", -1) != 1259) return "the disk does not hold it";
        return {};
    });
    if (fault::isSkip(verdict)) GTEST_SKIP() << verdict;
    EXPECT_EQ(verdict, "");
}

// ---------------------------------------------------------------------------------------------
// A store another program has locked

TEST(StoreFaults, AStoreLockedWhileTheGameRunsIsWrittenOnceItIsFree) {
    // The store keeps the file open in both rounds. StoreLock therefore cannot get the exclusive
    // locking mode and falls back to an exclusive transaction, so both rounds keep writers out.
    for (const bool exclusive : {true, false}) {
        SCOPED_TRACE(exclusive ? "exclusive lock" : "write lock");
        testutil::TempFolder folder;
        const std::string file = (folder / "prefs.sqlite").string();
        PreferenceStore store(folder.str());
        ASSERT_TRUE(store.setInt("STORECOINS", 1234));
        fault::StoreLock lock(file, exclusive);
        ASSERT_TRUE(lock.held());
        EXPECT_FALSE(store.setInt("STORECOINS", 1259));
        // A second value for the same key while locked: the later one must win when the lock goes.
        EXPECT_FALSE(store.setInt("STORECOINS", 1284));
        EXPECT_EQ(store.getInt("STORECOINS", 0), 1284);
        EXPECT_NE(store.lastError().find("locked"), std::string::npos) << store.lastError();
        lock.release();
        // A write of a different key, and the file then holds the pending coins too.
        EXPECT_TRUE(store.setInt("PlayerLevel", 3));
        EXPECT_EQ(fault::storedRows(file), "PlayerLevel=3\nSTORECOINS=1284\n");
    }
}

// The rule the game gives its store: coins are a count, the best size a best.
PreferenceStore::LateMerge coinsAndBest(std::string_view key) {
    using Kind = PreferenceStore::LateMerge::Kind;
    // Add replays the change made in memory on the saved value. Coins start from 0, so a late 500
    // on a saved 2000 gives 2500.
    if (key == "STORECOINS") return {Kind::Add, 0};
    // A level is counted from 1, the value a new game shows: reaching 2 in memory is one level
    // won, and a saved 4 becomes 4 + (2 - 1) = 5. With a base of 0 it would become 6.
    if (key == "PlayerLevel") return {Kind::Add, 1};
    // The greater of the two stays: 90 saved against 40 played gives 90.
    if (key == "BestScore") return {Kind::Larger, 0};
    // Other keys get the default rule, under which the value written late replaces the saved one,
    // as the name does below.
    return {};
}

TEST(StoreFaults, AStoreLockedAtStartIsMergedOnceFreeSoNothingIsLostOrGainedForFree) {
    testutil::TempFolder folder;
    const std::string file = (folder / "prefs.sqlite").string();
    {
        // Closed before the lock is taken. With no other connection on the file, the lock gets the
        // exclusive locking mode and keeps readers out as well.
        PreferenceStore saved(folder.str());
        saved.setInt("STORECOINS", 2000);
        saved.setInt("PlayerLevel", 4);
        saved.setInt("BestScore", 90);
        saved.setString("myName", "Zed");
    }
    fault::StoreLock lock(file, true);
    ASSERT_TRUE(lock.held());
    const std::uint64_t seq = plat::log::nextSeq();
    PreferenceStore store(folder.str());  // waits kOpenBusyWaitMs, then goes on without it
    store.setLateMergeRule(coinsAndBest);
    // The store runs on memory alone and knows nothing of the saved 2000 coins, so reads give
    // their fallbacks until the merge.
    EXPECT_FALSE(store.isPersistent());
    EXPECT_EQ(logLinesSince(seq, plat::log::Level::Error, "not available"), 1);
    Listener listener;
    listener.attach(store);
    store.tick();
    EXPECT_EQ(listener.told, 1);
    // Played from memory: a video pays 1000 on the 0 shown, spinner 4 is bought for 500, a
    // level is won and a match ends at 40.
    EXPECT_FALSE(store.setInt("STORECOINS", store.getInt("STORECOINS", 0) + 1000));
    // The debit and the spinner belong to one action. The commit returns false because nothing
    // reached the file, but both stay in memory.
    store.begin();
    store.setInt("STORECOINS", store.getInt("STORECOINS", 0) - 500);
    store.setString("s3", "true");
    EXPECT_FALSE(store.commit());
    // The fallback of 1 has to agree with the base in coinsAndBest, or the merge would count a
    // level too many or too few.
    store.setInt("PlayerLevel", store.getInt("PlayerLevel", 1) + 1);
    store.setInt("BestScore", 40);
    store.setString("myName", "Ann");
    lock.release();
    EXPECT_TRUE(store.retryUnsaved());
    EXPECT_TRUE(store.isPersistent());
    // The video's coins and the purchase's debit are replayed on the saved 2000; the spinner
    // stays bought, the level counts on, the best stays the larger and the new name is kept.
    EXPECT_EQ(store.getInt("STORECOINS", 0), 2500);
    EXPECT_EQ(store.getString("s3", ""), "true");
    EXPECT_EQ(store.getInt("PlayerLevel", 0), 5);
    EXPECT_EQ(store.getInt("BestScore", 0), 90);
    // Read from the file itself, so the merged values are known to have been saved and not just
    // held in memory.
    EXPECT_EQ(fault::storedRows(file), "BestScore=90\nPlayerLevel=5\nSTORECOINS=2500\nmyName=Ann\ns3=true\n");
    EXPECT_EQ(logLinesSince(seq, plat::log::Level::Warning, "merged into the saved ones"), 1);
}

TEST(StoreFaults, AStoreWithAWriteLockAtStartIsReadAtOnce) {
    testutil::TempFolder folder;
    const std::string file = (folder / "prefs.sqlite").string();
    { PreferenceStore(folder.str()).setInt("STORECOINS", 1234); }
    // A write lock lets readers in, so unlike the case above the store has the saved value from
    // the start and nothing needs merging.
    fault::StoreLock lock(file, false);
    ASSERT_TRUE(lock.held());
    PreferenceStore store(folder.str());
    EXPECT_EQ(store.getInt("STORECOINS", 0), 1234);
    EXPECT_FALSE(store.setInt("STORECOINS", 1259));
    lock.release();
    // No further write is made here; the ticks alone have to bring the refused value to the file.
    tickFor(store, PreferenceStore::kRetryTicks);
    EXPECT_EQ(fault::storedInt(file, "STORECOINS", -1), 1259);
}

// ---------------------------------------------------------------------------------------------
// Something else in the store's place

TEST(StoreFaults, WhatIsNotAStoreIsMovedAsideWithoutWaitingOnIt) {
    struct Case {
        const char* name;
        const char* path;  // inside the data folder
        std::function<bool(const std::string&)> make;
    };
    // Each case puts in place something that an ordinary open or read could hang on or fail at:
    // opening a pipe can wait for its other end, and a link to /dev/zero reads without end. The
    // oversized file is sparse, so going over the limit costs no disk space.
    const Case cases[] = {
        {"a named pipe", "prefs.sqlite", fault::makeFifo},
        {"a socket", "prefs.sqlite", fault::makeSocket},
        {"a folder", "prefs.sqlite", fault::makeFolder},
        {"a link to a device", "prefs.sqlite", [](const std::string& p) { return fault::makeLink("/dev/zero", p); }},
        {"a link to nothing", "prefs.sqlite",
         [](const std::string& p) { return fault::makeLink("/nonexistent/x", p); }},
        {"a file over the size limit", "prefs.sqlite",
         [](const std::string& p) { return fault::makeSparseFile(p, PreferenceStore::kMaxFileBytes + 1); }},
        {"a named pipe as its journal", "prefs.sqlite-journal", fault::makeFifo},
        {"a folder as its journal", "prefs.sqlite-journal", fault::makeFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testutil::TempFolder folder;
        // The journal cases need a real store beside the odd journal; in the others the odd thing
        // takes the place of the store file itself.
        if (std::string(c.path) != "prefs.sqlite") PreferenceStore(folder.str()).setInt("kept", 1);
        ASSERT_TRUE(c.make((folder / c.path).string()));
        // Run in a child with 20 seconds to spend, so a store that waits on the pipe gives a
        // verdict instead of hanging the whole test program.
        const std::string verdict = fault::inChild(
            [&]() -> std::string {
                PreferenceStore store(folder.str());
                if (!store.isPersistent()) return "the store did not open: " + store.lastError();
                if (!store.setInt("fresh", 1)) return "a write failed: " + store.lastError();
                return {};
            },
            20);
        EXPECT_EQ(verdict, "");
        // The name is built from the thing moved, for example "prefs.sqlite-journal.broken-" for a
        // bad journal.
        EXPECT_TRUE(anyNamed(folder.path(), std::string(c.path) + ".broken-"));
        // Opened again in the parent, so the value has to come from the new file and not from the
        // child's memory.
        EXPECT_EQ(PreferenceStore(folder.str()).getInt("fresh", 0), 1);
    }
}

// Runs `sql` on the database at `path` through a connection of its own, as another program.
void runSql(const fs::path& path, const char* sql) {
    // SQLite creates a missing file here, which lets the cases below build a database of another
    // layout from nothing.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    }
    sqlite3_close_v2(db);
}

TEST(StoreFaults, AFileRemovedReplacedOrDamagedWhileOpenIsWrittenAnewFromMemory) {
    struct Case {
        const char* name;
        // Called while the store has the file open, as harm done from outside during play.
        std::function<void(const fs::path&)> harm;
    };
    const Case cases[] = {
        {"removed", [](const fs::path& f) { fs::remove(f); }},
        {"replaced by garbage",
         [](const fs::path& f) {
             // Built beside the store and renamed over it: the name then leads to a new file,
             // while the store's connection still holds the old one.
             fault::writeFile(f.string() + ".tmp", std::string(8192, 'g'));
             fs::rename(f.string() + ".tmp", f);
         }},
        {"overwritten in place",
         [](const fs::path& f) {
             // Opened with "r+b", the file keeps its identity and length and only its bytes
             // change. The pattern runs a5, a4, a7 and so on, so the header that marks an SQLite
             // file is gone.
             std::string bytes = fault::readFile(f.string());
             for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xa5 ^ i);
             std::FILE* out = std::fopen(f.c_str(), "r+b");
             std::fwrite(bytes.data(), 1, bytes.size(), out);
             std::fclose(out);
         }},
        {"emptied in place", [](const fs::path& f) { fs::resize_file(f, 0); }},
        {"its table dropped", [](const fs::path& f) { runSql(f, "DROP TABLE prefs"); }},
        {"its table of another layout",
         [](const fs::path& f) { runSql(f, "DROP TABLE prefs; CREATE TABLE prefs (name TEXT, points INTEGER)"); }},
        {"replaced by a database of another layout",
         [](const fs::path& f) {
             // A sound database without the table the store needs: SQLite itself finds nothing
             // wrong with it, so the store has to notice the layout.
             runSql(f.string() + ".other", "CREATE TABLE scores (name TEXT, points INTEGER)");
             fs::rename(f.string() + ".other", f);
         }},
        {"overwritten in place by a database of another layout",
         [](const fs::path& f) {
             runSql(f.string() + ".other", "CREATE TABLE scores (name TEXT, points INTEGER)");
             // Writes over the start of the open file without cutting it, so whatever lies beyond
             // the new database's length stays as it was.
             std::FILE* out = std::fopen(f.c_str(), "r+b");
             const std::string bytes = fault::readFile(f.string() + ".other");
             std::fwrite(bytes.data(), 1, bytes.size(), out);
             std::fclose(out);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testutil::TempFolder folder;
        const fs::path file = folder / "prefs.sqlite";
        {
            PreferenceStore store(folder.str());
            ASSERT_TRUE(store.setInt("STORECOINS", 1234));
            ASSERT_TRUE(store.setString("myName", "Zed"));
            c.harm(file);
            // This write names one key, but the file has lost all of them. The store has to notice
            // the harm at once and write back everything it remembers.
            EXPECT_TRUE(store.setInt("PlayerLevel", 4)) << "written anew at once: " << store.lastError();
            EXPECT_TRUE(store.unsavedKeys().empty()) << store.lastError();
        }
        // A fresh store has no memory to fall back on, so the two older values must have come from
        // the rewritten file.
        PreferenceStore again(folder.str());
        EXPECT_EQ(again.getInt("STORECOINS", 0), 1234);
        EXPECT_EQ(again.getString("myName", ""), "Zed");
        EXPECT_EQ(again.getInt("PlayerLevel", 0), 4);
    }
}

// The log is folded into the file beside the game, and what that writes to the file is never
// taken for a change made by someone else; a change by someone else still is.
TEST(StoreFaults, ALongPlayIsFoldedIntoTheFileBesideTheGameAndOnlyChangesElsewhereCount) {
    testutil::TempFolder folder;
    const fs::path file = folder / "prefs.sqlite";
    const std::uint64_t seq = plat::log::nextSeq();
    PreferenceStore store(folder.str());
    // Two writes a round make 6000 commits. At one page of 4096 bytes each, an unfolded log would
    // pass 24 MB.
    constexpr int kWrites = 3000;
    for (int i = 0; i < kWrites; ++i) {
        ASSERT_TRUE(store.setString("blob", std::string(3000, static_cast<char>('a' + i % 26))));
        ASSERT_TRUE(store.setInt("STORECOINS", 25 * i));
        if (i % 100 == 99) ::usleep(20'000);  // a match writes now and then, not all at once
    }
    // Folding changes the main file many times here, and none of those changes may be taken for
    // someone else's.
    EXPECT_EQ(logLinesSince(seq, plat::log::Level::Warning, "changed while the game ran"), 0);
    // Unfolded, the log would hold every one of the writes' pages.
    const auto logBytes = fs::file_size(folder / "prefs.sqlite-wal");
    EXPECT_LT(logBytes, 4u * plat::WalCheckpointer::kPagesPerCheckpoint * 4096u) << logBytes;
    // A real change from outside, made after the folding. It shows that the store still looks,
    // since the count above would also be 0 if it had stopped.
    fs::resize_file(file, 0);
    EXPECT_TRUE(store.setInt("PlayerLevel", 4));
    EXPECT_EQ(logLinesSince(seq, plat::log::Level::Warning, "changed while the game ran"), 1);
    PreferenceStore again(folder.str());
    // The last round has i = 2999, so 74975 coins, restored from memory after the file was
    // emptied.
    EXPECT_EQ(again.getInt("STORECOINS", 0), 25 * (kWrites - 1));
    EXPECT_EQ(again.getInt("PlayerLevel", 0), 4);
    EXPECT_EQ(again.getString("blob", "").size(), 3000u);
}

TEST(StoreFaults, AFileRemovedWhileNothingIsWrittenIsWrittenAnewWithinASecond) {
    testutil::TempFolder folder;
    const fs::path file = folder / "prefs.sqlite";
    PreferenceStore store(folder.str());
    ASSERT_TRUE(store.setInt("STORECOINS", 1234));
    fs::remove(file);
    // No write prompts the store here, so the missing file has to be noticed by the ticks alone.
    tickFor(store, PreferenceStore::kRetryTicks);
    EXPECT_EQ(fault::storedInt(file.string(), "STORECOINS", -1), 1234);
}

// ---------------------------------------------------------------------------------------------
// One player action, one transaction

// The state of a purchase in the file: "before", "after", or what mix it holds.
std::string purchaseIn(const std::string& file) {
    const std::string rows = fault::storedRows(file);
    // Compares the whole file, so a stray row counts as a mix. A mix is returned as its rows,
    // which then show up in the failed expectation.
    if (rows == "STORECOINS=2000\n") return "before";
    if (rows == "STORECOINS=1500\nUnlockSpinnerPerDay=4_0_0\ns3=true\n") return "after";
    return rows;
}

TEST(StoreFaults, AnActionsWritesReachTheFileTogetherWhereverTheDiskFailsInTheCommit) {
    int refused = 0, saved = 0;
    for (int writes = 0; writes < 16; ++writes) {
        SCOPED_TRACE(writes);
        testutil::TempFolder folder;
        const std::string file = (folder / "prefs.sqlite").string();
        fault::FaultyDisk disk;
        PreferenceStore store(folder.str());
        ASSERT_TRUE(store.setInt("STORECOINS", 2000));
        // Set after the first save, so that the count is spent on the purchase and not on creating
        // the store.
        disk.failWritesAfter(writes, SQLITE_IOERR_WRITE);
        // What the three calls return is not looked at: inside a transaction the commit gives the
        // answer for all of them.
        store.begin();
        store.setInt("STORECOINS", 1500);
        store.setString("s3", "true");
        store.setString("UnlockSpinnerPerDay", "4_0_0");
        const bool onDisk = store.commit();
        const std::string state = purchaseIn(file);
        // Checks two things at once: the file holds a whole state, and it is the one commit()
        // reported. A commit that failed but left the purchase behind would fail here as well.
        EXPECT_EQ(state, onDisk ? "after" : "before");
        (onDisk ? saved : refused) += 1;
        // Kept whole in memory, and written whole once the disk takes writes again.
        EXPECT_EQ(store.getInt("STORECOINS", 0), 1500);
        disk.failWrites(0);
        EXPECT_TRUE(store.retryUnsaved());
        EXPECT_EQ(purchaseIn(file), "after");
    }
    // The range of fault points has to reach both sides. With no refusal the fault missed the
    // commit, and with no success 16 writes were too few to get past its end.
    EXPECT_GT(refused, 0);
    EXPECT_GT(saved, 0);
}

TEST(StoreFaults, ATransactionJoinsTheOneAroundItAndAnExceptionUndoesIt) {
    testutil::TempFolder folder;
    const std::string file = (folder / "prefs.sqlite").string();
    PreferenceStore store(folder.str());
    // Prefs works on the installed store, so it must be taken out again before `store` goes out of
    // scope, as the last line of the test does.
    plat::Prefs::install(&store);
    ASSERT_TRUE(plat::Prefs::setInt("STORECOINS", 2000));
    {
        // The transaction ends with its scope. The inner one ends first and must write nothing by
        // itself, since a failure after it would leave a spinner unlocked without the rest of the
        // purchase.
        plat::Prefs::Transaction purchase;
        plat::Prefs::setInt("STORECOINS", 1500);
        {
            plat::Prefs::Transaction unlock;
            plat::Prefs::setString("s3", "true");
        }
        EXPECT_EQ(purchaseIn(file), "before") << "an inner transaction waits for the outer one";
        plat::Prefs::setString("UnlockSpinnerPerDay", "4_0_0");
    }
    EXPECT_EQ(purchaseIn(file), "after");
    try {
        // The throw leaves the scope by an exception, and that has to undo both the write and the
        // delete instead of committing them.
        plat::Prefs::Transaction failing;
        plat::Prefs::setInt("STORECOINS", 1);
        plat::Prefs::deleteKey("s3");
        throw std::runtime_error("the action failed half-way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(plat::Prefs::getInt("STORECOINS", 0), 1500);
    EXPECT_EQ(plat::Prefs::getString("s3", ""), "true");
    // What was undone must not linger as unsaved either, or a later retry would write the
    // half-finished action to the file.
    EXPECT_TRUE(store.unsavedKeys().empty());
    EXPECT_EQ(purchaseIn(file), "after");
    plat::Prefs::install(nullptr);
}

// A child that buys spinner after spinner, each purchase one transaction, until it is killed;
// it says on `started` when the first is made.
[[noreturn]] void buySpinnersForever(const std::string& folder, int started) {
    PreferenceStore store(folder);
    for (bool first = true;; first = false) {
        // The count is read back from the store, so each new child goes on where the file left
        // off.
        const int next = store.getInt("bought", 0) + 1;
        store.begin();
        store.setInt("STORECOINS", store.getInt("STORECOINS", 0) - 10);
        store.setString("s" + std::to_string(next), "true");
        store.setInt("bought", next);
        store.commit();
        // Closing the pipe is the signal, given once the first commit has returned. The parent may
        // kill at any time after that and still expect at least one new purchase.
        if (first) ::close(started);
    }
}

TEST(StoreFaults, APurchaseKilledAtAnyMomentLeavesTheStateBeforeOrAfterIt) {
    testutil::TempFolder folder;
    { PreferenceStore(folder.str()).setInt("STORECOINS", 1'000'000); }
    // A fixed seed repeats the same delays in every run; where in a commit the kill falls still
    // depends on the machine.
    std::mt19937 random(26u);
    constexpr int kKills = 30;
    int purchases = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(started[0]);
            // Does not return, so the child cannot run on into the parent's checks.
            buySpinnersForever(folder.str(), started[1]);
        }
        ::close(started[1]);
        char c;
        // No byte is sent; the read ends when the child closes its end or dies. The parent has
        // closed its own copy of that end, without which it would wait here for ever.
        while (::read(started[0], &c, 1) > 0) {}
        ::close(started[0]);
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 40'000)(random));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // Opened after waitpid, when the child is gone and the system has dropped its locks.
        PreferenceStore store(folder.str());
        ASSERT_TRUE(store.isPersistent());
        const int bought = store.getInt("bought", 0);
        // Every child made a purchase before it could be killed, so the count has to grow in each
        // round; an equal count means an acknowledged commit was lost.
        EXPECT_GT(bought, purchases) << "the first purchase of the child is not in the file";
        purchases = bought;
        // Every purchase whole: its debit, its spinner and its count, and nothing of the next.
        EXPECT_EQ(store.getInt("STORECOINS", 0), 1'000'000 - 10 * bought);
        EXPECT_EQ(store.getString("s" + std::to_string(bought), ""), "true");
        // The spinner after the last counted one would be the trace of a purchase cut in half.
        EXPECT_FALSE(store.hasKey("s" + std::to_string(bought + 1)));
        // One row for each spinner, plus STORECOINS and bought: after 250 purchases, 252 rows and
        // 997500 coins.
        EXPECT_EQ(static_cast<int>(store.entries().size()), bought + 2);
    }
    // Printed because the number of purchases depends on the machine's speed, and it tells how
    // busy the children were when the kills came.
    std::printf("%d kills during %d purchases\n", kKills, purchases);
}

}  // namespace
