// Reading and writing the small files the game keeps in its data folder, so that no file there
// can block, exhaust or crash the game, whatever someone put in its place:
//
//   plat::datafile::Read file = plat::datafile::read(path);
//   if (file.status == plat::datafile::Status::Unusable) {
//       plat::log::warning("ignoring " + path + ": " + file.why);
//       plat::datafile::moveAside(path);                 // only for files the game owns
//   }
//   std::string why;
//   if (!plat::datafile::replace(path, text, why)) plat::log::error(why);
//
// Rules:
// - Only regular files (or links to them) are read or written. A folder, a named pipe, a socket
//   or a device in a file's place is "unusable"; nothing ever waits on it: files are opened
//   without blocking and checked before a byte is read or written.
// - Reads stop at a size limit; a longer file is unusable and is not read into memory.
// - JSON is parsed with a limit on how deeply arrays and objects nest, so no document can make
//   the parser, a copy or a printout of the value run out of stack.
// - replace() writes a temporary file beside the target and renames it over the target, so the
//   old contents stay whole until the new ones are complete.
// - Nothing here throws; every failure comes back as a status and a sentence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace plat::datafile {

/// Largest file the readers take in (service files are a few hundred bytes).
inline constexpr std::size_t kMaxFileBytes = 1024 * 1024;
/// Deepest nesting of arrays and objects a JSON document may have (a top-level object is 1).
inline constexpr int kMaxJsonDepth = 32;

enum class Status {
    Ok,        // read (and, for JSON, parsed)
    Missing,   // nothing at the path
    Unusable,  // something is there but it cannot be used; `why` says what
};

struct Read {
    Status status = Status::Missing;
    std::string bytes;
    std::string why;
};

/// The whole file at `path` when it is a regular file of at most `maxBytes` bytes.
Read read(const std::string& path, std::size_t maxBytes = kMaxFileBytes);

/// The file at `path` read and handed to `parse(bytes, why)`, which gives an optional value.
/// Nothing, with `why` empty, when there is no path or nothing at it (the defaults apply);
/// nothing, with `why` saying what, when the file cannot be read or `parse` refuses it.
template <class Parse>
auto readParsed(const std::string& path, std::string& why, Parse&& parse)
    -> decltype(parse(std::string_view{}, why)) {
    why.clear();
    if (path.empty()) return std::nullopt;
    const Read file = read(path);
    if (file.status == Status::Missing) return std::nullopt;
    why = file.why;
    if (file.status != Status::Ok) return std::nullopt;
    auto value = parse(std::string_view(file.bytes), why);
    if (!value && why.empty()) why = "it cannot be used";
    return value;
}

/// The path of the file `name` in the data folder `dataDir`; empty when the game has no data
/// folder (it then keeps nothing on disk).
std::string pathIn(const std::string& dataDir, std::string_view name);

/// `text` parsed as JSON nested at most `maxDepth` deep; empty with `why` filled otherwise
/// (and `*tooDeep` set when the nesting was the reason).
std::optional<nlohmann::json> parseJson(std::string_view text, std::string& why, int maxDepth = kMaxJsonDepth,
                                        bool* tooDeep = nullptr);

/// Replaces the contents of `path` with `bytes` (creating it), by a temporary file and a
/// rename. False with `why` filled when something that is not a regular file is in the way or
/// the disk refuses the write; the old contents are then untouched.
bool replace(const std::string& path, std::string_view bytes, std::string& why);

/// Appends `bytes` to `path` (creating it) in one write. False with `why` filled when the path
/// is not a regular file or the write is refused or short.
bool append(const std::string& path, std::string_view bytes, std::string& why);

/// What is at `path`: nothing, a regular file (or a link to one), or something else.
enum class Kind { None, Regular, Other };
Kind kindOf(const std::string& path);

/// Seconds since 1970 by the system clock.
std::int64_t unixTimeNow();

/// Renames whatever is at `path` to `path.broken-<unixTime>` (with `-<n>` added when that name
/// is taken). Returns the new path, or empty (with `why` filled) when nothing could be moved.
std::string moveAside(const std::string& path, std::int64_t unixTime, std::string& why);
/// moveAside() at the current time.
std::string moveAside(const std::string& path, std::string& why);
/// moveAside() at the current time, told as the end of a log line: "moved it to <where>", or
/// why it could not be moved.
std::string setAside(const std::string& path);

}  // namespace plat::datafile
