// The persistent key-value store behind the game's saved settings: whole numbers (32-bit),
// floats and strings under case-sensitive keys, kept in an SQLite file `prefs.sqlite`.
//
//   plat::PreferenceStore store(dataDir);          // or plat::PreferenceStore() in memory
//   store.setInt("PlayerLevel", 3);
//   int level = store.getInt("PlayerLevel", 1);    // 3
//   float f = store.getFloat("PlayerLevel", 0.5f); // 0.5: written as a whole number
//
// Rules:
// - One row per key, holding the type it was last written with. Reading a key under another
//   type than that reads as absent, so the caller's default comes back.
// - Every write is its own transaction and reaches the disk before the call returns; a process
//   killed at any moment loses no completed write and leaves a store that opens.
// - A file that cannot be opened or read (corrupt, not a database, unreadable, foreign layout)
//   is moved aside as `prefs.sqlite.broken-<unix time>` (plus `-<n>` when that name is taken),
//   an error is logged and a new empty store is used. When even that fails the store lives in
//   memory for the rest of the run. Failing reads return the default, failing writes are
//   logged; nothing here throws or crashes.
// - Keys are bound as statement parameters, never pasted into SQL text.
// - Safe to call from several threads; the game uses it from the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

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
    /// Seconds since 1970; names the file a broken store is moved to.
    using UnixClock = std::function<std::int64_t()>;

    /// An empty store in memory; nothing survives the object.
    PreferenceStore();
    /// Opens (or creates) `folder`/prefs.sqlite, creating the folder when missing. An empty
    /// `folder` gives an in-memory store. `clock` defaults to the system clock.
    explicit PreferenceStore(const std::string& folder, UnixClock clock = {});
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// The stored whole number, or `defaultValue` when absent or stored under another type.
    int getInt(std::string_view key, int defaultValue = 0) const;
    /// The stored float, or `defaultValue` when absent or stored under another type.
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// The stored string, or `defaultValue` when absent or stored under another type.
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;

    /// Stores `value` under `key` as a whole number, replacing any value of any type.
    void setInt(std::string_view key, int value);
    /// Stores `value` under `key` as a float, replacing any value of any type.
    void setFloat(std::string_view key, float value);
    /// Stores `value` under `key` as a string, replacing any value of any type.
    void setString(std::string_view key, std::string_view value);

    /// True when `key` holds a value of any type.
    bool hasKey(std::string_view key) const;
    /// Removes `key`; nothing happens when it is absent.
    void deleteKey(std::string_view key);
    /// Removes every key.
    void deleteAll();
    /// Every stored key with its type and value, ordered by key.
    std::vector<PrefEntry> entries() const;

    /// True when the store is backed by a file (false in memory, also after a failed open).
    bool isPersistent() const { return persistent_; }
    /// The file path, or empty for an in-memory store.
    const std::string& filePath() const { return path_; }

private:
    enum class OpenResult { Ok, Broken, Unavailable };

    void openFromFolder(const std::string& folder);
    void openInMemory();
    OpenResult openFile(std::string& why);
    OpenResult prepareSchema(std::string& why);
    bool moveBrokenFileAside(std::string& movedTo) const;
    void closeDb();
    // Runs `onRow` on the row of `key` when it was written as `type`; false on a failed read.
    bool readValue(std::string_view key, PrefType type, const std::function<void(sqlite3_stmt*)>& onRow) const;
    // Replaces the row of `key`; `bindValue` binds the value as parameter 3.
    void writeRow(std::string_view key, PrefType type, const std::function<int(sqlite3_stmt*)>& bindValue);
    // Runs a statement whose only parameter (if any) is the key.
    void runKeyStatement(const char* sql, std::string_view key, std::string_view what);
    void logFailure(std::string_view what, std::string_view key) const;

    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::string path_;
    bool persistent_ = false;
    UnixClock clock_;
};

}  // namespace plat
