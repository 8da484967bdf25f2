/*
 * Keeps log lines in one process-wide book and passes them on to an spdlog logger once configure
 * has installed one. A line is numbered and stored under the book's mutex, then written to the
 * sinks after the lock is released. since and nextSeq read the book under that same mutex, so
 * polling them does not wait for a disk write.
 */
#include "platform/core/Log.h"

#include <deque>
#include <memory>
#include <mutex>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "platform/store/DataFile.h"

namespace plat::log {
namespace {

constexpr size_t kBookSize = 20000;

struct Book {
    std::mutex mutex;
    std::deque<Line> lines;
    // Keeps counting when old lines are dropped: after 20001 lines the oldest one left has number
    // 1.
    std::uint64_t next = 0;
    std::shared_ptr<spdlog::logger> logger;
};

Book& book() {
    static Book b;
    return b;
}

void write(Level level, std::string_view text) {
    Book& b = book();
    std::shared_ptr<spdlog::logger> logger;
    {
        std::lock_guard lock(b.mutex);
        b.lines.push_back(Line{b.next++, level, std::string(text)});
        if (b.lines.size() > kBookSize) b.lines.pop_front();
        // This copy keeps the logger alive if configure swaps in another while the line is being
        // written.
        logger = b.logger;
    }
    if (!logger) return;
    switch (level) {
        // The text goes in as an argument, so braces in it are not read as format fields.
        case Level::Info: logger->info("{}", text); break;
        case Level::Warning: logger->warn("{}", text); break;
        case Level::Error: logger->error("{}", text); break;
    }
}

}  // namespace

void configure(const std::string& dataDir, bool toStderr) {
    std::vector<spdlog::sink_ptr> sinks;
    if (toStderr) sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    std::string problem;
    if (!dataDir.empty()) {
        const std::string path = dataDir + "/spinner-arena.log";
        // Opening a pipe for writing would wait for a reader for good, a device could swallow
        // everything: only a regular file (or none yet) is taken; anything else is moved aside.
        if (datafile::kindOf(path) == datafile::Kind::Other) {
            std::string why;
            const std::string moved = datafile::moveAside(path, why);
            problem = moved.empty() ? path + " is not a regular file and " + why + "; the log is not written to a file in this run"
                                    : path + " was not a regular file; moved it to " + moved;
        }
        // Asked again because a successful move leaves the path free to open, while a failed one
        // leaves it blocked.
        if (datafile::kindOf(path) != datafile::Kind::Other) {
            try {
                // Rotates at 2 MiB and keeps three older files beside the current one, about 8 MiB
                // in all.
                sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, 2 * 1024 * 1024, 3));
            } catch (const spdlog::spdlog_ex& e) {
                // The game runs on without a log file.
                problem = std::string("could not open the log file: ") + e.what();
            }
        }
    }
    auto logger = std::make_shared<spdlog::logger>("game", sinks.begin(), sinks.end());
    logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    logger->set_level(spdlog::level::info);
    logger->flush_on(spdlog::level::info);
    {
        std::lock_guard lock(book().mutex);
        book().logger = std::move(logger);
    }
    // Waits until the new logger is installed, so the sinks get it too, and until the mutex is
    // free, since write locks it again.
    if (!problem.empty()) warning(problem);
}

void info(std::string_view text) { write(Level::Info, text); }
void warning(std::string_view text) { write(Level::Warning, text); }
void error(std::string_view text) { write(Level::Error, text); }

std::vector<Line> since(std::uint64_t since) {
    Book& b = book();
    std::lock_guard lock(b.mutex);
    std::vector<Line> out;
    for (const Line& l : b.lines)
        if (l.seq >= since) out.push_back(l);
    return out;
}

std::uint64_t nextSeq() {
    std::lock_guard lock(book().mutex);
    return book().next;
}

const char* levelName(Level level) {
    switch (level) {
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    return "info";
}

// Only a change of state logs: results false, false, true, true give the failure, nothing, the
// recovery, nothing.
void FailureSpell::note(bool ok, std::string_view failure, std::string_view recovery) {
    if (!ok && !failing_) error(failure);
    if (ok && failing_) info(recovery);
    failing_ = !ok;
}

}  // namespace plat::log
