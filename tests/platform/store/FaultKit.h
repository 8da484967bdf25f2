// Tools for putting the game's files and store into the states a careful tester (or a bad day)
// puts them in: things that are not regular files in a file's place, a full or read-only file
// system, a store whose disk writes fail, a store another program has locked, and a child
// process to run anything that might block or must change the process (mounts, user ids).
//
//   std::string verdict = fault::inChild([&] {
//       if (std::string why = fault::mountTmpfs(dir, 256 * 1024); !why.empty()) return fault::skip(why);
//       ... return an empty string when every check holds, else what failed ...
//   });
//   if (fault::isSkip(verdict)) GTEST_SKIP() << verdict;
//   EXPECT_EQ(verdict, "");
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/Log.h"

struct sqlite3;

namespace fault {

/// How many log lines of `level` containing `fragment` came after the line numbered `seq`.
int logLinesSince(std::uint64_t seq, plat::log::Level level, const std::string& fragment);
/// Whether `folder` holds a file whose name begins with `prefix`.
bool anyNamed(const std::filesystem::path& folder, const std::string& prefix);
/// Whether `folder` holds a moved-aside copy of the file `name` ("<name>.broken-…").
bool movedAside(const std::filesystem::path& folder, const std::string& name);

/// Runs `body` in a forked child with an alarm of `seconds`; returns what `body` returned (empty
/// when every check held), or a sentence when the child blocked, crashed or died.
std::string inChild(const std::function<std::string()>& body, unsigned seconds = 30);
/// A verdict that means "this machine cannot run the case"; see isSkip().
std::string skip(const std::string& why);
bool isSkip(const std::string& verdict);

/// In a child only: gives the process a mount namespace of its own (a user namespace too when
/// not root) and mounts a tmpfs of `bytes` bytes on `dir`. Empty on success, else why not.
std::string mountTmpfs(const std::string& dir, std::size_t bytes);
/// In a child only, after mountTmpfs: makes the tmpfs on `dir` read-only or writable again.
std::string remountTmpfs(const std::string& dir, std::size_t bytes, bool readOnly);
/// True when this machine lets a child mount a private tmpfs (probed once, in a child).
bool canMountTmpfs();

/// Writes a file `path` until the file system refuses more; true when it did refuse.
bool fillUp(const std::string& path);

/// Makes a named pipe, a unix socket, a folder or a link at `path`.
bool makeFifo(const std::string& path);
bool makeSocket(const std::string& path);
bool makeFolder(const std::string& path);
bool makeLink(const std::string& target, const std::string& path);
/// Writes `bytes` to `path`, replacing it.
bool writeFile(const std::string& path, const std::string& bytes);
/// A sparse file of `bytes` bytes (takes no room on disk).
bool makeSparseFile(const std::string& path, long long bytes);
/// The whole file, or empty.
std::string readFile(const std::string& path);

/// While alive, every SQLite database opened without a named VFS goes through a VFS whose
/// writes can be made to fail with a chosen error, as a full disk or a failing device does.
class FaultyDisk {
public:
    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    /// Writes, truncations and syncs fail with `sqliteCode` (SQLITE_FULL, SQLITE_IOERR_WRITE,
    /// ...); 0 lets them through again.
    void failWrites(int sqliteCode);
    /// Lets `writes` more writes through, then fails as failWrites(sqliteCode): a fault point
    /// anywhere inside a commit.
    void failWritesAfter(int writes, int sqliteCode);
    /// The same with the error of a failing device (for tests that do not see SQLite's codes).
    void failWritesAfter(int writes);
};

/// What the store's file holds just before one action and just after it.
struct RowsAround {
    std::string before, after;
};
/// Cuts an action short at every write of its commit: `run(writes)` plays the action from a
/// fresh start on a disk that fails after `writes` writes. Empty when every cut left the file
/// as before the action or as after it (as with no fault), and some cut did fail; else what
/// went wrong.
std::string cutAtEveryWrite(const std::function<RowsAround(int writes)>& run, int writes = 12);

/// Holds a lock on an SQLite file through a connection of its own, as another program would:
/// "exclusive" keeps readers and writers out (with a write-ahead log only when no other
/// connection has the file open; otherwise writers), "immediate" only writers.
class StoreLock {
public:
    StoreLock(const std::string& path, bool exclusive);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    bool held() const { return held_; }
    void release();

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

/// The rows of the prefs table of an SQLite file, read directly ("key=value" per row, ordered by
/// key), or "<unreadable>".
std::string storedRows(const std::string& path);
/// The integer stored under `key` in the file, or `fallback`.
long long storedInt(const std::string& path, const std::string& key, long long fallback);

}  // namespace fault
