// The small pieces of SQLite the preference store is built from: a prepared statement that
// finalizes itself, binding and reading values, and what a result code says about the file.
// For the store's own use.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <variant>

namespace plat::storesql {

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

/// Binds text by length (embedded quotes, NULs and SQL words stay plain data).
int bindText(sqlite3_stmt* stmt, int index, std::string_view text);
/// Binds a whole number, a float or a string.
int bindValue(sqlite3_stmt* s, int index, const std::variant<int, float, std::string>& v);
/// The text of a column (empty for NULL).
std::string columnText(sqlite3_stmt* stmt, int column);
/// A float column; NULL (how the database keeps NaN) reads as NaN, a real beyond the float
/// range as the infinity of its sign.
float columnFloat(sqlite3_stmt* stmt, int column);
/// A 64-bit whole number within the 32-bit range.
int clampToInt(sqlite3_int64 value);

/// Failures at opening that mean the file itself is unusable, as opposed to busy, full or out
/// of memory.
bool meansBrokenFile(int rc);
/// Failures of a write to an open store that mean its file broke while the game ran.
bool meansBrokenWhileOpen(int rc);
/// Failures that the connection keeps until it is opened again: one opened on a file it could
/// only read stays read-only after the file or the disk can be written again.
bool needsReopen(int rc);

}  // namespace plat::storesql
