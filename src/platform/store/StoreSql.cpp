#include "platform/store/StoreSql.h"

#include <climits>
#include <limits>

namespace plat::storesql {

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


}  // namespace plat::storesql
