// The persistent key-value store behind the game's saved settings: whole numbers (32-bit),
// floats and strings under case-sensitive keys, kept in an SQLite file `prefs.sqlite`.
//
//   plat::PreferenceStore store(dataDir);          // or plat::PreferenceStore() in memory
//   store.setInt("PlayerLevel", 3);                // true: it is on disk
//   int level = store.getInt("PlayerLevel", 1);    // 3
//   float f = store.getFloat("PlayerLevel", 0.5f); // 0.5: written as a whole number
//
// Rules:
// - One row per key, holding the type it was last written with. Reading a key under another
//   type than that reads as absent, so the caller's default comes back.
// - Every write is its own transaction, and every change between begin() and the matching
//   commit() is one transaction too: the file holds all of it or none of it, whatever happens.
//   A write is in the file (SQLite's write-ahead log) before the call returns, so a process
//   killed at any moment loses no acknowledged write and leaves a store that opens; a power cut
//   may lose the last writes before the system put them on the disk, never more.
// - The store reads every row when it opens and answers reads from that copy, so a read never
//   fails, never waits and always sees the last value written in this run.
// - A write that the disk refuses (full, read-only, locked by another program, the file gone)
//   returns false and is not lost: the value stays in the copy, so the game stays consistent,
//   and it is written again with every later write and once a second of play from tick(), until the
//   store takes it. The first failure of a spell is logged and handed to the trouble listener
//   (the game shows a toast); the end of the spell is logged too.
// - A store that another program has locked is waited for briefly (2 s when opening, 0.5 s for
//   a write while writes go well, not at all while they are failing).
// - A file that cannot be opened or read (corrupt, not a database, a folder, a pipe, larger than
//   kMaxFileBytes, a foreign layout) is moved aside as `prefs.sqlite.broken-<unix time>` (plus
//   `-<n>` when that name is taken), an error is logged and a new empty store is used. A file
//   that cannot be opened for now (locked, a folder that cannot be written) is tried again; the
//   values written meanwhile are kept in memory, and when the file opens at last they are merged
//   into what it holds by the merge rule (setLateMergeRule): a counter's change is added to the
//   file's count, a best is the larger of the two, and any other value set meanwhile is set
//   again over the file's. A file that breaks while the game runs (damaged, emptied, its table
//   dropped or of another layout) is moved aside and rewritten from the copy.
// - Keys are bound as statement parameters, never pasted into SQL text.
// - Safe to call from several threads; the game uses it from the main thread. A transaction
//   takes in the writes of every thread until it ends, so it is opened on the thread that writes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/store/WalCheckpointer.h"

struct sqlite3;

namespace plat {

/// The type a key was last written with.
enum class PrefType { Int = 0, Float = 1, String = 2 };

/// "int", "float" or "string".
const char* prefTypeName(PrefType type);

/// One stored key with its type and value (for the automation console).
struct PrefEntry {
    std::string key;
    PrefType type = PrefType::Int;
    std::variant<int, float, std::string> value;

    /// The value as plain text: decimal for numbers, the string itself otherwise.
    std::string valueText() const;
};

class PreferenceStore {
public:
    /// The file name of the store inside its folder.
    static constexpr const char* kFileName = "prefs.sqlite";
    /// A store file larger than this is not opened but moved aside as broken.
    static constexpr std::int64_t kMaxFileBytes = 64 * 1024 * 1024;
    /// Longest string value (and key) the store takes; a longer one is refused.
    static constexpr std::size_t kMaxTextBytes = 1024 * 1024;
    /// How long opening waits for a store that another program has locked.
    static constexpr int kOpenBusyWaitMs = 2000;
    /// How long a write waits for a locked store while writes are going well.
    static constexpr int kWriteBusyWaitMs = 500;
    /// Frames between two tries of tick() to write values that are not saved yet (a second of
    /// play, counted in frames so that a session of the automation console is repeatable).
    static constexpr int kRetryTicks = 60;

    /// Seconds since 1970; names the file a broken store is moved to.
    using UnixClock = std::function<std::int64_t()>;
    /// Told, once for each spell of failing writes, why values cannot be saved.
    using TroubleListener = std::function<void(const std::string& why)>;

    /// An empty store in memory; nothing survives the object, and every write succeeds.
    PreferenceStore();
    /// Opens (or creates) `folder`/prefs.sqlite, creating the folder when missing. An empty
    /// `folder` gives an in-memory store. `clock` defaults to the system clock.
    explicit PreferenceStore(const std::string& folder, UnixClock clock = {});
    /// Tries once more to write what is not saved yet, and logs what could not be.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// The stored whole number, or `defaultValue` when absent or stored under another type.
    int getInt(std::string_view key, int defaultValue = 0) const;
    /// The stored float, or `defaultValue` when absent or stored under another type.
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// The stored string, or `defaultValue` when absent or stored under another type.
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;

    /// Stores `value` under `key` as a whole number, replacing any value of any type. True when
    /// it is on disk; false when it is kept in memory only for now (see lastError()).
    bool setInt(std::string_view key, int value);
    /// Stores `value` under `key` as a float; true when it is on disk.
    bool setFloat(std::string_view key, float value);
    /// Stores `value` under `key` as a string; true when it is on disk. A key or value longer
    /// than kMaxTextBytes is refused and changes nothing.
    bool setString(std::string_view key, std::string_view value);

    /// True when `key` holds a value of any type.
    bool hasKey(std::string_view key) const;
    /// Removes `key`; nothing happens when it is absent. True when the removal is on disk.
    bool deleteKey(std::string_view key);
    /// Removes every key. True when the removal is on disk.
    bool deleteAll();
    /// Every key with its type and value, ordered by key.
    std::vector<PrefEntry> entries() const;

    /// True while the store reads from and writes to its file (false in memory, and while its
    /// file could not be opened).
    bool isPersistent() const;
    /// The file path, or empty for an in-memory store.
    const std::string& filePath() const { return path_; }

    /// The keys whose latest value (or removal) is not on disk yet, ordered.
    std::vector<std::string> unsavedKeys() const;
    /// Why the last write failed, as a phrase ("database or disk is full"); empty once every
    /// value is saved.
    std::string lastError() const;
    /// Tries at once to write everything not saved yet; true when nothing is left unsaved.
    bool retryUnsaved();
    /// Called every frame: tells the trouble listener of a new spell of failing writes, and
    /// once every kRetryTicks calls tries to write what is not saved yet (and writes everything
    /// anew when the file was removed or replaced under the game).
    void tick();
    /// The listener of tick(); a spell that began before there was one is told at the next tick.
    void setTroubleListener(TroubleListener listener);

    /// Starts a transaction: the changes until the matching commit() reach the file together or
    /// not at all. Transactions nest; an inner one joins the outermost.
    void begin();
    /// Ends the innermost transaction; the outermost writes all its changes in one transaction.
    /// True when they are on disk (false: kept in memory and written later, all together).
    bool commit();
    /// Undoes in memory every change since the outermost begin(); the file never saw them.
    void rollback();

    /// How a value the game changed before the file could be read is merged into the file's.
    struct LateMerge {
        enum class Kind {
            SetAgain,  // the game's value is set over the file's
            Add,       // a count: what the game added to `base` is added to the file's value
            Larger,    // a best: the larger of the two
        };
        Kind kind = Kind::SetAgain;
        int base = 0;  // the count the game started from when the key was absent
    };
    /// The rule for each key; without one, every value the game set is set again.
    using LateMergeRule = std::function<LateMerge(std::string_view key)>;
    void setLateMergeRule(LateMergeRule rule);

private:
    using Value = std::variant<int, float, std::string>;
    enum class OpenResult { Ok, Broken, Unavailable };
    // A change not on disk yet; changes of one group reach the file together.
    struct Pending {
        std::optional<Value> value;  // empty: a removal
        std::uint64_t group = 0;
    };
    using PendingMap = std::map<std::string, Pending, std::less<>>;
    using ValueMap = std::map<std::string, Value, std::less<>>;
    // What a commit that failed says: the key it names and why.
    struct Refusal {
        std::string key;
        std::string why;
    };

    bool put(std::string_view key, Value value);
    bool remove(std::string_view key);
    // Notes the change of `key` as pending in the group of the change being made now.
    void markPending(std::string_view key, std::optional<Value> value);
    std::uint64_t groupNow();
    // Opens the file when it is not open (or no longer the file at the path); true when open.
    bool ensureOpen(int busyWaitMs);
    bool openAndLoad(int busyWaitMs, std::string& why);
    OpenResult checkPath(std::string& why);
    OpenResult openFile(int busyWaitMs, std::string& why);
    /// Checks the file and makes the table in a new one; `journalChosen` tells whether the
    /// journal was chosen on the way (before making the table).
    OpenResult prepareSchema(std::string& why, bool& journalChosen);
    void chooseJournal();
    static int walGrew(void* self, sqlite3* db, const char* name, int pages);
    bool loadRows(ValueMap& rows, std::string& why);
    void adoptRows(ValueMap rows);
    void mergeLate(ValueMap& rows);
    bool moveBrokenFileAside(std::string& movedTo) const;
    bool fileStillAtPath() const;
    // True when the file at the path changed since this store last wrote it (another program
    // wrote, truncated or damaged it in place).
    bool fileChangedElsewhere();
    void noteFileState();
    bool layoutIntact();
    void closeDb();
    // The one way changes reach the file: every pending change in one transaction, or, when
    // that fails, each group in its own; true when none is left.
    bool commitPending(int busyWaitMs, Refusal& refusal);
    int commitGroup(const std::optional<std::uint64_t>& group);
    bool saveNow();
    void noteFailure(std::string_view key, const std::string& why);
    void noteSuccess();
    int busyWaitNow() const;

    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::string path_;  // empty for a store kept in memory only
    bool memoryOnly() const { return path_.empty(); }
    bool loaded_ = false;      // the file's rows have been read once
    bool rebuildDue_ = false;  // the open file broke: move it aside, write the copy anew
    bool reopenDue_ = false;   // the connection refuses writes until it is opened again
    bool walMode_ = false;     // the file keeps a write-ahead log
    WalCheckpointer checkpointer_;   // folds the log into the file beside the game
    int checkpointsSeen_ = 0;        // the checkpointer's count when the file state was noted
    std::uint64_t fileDevice_ = 0, fileInode_ = 0;
    std::int64_t fileSize_ = -1, fileModified_ = 0;  // as this store last left the file
    UnixClock clock_;

    ValueMap values_;        // what the game sees
    PendingMap unsaved_;     // what the file does not hold yet
    bool unsavedClearAll_ = false;  // a removal of every key, to be written before the rest
    std::uint64_t nextGroup_ = 1;
    LateMergeRule lateMerge_;

    // The transaction under way: its depth, its group, and what to put back on a rollback.
    int depth_ = 0;
    std::uint64_t batchGroup_ = 0;
    ValueMap rollbackValues_;
    PendingMap rollbackUnsaved_;
    bool rollbackClearAll_ = false;

    bool failing_ = false;    // a spell of failing writes is on
    bool noticeDue_ = false;  // the listener has not heard of this spell yet
    std::string lastError_;
    TroubleListener listener_;
    int ticksSinceTry_ = 0;
};

}  // namespace plat
