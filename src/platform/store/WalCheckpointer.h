// Folds the preference store's write-ahead log back into its file on a thread of its own, so
// that the game's thread never waits for the disk: a commit only appends to the log, and the
// checkpoint, which waits for the disk twice, runs beside the game.
//
//   plat::WalCheckpointer checkpointer;
//   checkpointer.start(path);      // once the store's connection keeps a write-ahead log
//   checkpointer.due();            // from the log's hook, when the log has grown
//   checkpointer.stop();           // before the store's connection closes or its file moves
//
// The thread has a connection of its own, opened at the first checkpoint and closed by stop();
// a checkpoint of that kind never blocks the store's writes, and the store's connection stays
// the last one open on the file, the one that removes the log when it closes.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace plat {

class WalCheckpointer {
public:
    /// Log pages after which a checkpoint is asked for (SQLite's own default).
    static constexpr int kPagesPerCheckpoint = 1000;

    WalCheckpointer() = default;
    /// Stops the thread.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    /// Starts the thread for the database at `path` (a running one is stopped first).
    void start(const std::string& path);
    /// Asks for a checkpoint soon; does not wait.
    void due();
    /// Waits for a checkpoint under way, closes the thread's connection and ends the thread.
    void stop();
    /// How many checkpoints have ended since start().
    int ended() const { return ended_.load(); }
    /// True while a checkpoint writes the file.
    bool underWay() const { return begun_.load() != ended_.load(); }
    /// The file's size and time of change (nanoseconds) as the last checkpoint left it.
    void stateAfterLast(std::int64_t& size, std::int64_t& modified);

private:
    void run(std::string path);

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool due_ = false;
    bool stopping_ = false;
    std::atomic<int> begun_{0}, ended_{0};
    std::int64_t sizeAfter_ = -1, modifiedAfter_ = 0;
};

}  // namespace plat
