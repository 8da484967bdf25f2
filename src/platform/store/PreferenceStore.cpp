#include "platform/store/PreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/Log.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// The one table of the store. Opening compares a file's table with this text, so a database of
// some other layout is never mistaken for ours.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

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
    return static_cast<float>(sqlite3_column_double(stmt, column));
}

// Failures that mean the file itself is unusable, as opposed to busy, full or out of memory.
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

std::int64_t systemUnixTime() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

bool pathExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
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

PreferenceStore::PreferenceStore() { openInMemory(); }

PreferenceStore::PreferenceStore(const std::string& folder, UnixClock clock)
    : clock_(clock ? std::move(clock) : UnixClock(systemUnixTime)) {
    if (folder.empty()) {
        openInMemory();
    } else {
        openFromFolder(folder);
    }
}

PreferenceStore::~PreferenceStore() { closeDb(); }

void PreferenceStore::closeDb() {
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PreferenceStore::openInMemory() {
    closeDb();
    path_.clear();
    persistent_ = false;
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        log::error("preference store: could not create an in-memory store; settings will not be kept");
        closeDb();
    }
}

void PreferenceStore::openFromFolder(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    path_ = (fs::path(folder) / kFileName).string();
    std::string why = ec ? ec.message() : std::string();
    OpenResult result = ec ? OpenResult::Unavailable : openFile(why);
    if (result == OpenResult::Broken) {
        closeDb();
        std::string movedTo;
        if (moveBrokenFileAside(movedTo)) {
            log::error(fmt::format("preference store {} could not be read ({}); moved it to {} and started an empty store",
                                   path_, why, movedTo));
            result = openFile(why);
        } else {
            why = fmt::format("{}; it could not be moved aside", why);
        }
    }
    if (result == OpenResult::Ok) {
        persistent_ = true;
        return;
    }
    log::error(fmt::format("preference store {} is not available ({}); settings are kept in memory for this run",
                           path_, why));
    openInMemory();
}

PreferenceStore::OpenResult PreferenceStore::openFile(std::string& why) {
    closeDb();
    const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        closeDb();
        return meansBrokenFile(rc) ? OpenResult::Broken : OpenResult::Unavailable;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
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
        if (columnText(schema.get(), 0) == "prefs" && columnText(schema.get(), 1) == kCreateTable) return OpenResult::Ok;
    }
    if (rc != SQLITE_DONE) return failed(rc);
    if (!empty) {
        why = "the file holds a database of another layout";
        return OpenResult::Broken;
    }
    if (rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr); rc != SQLITE_OK) return failed(rc);
    return OpenResult::Ok;
}

bool PreferenceStore::moveBrokenFileAside(std::string& movedTo) const {
    if (!pathExists(path_)) return false;
    const std::string base = fmt::format("{}.broken-{}", path_, clock_());
    std::string target = base;
    for (int n = 1; pathExists(target); ++n) target = fmt::format("{}-{}", base, n);
    std::error_code ec;
    fs::rename(path_, target, ec);
    if (ec) return false;
    // A journal left by the broken file belongs to it; a new store must never replay it.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const std::string companion = path_ + suffix;
        if (!pathExists(companion)) continue;
        fs::rename(companion, target + suffix, ec);
        if (ec) fs::remove(companion, ec);
    }
    movedTo = target;
    return true;
}

void PreferenceStore::logFailure(std::string_view what, std::string_view key) const {
    log::error(fmt::format("preference store: {} of key '{}' failed: {}", what, key,
                           db_ != nullptr ? sqlite3_errmsg(db_) : "no database"));
}

bool PreferenceStore::readValue(std::string_view key, PrefType type,
                                const std::function<void(sqlite3_stmt*)>& onRow) const {
    Statement select(db_, "SELECT type, value FROM prefs WHERE key = ?1");
    int rc = select.ok() ? bindText(select.get(), 1, key) : select.rc();
    if (rc == SQLITE_OK) rc = select.step();
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_int(select.get(), 0) == static_cast<int>(type)) onRow(select.get());
        return true;
    }
    if (rc == SQLITE_DONE) return true;
    logFailure("reading", key);
    return false;
}

void PreferenceStore::writeRow(std::string_view key, PrefType type,
                               const std::function<int(sqlite3_stmt*)>& bindValue) {
    Statement insert(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
    int rc = insert.ok() ? bindText(insert.get(), 1, key) : insert.rc();
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(insert.get(), 2, static_cast<int>(type));
    if (rc == SQLITE_OK) rc = bindValue(insert.get());
    if (rc == SQLITE_OK) rc = insert.step();
    if (rc != SQLITE_DONE) logFailure("writing", key);
}

void PreferenceStore::runKeyStatement(const char* sql, std::string_view key, std::string_view what) {
    Statement statement(db_, sql);
    int rc = statement.ok() ? SQLITE_OK : statement.rc();
    if (rc == SQLITE_OK && sqlite3_bind_parameter_count(statement.get()) > 0) rc = bindText(statement.get(), 1, key);
    if (rc == SQLITE_OK) rc = statement.step();
    if (rc != SQLITE_DONE) logFailure(what, key);
}

int PreferenceStore::getInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    int result = defaultValue;
    readValue(key, PrefType::Int, [&](sqlite3_stmt* s) { result = clampToInt(sqlite3_column_int64(s, 1)); });
    return result;
}

float PreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    float result = defaultValue;
    readValue(key, PrefType::Float, [&](sqlite3_stmt* s) { result = columnFloat(s, 1); });
    return result;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    std::string result(defaultValue);
    readValue(key, PrefType::String, [&](sqlite3_stmt* s) { result = columnText(s, 1); });
    return result;
}

void PreferenceStore::setInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    writeRow(key, PrefType::Int, [value](sqlite3_stmt* s) { return sqlite3_bind_int(s, 3, value); });
}

void PreferenceStore::setFloat(std::string_view key, float value) {
    std::lock_guard lock(mutex_);
    writeRow(key, PrefType::Float, [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 3, value); });
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    writeRow(key, PrefType::String, [value](sqlite3_stmt* s) { return bindText(s, 3, value); });
}

bool PreferenceStore::hasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    Statement select(db_, "SELECT 1 FROM prefs WHERE key = ?1");
    int rc = select.ok() ? bindText(select.get(), 1, key) : select.rc();
    if (rc == SQLITE_OK) rc = select.step();
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) logFailure("looking up", key);
    return false;
}

void PreferenceStore::deleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    runKeyStatement("DELETE FROM prefs WHERE key = ?1", key, "deleting");
}

void PreferenceStore::deleteAll() {
    std::lock_guard lock(mutex_);
    runKeyStatement("DELETE FROM prefs", "*", "deleting all keys");
}

std::vector<PrefEntry> PreferenceStore::entries() const {
    std::lock_guard lock(mutex_);
    std::vector<PrefEntry> result;
    Statement select(db_, "SELECT key, type, value FROM prefs ORDER BY key");
    int rc = SQLITE_ROW;
    while ((rc = select.step()) == SQLITE_ROW) {
        PrefEntry entry;
        entry.key = columnText(select.get(), 0);
        switch (sqlite3_column_int(select.get(), 1)) {
            case static_cast<int>(PrefType::Int):
                entry.type = PrefType::Int;
                entry.value = clampToInt(sqlite3_column_int64(select.get(), 2));
                break;
            case static_cast<int>(PrefType::Float):
                entry.type = PrefType::Float;
                entry.value = columnFloat(select.get(), 2);
                break;
            case static_cast<int>(PrefType::String):
                entry.type = PrefType::String;
                entry.value = columnText(select.get(), 2);
                break;
            default: continue;  // a row of no known type reads as absent everywhere
        }
        result.push_back(std::move(entry));
    }
    if (rc != SQLITE_DONE) logFailure("listing", "*");
    return result;
}

}  // namespace plat
