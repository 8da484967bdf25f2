#include "platform/store/PreferenceStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <climits>
#include <algorithm>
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
#include "platform/store/StoreSql.h"

namespace plat {

using storesql::bindText;
using storesql::bindValue;
using storesql::clampToInt;
using storesql::columnFloat;
using storesql::columnText;
using storesql::meansBrokenFile;
using storesql::meansBrokenWhileOpen;
using storesql::needsReopen;
using storesql::Statement;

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
    // The file is left with a rollback journal, so that it opens and reads also where no log
    // can be made beside it (a read-only file, folder or disk at the next start).
    checkpointer_.stop();
    if (db_ != nullptr && walMode_) sqlite3_exec(db_, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    closeDb();
}

void PreferenceStore::closeDb() {
    // The checkpointer's connection goes first: the store's must be the last one on the file,
    // the one that removes the log, and nothing may write the file once it is moved aside.
    checkpointer_.stop();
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
    if (db_ != nullptr && (!fileStillAtPath() || fileChangedElsewhere())) {
        // Removed, replaced, or written, emptied or damaged in place by something else: the
        // file is opened again (and set aside when it no longer reads whole) and made to hold
        // what the game holds.
        log::warning(fmt::format(
            "preference store {} was removed or changed while the game ran; writing every value anew", path_));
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
    noteFileState();
    adoptRows(std::move(rows));
    return true;
}

namespace {

// The size and the time of the last change of the file at `path`, or nothing.
std::optional<std::pair<std::int64_t, std::int64_t>> sizeAndTime(const std::string& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    const std::int64_t modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    return std::make_pair(static_cast<std::int64_t>(st.st_size), modified);
}

}  // namespace

void PreferenceStore::noteFileState() {
    // A checkpoint under way still writes the file: the state it leaves is taken once it ended.
    checkpointsSeen_ = checkpointer_.underWay() ? -1 : checkpointer_.ended();
    const auto state = sizeAndTime(path_);
    fileSize_ = state ? state->first : -1;
    fileModified_ = state ? state->second : 0;
}

bool PreferenceStore::fileChangedElsewhere() {
    // What a checkpoint writes is the store's own: while one runs nothing is judged, and after
    // one the file is compared with what it left.
    if (checkpointer_.underWay()) return false;
    const int ended = checkpointer_.ended();
    if (ended != checkpointsSeen_) {
        checkpointer_.stateAfterLast(fileSize_, fileModified_);
        checkpointsSeen_ = ended;
    }
    const auto state = sizeAndTime(path_);
    if (checkpointer_.underWay() || checkpointer_.ended() != ended) return false;  // one began meanwhile
    return state && (state->first != fileSize_ || state->second != fileModified_);
}

bool PreferenceStore::layoutIntact() {
    if (db_ == nullptr) return false;
    Statement schema(db_, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
    return schema.step() == SQLITE_ROW && columnText(schema.get(), 0) == kCreateTable;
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
    bool journalChosen = false;
    const OpenResult result = prepareSchema(why, journalChosen);
    if (result != OpenResult::Ok) closeDb();
    else if (!journalChosen) chooseJournal();
    return result;
}

PreferenceStore::OpenResult PreferenceStore::prepareSchema(std::string& why, bool& journalChosen) {
    auto failed = [&](int rc) {
        why = sqlite3_errmsg(db_);
        return meansBrokenFile(rc) ? OpenResult::Broken : OpenResult::Unavailable;
    };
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
    bool empty = true;
    int rc = SQLITE_ROW;
    {
        Statement schema(db_, "SELECT name, sql FROM sqlite_master");
        while ((rc = schema.step()) == SQLITE_ROW) {
            empty = false;
            if (columnText(schema.get(), 0) == "prefs" && columnText(schema.get(), 1) == kCreateTable)
                return OpenResult::Ok;
        }
    }
    if (rc != SQLITE_DONE) return failed(rc);
    if (!empty) {
        why = "the file holds a database of another layout";
        return OpenResult::Broken;
    }
    // A new file: the journal is chosen first, so that the table is made through the log and
    // its commit waits for no disk (through the rollback journal it would wait four times).
    chooseJournal();
    journalChosen = true;
    if (rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr); rc != SQLITE_OK) return failed(rc);
    return OpenResult::Ok;
}

void PreferenceStore::chooseJournal() {
    // The write-ahead log: a commit appends to the log without waiting for the disk, and is in
    // the file system when the call returns, so a killed process loses none; only a power cut
    // can take the last commits. A file that cannot be switched (a read-only one) keeps its
    // rollback journal, every commit then waiting for the disk.
#ifdef __EMSCRIPTEN__
    // In the browser the file lives in memory until the page copies it to its storage, so no
    // commit waits for a disk: the rollback journal keeps the store in one file and needs no
    // thread (the browser build has none) to fold a log.
    walMode_ = false;
    sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    return;
#endif
    Statement mode(db_, "PRAGMA journal_mode = WAL");
    walMode_ = mode.step() == SQLITE_ROW && columnText(mode.get(), 0) == "wal";
    sqlite3_exec(db_, walMode_ ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL", nullptr, nullptr,
                 nullptr);
    // The log is folded into the file on the checkpointer's thread, not in the game's commits.
    if (!walMode_) return;
    sqlite3_wal_hook(db_, &PreferenceStore::walGrew, this);
    checkpointer_.start(path_);
}

int PreferenceStore::walGrew(void* self, sqlite3* db, const char* /*name*/, int pages) {
    auto* store = static_cast<PreferenceStore*>(self);
    if (pages >= WalCheckpointer::kPagesPerCheckpoint) store->checkpointer_.due();
    // A log the checkpointer cannot keep small (its connection could not be opened) is folded
    // here, so it never grows without end.
    if (pages >= 20 * WalCheckpointer::kPagesPerCheckpoint)
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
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

void PreferenceStore::adoptRows(ValueMap rows) {
    if (loaded_) {
        // A file opened anew while the game runs: the copy in memory is what the game has seen
        // and been told, so the file is made to hold exactly that, in one transaction.
        unsaved_.clear();
        const std::uint64_t group = nextGroup_++;
        for (const auto& [key, value] : values_) unsaved_[key] = Pending{value, group};
        unsavedClearAll_ = true;
        return;
    }
    loaded_ = true;
    if (unsavedClearAll_) return;  // everything the file holds was removed before it could be read
    if (!unsaved_.empty()) mergeLate(rows);
    values_ = std::move(rows);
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

std::uint64_t PreferenceStore::groupNow() { return depth_ > 0 ? batchGroup_ : nextGroup_++; }

void PreferenceStore::markPending(std::string_view key, std::optional<Value> value) {
    const std::uint64_t group = groupNow();
    // A key still pending from an earlier change carries that change's group along: the new
    // value was made from the old one, so the two must reach the file together.
    if (auto it = unsaved_.find(key); it != unsaved_.end() && it->second.group != group) {
        const std::uint64_t joined = it->second.group;
        for (auto& [name, pending] : unsaved_)
            if (pending.group == joined) pending.group = group;
    }
    unsaved_[std::string(key)] = Pending{std::move(value), group};
}

// Writes the pending changes of `group` (all of them when empty) and, first, the removal of
// every key when one is pending; the SQLite result of the first step that failed.
int PreferenceStore::commitGroup(const std::optional<std::uint64_t>& group) {
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && unsavedClearAll_) rc = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
    for (auto it = unsaved_.begin(); rc == SQLITE_OK && it != unsaved_.end(); ++it) {
        if (group && it->second.group != *group) continue;
        const std::optional<Value>& value = it->second.value;
        Statement statement(db_, value ? "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
                                       : "DELETE FROM prefs WHERE key = ?1");
        rc = statement.ok() ? bindText(statement.get(), 1, it->first) : statement.rc();
        if (rc == SQLITE_OK && value) rc = sqlite3_bind_int(statement.get(), 2, static_cast<int>(value->index()));
        if (rc == SQLITE_OK && value) rc = bindValue(statement.get(), 3, *value);
        if (rc == SQLITE_OK) rc = statement.step() == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db_);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    for (auto it = unsaved_.begin(); it != unsaved_.end();)
        it = !group || it->second.group == *group ? unsaved_.erase(it) : std::next(it);
    unsavedClearAll_ = false;
    return SQLITE_OK;
}

bool PreferenceStore::commitPending(int busyWaitMs, Refusal& refusal) {
    sqlite3_busy_timeout(db_, busyWaitMs);
    const auto refused = [&](int rc, std::string_view key) {
        refusal = Refusal{std::string(key), sqlite3_errmsg(db_)};
        if (meansBrokenWhileOpen(rc) || ((rc & 0xff) == SQLITE_ERROR && !layoutIntact())) rebuildDue_ = true;
        if (needsReopen(rc)) reopenDue_ = true;
    };
    int rc = commitGroup(std::nullopt);
    if (rc == SQLITE_OK) {
        noteFileState();
        return true;
    }
    refused(rc, unsaved_.empty() ? std::string_view("*") : std::string_view(unsaved_.begin()->first));
    noteFileState();
    if (unsavedClearAll_ || rebuildDue_ || reopenDue_) return false;
    // One change too large for the disk must not hold back the others: each group is tried on
    // its own, without waiting again on a lock.
    sqlite3_busy_timeout(db_, 0);
    std::vector<std::uint64_t> groups;
    for (const auto& [key, pending] : unsaved_)
        if (std::find(groups.begin(), groups.end(), pending.group) == groups.end()) groups.push_back(pending.group);
    if (groups.size() < 2) return false;
    for (const std::uint64_t group : groups) {
        std::string key;
        for (const auto& [name, pending] : unsaved_)
            if (pending.group == group) key = name;
        if (rc = commitGroup(group); rc != SQLITE_OK) refused(rc, key);
    }
    noteFileState();
    return unsaved_.empty();
}

bool PreferenceStore::saveNow() {
    ticksSinceTry_ = 0;
    const int busy = busyWaitNow();
    const std::size_t waiting = unsaved_.size();
    Refusal refusal;
    // A file found broken by the first try is set aside and written anew from memory at once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!ensureOpen(busy)) {
            refusal = Refusal{unsaved_.empty() ? std::string("*") : unsaved_.begin()->first, lastError_};
            break;
        }
        if (commitPending(busy, refusal)) {
            noteSuccess();
            noteDataWritten(WriteUrgency::Acknowledged);  // the browser copies it to its storage
            return true;
        }
        if (!rebuildDue_ && !reopenDue_) break;
    }
    // Groups written on their own before the refusal are on disk too.
    if (unsaved_.size() < waiting) noteDataWritten(WriteUrgency::Acknowledged);
    noteFailure(refusal.key, refusal.why);
    return false;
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
    markPending(key, std::move(value));
    if (depth_ > 0) return true;  // written with the rest of the transaction
    saveNow();
    return !unsavedClearAll_ && unsaved_.find(key) == unsaved_.end();
}

bool PreferenceStore::remove(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    if (memoryOnly()) return true;
    markPending(key, std::nullopt);
    if (depth_ > 0) return true;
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
    if (depth_ > 0) return true;
    return saveNow();
}

bool PreferenceStore::retryUnsaved() {
    std::lock_guard lock(mutex_);
    if (memoryOnly()) return true;
    // Nothing pending, and the file written to is still the one at the path: nothing to do.
    if (unsaved_.empty() && !unsavedClearAll_ && (db_ == nullptr || (fileStillAtPath() && !fileChangedElsewhere())))
        return true;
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
            // Once a second: what failed is tried again, and a file removed, replaced or damaged
            // under the game is written anew, even when nothing is being written at the moment.
            if (failing_ || (db_ != nullptr && (!fileStillAtPath() || fileChangedElsewhere())))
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
