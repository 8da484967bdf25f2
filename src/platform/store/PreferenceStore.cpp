#include "platform/store/PreferenceStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/PersistentStorage.h"
#include "platform/store/DataFile.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// The one table of the store. Opening compares a file's table with this text, so a database of
// some other layout is never mistaken for ours.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

// Files SQLite keeps beside the store.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

// Whether a file starts with the header every SQLite database starts with.
bool beginsAsDatabase(const std::string& path) {
    static constexpr char kHeader[] = "SQLite format 3";  // and its terminating zero: 16 bytes
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return true;  // unreadable: SQLite says what is wrong
    char head[sizeof kHeader] = {};
    const std::size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return n == sizeof head && std::memcmp(head, kHeader, sizeof head) == 0;
}

// A prepared statement, finalized when it goes out of scope.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (db != nullptr) rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
    int rc() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }
    int step() { return ok() ? sqlite3_step(stmt_) : rc_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_MISUSE;
};

// Binds text by length (embedded quotes, NULs and SQL words stay plain data).
int bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) return SQLITE_TOOBIG;
    return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    const int bytes = sqlite3_column_bytes(stmt, column);
    if (text == nullptr || bytes <= 0) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

int clampToInt(sqlite3_int64 value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// Floats are stored as SQL reals; the database keeps NaN as NULL, so NULL reads back as NaN.
float columnFloat(sqlite3_stmt* stmt, int column) {
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    const double d = sqlite3_column_double(stmt, column);
    // A real beyond the float range reads as the infinity of its sign, never as a wrapped value.
    if (d > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (d < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

// Failures at opening that mean the file itself is unusable, as opposed to busy, full or out of
// memory.
bool meansBrokenFile(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_FORMAT:
        case SQLITE_SCHEMA: return true;
        default: return false;
    }
}

// Failures of a write to an open store that mean its file broke while the game ran.
bool meansBrokenWhileOpen(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Failures that the connection keeps until it is opened again: one opened on a file it could
// only read stays read-only after the file or the disk can be written again.
bool needsReopen(int rc) { return (rc & 0xff) == SQLITE_READONLY; }

int bindValue(sqlite3_stmt* s, int index, const std::variant<int, float, std::string>& v) {
    if (const int* i = std::get_if<int>(&v)) return sqlite3_bind_int(s, index, *i);
    if (const float* f = std::get_if<float>(&v)) return sqlite3_bind_double(s, index, *f);
    return bindText(s, index, std::get<std::string>(v));
}

}  // namespace

const char* prefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int: return "int";
        case PrefType::Float: return "float";
        case PrefType::String: return "string";
    }
    return "int";
}

std::string PrefEntry::valueText() const {
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) return fmt::format("{}", *f);
    return std::get<std::string>(value);
}

// --- opening ---------------------------------------------------------------------------------

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(const std::string& folder, UnixClock clock)
    : clock_(clock ? std::move(clock) : UnixClock(datafile::unixTimeNow)) {
    if (folder.empty()) return;  // kept in memory only
    path_ = (fs::path(folder) / kFileName).string();
    std::lock_guard lock(mutex_);
    if (!ensureOpen(kOpenBusyWaitMs)) noteFailure({}, lastError_);
}

PreferenceStore::~PreferenceStore() {
    if (!memoryOnly() && !retryUnsaved()) {
        std::lock_guard lock(mutex_);
        std::string keys;
        for (const auto& [key, value] : unsaved_) keys += (keys.empty() ? "'" : ", '") + key + "'";
        if (unsavedClearAll_) keys += keys.empty() ? "the removal of every key" : " and the removal of every key";
        log::error(fmt::format("preference store {}: could not save {} before closing ({})", path_, keys, lastError_));
    }
    closeDb();
}

void PreferenceStore::closeDb() {
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool PreferenceStore::fileStillAtPath() const {
    struct stat st{};
    return ::stat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           static_cast<std::uint64_t>(st.st_dev) == fileDevice_ && static_cast<std::uint64_t>(st.st_ino) == fileInode_;
}

bool PreferenceStore::ensureOpen(int busyWaitMs) {
    if (db_ != nullptr && rebuildDue_) {
        closeDb();
        std::string movedTo;
        if (moveBrokenFileAside(movedTo))
            log::error(
                fmt::format("preference store {} broke while the game ran; moved it to {} and writing every value anew",
                            path_, movedTo));
    }
    rebuildDue_ = false;
    if (db_ != nullptr && reopenDue_) closeDb();
    reopenDue_ = false;
    if (db_ != nullptr && !fileStillAtPath()) {
        log::warning(fmt::format(
            "preference store {} was removed or replaced while the game ran; writing every value anew", path_));
        closeDb();
    }
    if (db_ != nullptr) return true;
    std::string why;
    if (openAndLoad(busyWaitMs, why)) return true;
    lastError_ = why;
    return false;
}

bool PreferenceStore::openAndLoad(int busyWaitMs, std::string& why) {
    closeDb();
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    OpenResult result = checkPath(why);
    if (result == OpenResult::Ok) result = openFile(busyWaitMs, why);
    if (result == OpenResult::Broken) {
        closeDb();
        std::string movedTo;
        if (moveBrokenFileAside(movedTo)) {
            log::error(
                fmt::format("preference store {} could not be read ({}); moved it to {} and started an empty store",
                            path_, why, movedTo));
            result = openFile(busyWaitMs, why);
        } else {
            why = fmt::format("{}; it could not be moved aside", why);
            result = OpenResult::Unavailable;
        }
    }
    std::map<std::string, Value, std::less<>> rows;
    if (result != OpenResult::Ok || !loadRows(rows, why)) {
        closeDb();
        return false;
    }
    struct stat st{};
    if (::stat(path_.c_str(), &st) != 0) {
        why = "the file vanished as it was opened";
        closeDb();
        return false;
    }
    fileDevice_ = static_cast<std::uint64_t>(st.st_dev);
    fileInode_ = static_cast<std::uint64_t>(st.st_ino);
    adoptRows(std::move(rows));
    return true;
}

PreferenceStore::OpenResult PreferenceStore::checkPath(std::string& why) {
    const datafile::Kind kind = datafile::kindOf(path_);
    if (kind == datafile::Kind::Other) {
        why = "it is not a regular file";
        return OpenResult::Broken;
    }
    if (kind == datafile::Kind::Regular) {
        std::error_code ec;
        const auto size = fs::file_size(path_, ec);
        if (!ec && size > static_cast<std::uintmax_t>(kMaxFileBytes)) {
            why = fmt::format("it holds {} bytes, more than the {} a store may have", size, kMaxFileBytes);
            return OpenResult::Broken;
        }
        // A file that does not even begin as a database is known to be broken before SQLite
        // opens it, which would first consume a journal beside it; so the journal still goes
        // aside with it.
        if (!ec && size > 0 && !beginsAsDatabase(path_)) {
            why = "file is not a database";
            return OpenResult::Broken;
        }
    }
    // SQLite would open a journal it finds beside the store; a folder or a pipe there would
    // stop every write, or hang the open.
    for (const char* suffix : kCompanionSuffixes) {
        const std::string companion = path_ + suffix;
        if (datafile::kindOf(companion) != datafile::Kind::Other) continue;
        std::string moveWhy;
        const std::string moved = datafile::moveAside(companion, clock_(), moveWhy);
        if (moved.empty()) {
            why = moveWhy;
            return OpenResult::Unavailable;
        }
        log::warning(fmt::format("preference store: {} was not a regular file; moved it to {}", companion, moved));
    }
    return OpenResult::Ok;
}

PreferenceStore::OpenResult PreferenceStore::openFile(int busyWaitMs, std::string& why) {
    closeDb();
    const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        closeDb();
        return meansBrokenFile(rc) ? OpenResult::Broken : OpenResult::Unavailable;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyWaitMs);
    const OpenResult result = prepareSchema(why);
    if (result != OpenResult::Ok) closeDb();
    return result;
}

PreferenceStore::OpenResult PreferenceStore::prepareSchema(std::string& why) {
    auto failed = [&](int rc) {
        why = sqlite3_errmsg(db_);
        return meansBrokenFile(rc) ? OpenResult::Broken : OpenResult::Unavailable;
    };
    // Synchronous FULL with the rollback journal: a commit is on disk when the call returns.
    if (int rc = sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        return failed(rc);
    }
    {
        Statement check(db_, "PRAGMA quick_check");
        const int rc = check.step();
        if (rc != SQLITE_ROW) return failed(rc);
        const std::string verdict = columnText(check.get(), 0);
        if (verdict != "ok") {
            why = fmt::format("integrity check: {}", verdict);
            return OpenResult::Broken;
        }
    }
    Statement schema(db_, "SELECT name, sql FROM sqlite_master");
    bool empty = true;
    int rc = SQLITE_ROW;
    while ((rc = schema.step()) == SQLITE_ROW) {
        empty = false;
        if (columnText(schema.get(), 0) == "prefs" && columnText(schema.get(), 1) == kCreateTable)
            return OpenResult::Ok;
    }
    if (rc != SQLITE_DONE) return failed(rc);
    if (!empty) {
        why = "the file holds a database of another layout";
        return OpenResult::Broken;
    }
    if (rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr); rc != SQLITE_OK) return failed(rc);
    return OpenResult::Ok;
}

bool PreferenceStore::loadRows(std::map<std::string, Value, std::less<>>& rows, std::string& why) {
    Statement select(db_, "SELECT key, type, value FROM prefs");
    int rc = SQLITE_ROW;
    while ((rc = select.step()) == SQLITE_ROW) {
        std::string key = columnText(select.get(), 0);
        switch (sqlite3_column_int(select.get(), 1)) {
            case static_cast<int>(PrefType::Int): rows[key] = clampToInt(sqlite3_column_int64(select.get(), 2)); break;
            case static_cast<int>(PrefType::Float): rows[key] = columnFloat(select.get(), 2); break;
            case static_cast<int>(PrefType::String): rows[key] = columnText(select.get(), 2); break;
            default: break;  // a row of no known type reads as absent everywhere
        }
    }
    if (rc == SQLITE_DONE) return true;
    why = sqlite3_errmsg(db_);
    return false;
}

void PreferenceStore::adoptRows(std::map<std::string, Value, std::less<>> rows) {
    if (loaded_) {
        // A file opened anew while the game runs: the copy in memory is what the game has seen
        // and been told, so the file is made to hold exactly that.
        unsaved_.clear();
        for (const auto& [key, value] : values_) unsaved_[key] = value;
        unsavedClearAll_ = true;
        return;
    }
    loaded_ = true;
    if (unsavedClearAll_) return;  // everything the file holds was removed before it could be read
    // Values changed before the file could be read were changed without knowing the saved ones;
    // where the file holds a key, its value wins.
    int replaced = 0;
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        if (rows.find(it->first) != rows.end()) {
            ++replaced;
            it = unsaved_.erase(it);
            continue;
        }
        if (it->second) rows[it->first] = *it->second;
        ++it;
    }
    values_ = std::move(rows);
    if (replaced > 0)
        log::warning(
            fmt::format("preference store {} could be read at last; {} values changed before that were "
                        "replaced by the saved ones",
                        path_, replaced));
}

bool PreferenceStore::moveBrokenFileAside(std::string& movedTo) const {
    std::string why;
    const std::string target = datafile::moveAside(path_, clock_(), why);
    if (target.empty()) return false;
    // A journal left by the broken file belongs to it; a new store must never replay it.
    for (const char* suffix : kCompanionSuffixes) {
        const std::string companion = path_ + suffix;
        if (datafile::kindOf(companion) == datafile::Kind::None) continue;
        std::error_code ec;
        fs::rename(companion, target + suffix, ec);
        if (ec) fs::remove(companion, ec);
    }
    movedTo = target;
    return true;
}

// --- writing ---------------------------------------------------------------------------------

int PreferenceStore::busyWaitNow() const { return failing_ ? 0 : kWriteBusyWaitMs; }

bool PreferenceStore::writeUnsaved(int busyWaitMs) {
    sqlite3_busy_timeout(db_, busyWaitMs);
    if (unsavedClearAll_) {
        // The removal of every key and what was written after it go in one transaction, so the
        // file never holds only part of it.
        int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
        for (auto it = unsaved_.begin(); rc == SQLITE_OK && it != unsaved_.end(); ++it) {
            if (!it->second) continue;
            Statement insert(db_, "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
            rc = insert.ok() ? bindText(insert.get(), 1, it->first) : insert.rc();
            if (rc == SQLITE_OK) rc = sqlite3_bind_int(insert.get(), 2, static_cast<int>(it->second->index()));
            if (rc == SQLITE_OK) rc = bindValue(insert.get(), 3, *it->second);
            if (rc == SQLITE_OK) rc = insert.step() == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
        }
        if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            const std::string why = sqlite3_errmsg(db_);
            if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            if (meansBrokenWhileOpen(rc)) rebuildDue_ = true;
            if (needsReopen(rc)) reopenDue_ = true;
            noteFailure(unsaved_.empty() ? std::string_view("*") : std::string_view(unsaved_.begin()->first), why);
            return false;
        }
        unsaved_.clear();
        unsavedClearAll_ = false;
        return true;
    }
    bool all = true;
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        Statement statement(db_, it->second ? "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
                                            : "DELETE FROM prefs WHERE key = ?1");
        int rc = statement.ok() ? bindText(statement.get(), 1, it->first) : statement.rc();
        if (rc == SQLITE_OK && it->second)
            rc = sqlite3_bind_int(statement.get(), 2, static_cast<int>(it->second->index()));
        if (rc == SQLITE_OK && it->second) rc = bindValue(statement.get(), 3, *it->second);
        if (rc == SQLITE_OK) rc = statement.step();
        if (rc == SQLITE_DONE) {
            it = unsaved_.erase(it);
            continue;
        }
        all = false;
        if (meansBrokenWhileOpen(rc)) rebuildDue_ = true;
        if (needsReopen(rc)) reopenDue_ = true;
        noteFailure(it->first, sqlite3_errmsg(db_));
        // The others are tried too (one value too large for the disk must not hold back the
        // rest), but without waiting again on a lock.
        sqlite3_busy_timeout(db_, 0);
        ++it;
    }
    return all;
}

bool PreferenceStore::saveNow() {
    ticksSinceTry_ = 0;
    const int busy = busyWaitNow();
    if (!ensureOpen(busy)) {
        noteFailure(unsaved_.empty() ? std::string_view("*") : std::string_view(unsaved_.begin()->first), lastError_);
        return false;
    }
    const bool all = writeUnsaved(busy);
    if (all) noteSuccess();
    if (all) noteDataWritten(WriteUrgency::Acknowledged);  // the browser copies it to its storage
    return all;
}

void PreferenceStore::noteFailure(std::string_view key, const std::string& why) {
    lastError_ = why;
    if (failing_) return;
    failing_ = true;
    noticeDue_ = true;
    if (key.empty()) {
        log::error(
            fmt::format("preference store {} is not available ({}); settings are kept in memory until it can be "
                        "written",
                        path_, why));
    } else {
        log::error(
            fmt::format("preference store {}: the value of '{}' could not be saved ({}); it is kept for this run "
                        "and saved as soon as the store takes writes again",
                        path_, key, why));
    }
}

void PreferenceStore::noteSuccess() {
    if (!unsaved_.empty() || unsavedClearAll_ || !failing_) return;
    failing_ = false;
    noticeDue_ = false;
    lastError_.clear();
    log::info(fmt::format("preference store {}: every value is saved again", path_));
}

bool PreferenceStore::put(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    if (key.size() > kMaxTextBytes ||
        (std::holds_alternative<std::string>(value) && std::get<std::string>(value).size() > kMaxTextBytes)) {
        lastError_ = fmt::format("keys and values are limited to {} bytes", kMaxTextBytes);
        return false;
    }
    auto it = values_.find(key);
    if (it == values_.end())
        it = values_.emplace(std::string(key), value).first;
    else
        it->second = value;
    if (memoryOnly()) return true;
    unsaved_[std::string(key)] = std::move(value);
    saveNow();
    return !unsavedClearAll_ && unsaved_.find(key) == unsaved_.end();
}

bool PreferenceStore::remove(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    if (memoryOnly()) return true;
    unsaved_[std::string(key)] = std::nullopt;
    saveNow();
    return !unsavedClearAll_ && unsaved_.find(key) == unsaved_.end();
}

bool PreferenceStore::setInt(std::string_view key, int value) { return put(key, value); }

bool PreferenceStore::setFloat(std::string_view key, float value) { return put(key, value); }

bool PreferenceStore::setString(std::string_view key, std::string_view value) { return put(key, std::string(value)); }

bool PreferenceStore::deleteKey(std::string_view key) { return remove(key); }

bool PreferenceStore::deleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
    if (memoryOnly()) return true;
    unsaved_.clear();
    unsavedClearAll_ = true;
    return saveNow();
}

bool PreferenceStore::retryUnsaved() {
    std::lock_guard lock(mutex_);
    if (memoryOnly()) return true;
    // Nothing pending, and the file written to is still the one at the path: nothing to do.
    if (unsaved_.empty() && !unsavedClearAll_ && (db_ == nullptr || fileStillAtPath())) return true;
    saveNow();
    return unsaved_.empty() && !unsavedClearAll_;
}

void PreferenceStore::tick() {
    TroubleListener tell;
    std::string why;
    {
        std::lock_guard lock(mutex_);
        if (memoryOnly()) return;
        if (++ticksSinceTry_ >= kRetryTicks) {
            // Once a second: what failed is tried again, and a file removed or replaced under
            // the game is written anew, even when nothing is being written at the moment.
            if (failing_ || (db_ != nullptr && !fileStillAtPath()))
                saveNow();
            else
                ticksSinceTry_ = 0;
        }
        if (noticeDue_ && listener_) {
            noticeDue_ = false;
            tell = listener_;
            why = lastError_;
        }
    }
    if (tell) tell(why);
}

void PreferenceStore::setTroubleListener(TroubleListener listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

// --- reading ---------------------------------------------------------------------------------

int PreferenceStore::getInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    const int* value = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

float PreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    const float* value = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    const std::string* value = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : std::string(defaultValue);
}

bool PreferenceStore::hasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

std::vector<PrefEntry> PreferenceStore::entries() const {
    std::lock_guard lock(mutex_);
    std::vector<PrefEntry> result;
    result.reserve(values_.size());
    for (const auto& [key, value] : values_)
        result.push_back(PrefEntry{key, static_cast<PrefType>(value.index()), value});
    return result;
}

bool PreferenceStore::isPersistent() const {
    std::lock_guard lock(mutex_);
    return !memoryOnly() && loaded_ && db_ != nullptr;
}

std::vector<std::string> PreferenceStore::unsavedKeys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    for (const auto& [key, value] : unsaved_) keys.push_back(key);
    return keys;
}

std::string PreferenceStore::lastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

}  // namespace plat
