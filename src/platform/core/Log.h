// The game's log: info, warning and error lines to standard error, to a rotating file in the
// data folder, and to an in-memory book that the automation console reads with sequence numbers.
//
//   plat::log::info("------- LoadFirstScene");
//   plat::log::error(fmt::format("could not open {}", path));
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat::log {

enum class Level { Info, Warning, Error };

struct Line {
    std::uint64_t seq = 0;
    Level level = Level::Info;
    std::string text;
};

/// Sets up the sinks. `dataDir` empty: no file. `toStderr` false: nothing on standard error.
/// Safe to call again (for example in tests); lines logged before any call go to the book only.
void configure(const std::string& dataDir, bool toStderr);

void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);

/// Lines whose sequence number is at least `since`, oldest first. The book keeps the newest
/// lines up to a bounded number.
std::vector<Line> since(std::uint64_t since);
/// The sequence number the next line will get.
std::uint64_t nextSeq();

const char* levelName(Level level);

/// A spell of failures told once: an error at its first failure and a note when it works
/// again, so a full disk that refuses every write fills no log.
class FailureSpell {
public:
    /// Logs `failure` when `ok` is false after a success (or at first), `recovery` when `ok` is
    /// true after a failure.
    void note(bool ok, std::string_view failure, std::string_view recovery);

private:
    bool failing_ = false;
};

}  // namespace plat::log
