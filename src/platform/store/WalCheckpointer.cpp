#include "platform/store/WalCheckpointer.h"

#include <sqlite3.h>
#include <sys/stat.h>

namespace plat {

WalCheckpointer::~WalCheckpointer() { stop(); }

void WalCheckpointer::start(const std::string& path) {
    stop();
    {
        std::lock_guard lock(mutex_);
        due_ = false;
        stopping_ = false;
    }
    begun_ = 0;
    ended_ = 0;
    thread_ = std::thread([this, path] { run(path); });
}

void WalCheckpointer::due() {
    {
        std::lock_guard lock(mutex_);
        due_ = true;
    }
    wake_.notify_one();
}

void WalCheckpointer::stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WalCheckpointer::stateAfterLast(std::int64_t& size, std::int64_t& modified) {
    std::lock_guard lock(mutex_);
    size = sizeAfter_;
    modified = modifiedAfter_;
}

void WalCheckpointer::run(std::string path) {
    sqlite3* db = nullptr;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return due_ || stopping_; });
            if (stopping_) break;
            due_ = false;
        }
        // A new connection learns that the file keeps a log when it first reads it.
        if (db == nullptr && (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
                              sqlite3_exec(db, "PRAGMA journal_mode", nullptr, nullptr, nullptr) != SQLITE_OK)) {
            sqlite3_close_v2(db);
            db = nullptr;
            continue;  // asked again at the next growth of the log
        }
        // Passive: copies what no reader still needs and never waits on a lock; what is left
        // goes at the next one.
        ++begun_;
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        struct stat st{};
        const bool seen = ::stat(path.c_str(), &st) == 0;
        {
            std::lock_guard lock(mutex_);
            sizeAfter_ = seen ? static_cast<std::int64_t>(st.st_size) : -1;
            modifiedAfter_ =
                seen ? static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec : 0;
        }
        ++ended_;
    }
    sqlite3_close_v2(db);
}

}  // namespace plat
