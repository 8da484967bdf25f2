#include "platform/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>

#include "platform/store/DataFile.h"

namespace plat {
namespace {

// The process id written in the lock file by the copy that holds it, or empty.
std::string holderOf(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return {};
    std::string pid(text, static_cast<std::size_t>(n));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    for (char c : pid)
        if (c < '0' || c > '9') return {};
    return pid;
}

// Holds an advisory lock on the data folder itself for as long as it lives: the short spell in
// which a copy looks at the lock file's place, clears it, takes the lock and writes its process
// id is then never interleaved with another copy's.
class FolderGuard {
public:
    static constexpr int kWaitMs = 2000;

    explicit FolderGuard(const std::string& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        // Another copy holds it for a moment only; a program that kept it would not hold up
        // the start for more than a while.
        for (int tries = 0; fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0 && tries < kWaitMs; ++tries)
            ::usleep(1000);
    }
    ~FolderGuard() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderGuard(const FolderGuard&) = delete;
    FolderGuard& operator=(const FolderGuard&) = delete;

private:
    int fd_;
};

}  // namespace

DataFolderLock::DataFolderLock(const std::string& folder) {
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    FolderGuard guard(folder);
    // Something that is not a regular file in the lock file's place (opening a device or a pipe
    // could have effects of its own) is moved aside first. A regular file is never moved: it may
    // be another copy's, locked.
    if (datafile::kindOf(path) == datafile::Kind::Other) {
        std::string why;
        const std::string moved = datafile::moveAside(path, why);
        if (!moved.empty()) note_ = fmt::format("{} was not a regular file; moved it to {}", path, moved);
    }
    if (tryLock(path) || state_ == State::InUse) return;
    note_ = fmt::format("the data folder {} cannot be locked ({}); another copy of the game could use it too", folder,
                        message_);
}

bool DataFolderLock::tryLock(const std::string& path) {
    // Never waits: a pipe in the file's place fails to open instead of blocking.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        state_ = State::Unlocked;
        message_ = std::strerror(errno);
        return false;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        state_ = State::Unlocked;
        message_ = "the lock file is not a regular file";
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            // The holder wrote its process id before it let go of the folder's lock, which this
            // copy holds now: the id is there, unless the holder is an older game or lost it.
            const std::string holder = holderOf(fd);
            state_ = State::InUse;
            message_ = fmt::format(
                "the data folder {} is in use by another copy of the game ({}); close that copy first, "
                "or give this one another folder with --data-dir",
                std::filesystem::path(path).parent_path().string(),
                holder.empty() ? std::string("its process id could not be read") : "process " + holder);
        } else {
            state_ = State::Unlocked;
            message_ = std::strerror(err);
        }
        ::close(fd);
        return false;
    }
    fd_ = fd;
    state_ = State::Held;
    message_.clear();
    // Written while the folder's lock is held, so a second copy always finds it.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd_, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd_, pid.data(), pid.size(), 0);
    }
    return true;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace plat
