#include "platform/store/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/PersistentStorage.h"

namespace plat::datafile {
namespace {

namespace fs = std::filesystem;

std::string errnoText(int err) { return std::strerror(err); }

// What a non-regular file is, for messages.
std::string describeMode(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

// Closes a descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now and reports a failure of the close itself (a delayed write error).
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

// Writes all of `bytes`, going on after short writes; false with errno set on a failure.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Opens `path` for writing with `flags` added, never waiting on a pipe, and checks that what
// was opened is a regular file. -1 with `why` filled otherwise.
int openRegularForWriting(const std::string& path, int flags, std::string& why) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | flags, 0644);
    if (fd < 0) {
        why = fmt::format("{} cannot be opened for writing: {}", path, errnoText(errno));
        return -1;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = fmt::format("{} is {}", path, describeMode(st.st_mode));
        ::close(fd);
        return -1;
    }
    return fd;
}

// A JSON parse that keeps track of how deep the document nests and discards anything deeper
// than the limit, so the parsed value can never be deeper than the limit either.
struct DepthGuard {
    int maxDepth;
    bool tooDeep = false;
    bool operator()(int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        // `depth` counts the containers around the one that starts here.
        const bool starts =
            event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start;
        if (starts && depth + 1 > maxDepth) {
            tooDeep = true;
            return false;
        }
        return !tooDeep;
    }
};

// Whether something that is not a regular file stands at `path` (`why` then says what).
bool inTheWay(const std::string& path, std::string& why) {
    if (kindOf(path) != Kind::Other) return false;
    struct stat st{};
    ::stat(path.c_str(), &st);
    why = fmt::format("{} is {}", path, describeMode(st.st_mode));
    return true;
}

}  // namespace

Kind kindOf(const std::string& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode) ? Kind::Regular : Kind::Other;
    // A link that leads nowhere is something in the way too.
    if (::lstat(path.c_str(), &st) == 0) return Kind::Other;
    return Kind::None;
}

Read read(const std::string& path, std::size_t maxBytes) {
    Read result;
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) {
        const int err = errno;
        if (err == ENOENT && ::lstat(path.c_str(), &st) != 0) return result;  // Missing
        result.status = Status::Unusable;
        result.why = err == ENOENT ? std::string("it is a link that leads nowhere")
                                   : fmt::format("it cannot be looked at: {}", errnoText(err));
        return result;
    }
    result.status = Status::Unusable;
    // Checked before opening: opening a device or a pipe can have effects of its own.
    if (!S_ISREG(st.st_mode)) {
        result.why = fmt::format("it is {}", describeMode(st.st_mode));
        return result;
    }
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        result.why = fmt::format("it cannot be opened: {}", errnoText(errno));
        return result;
    }
    // The path may have been replaced between the look and the open.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        result.why = fmt::format("it is {}", describeMode(st.st_mode));
        return result;
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        result.why = fmt::format("it holds {} bytes, more than the {} the game reads", st.st_size, maxBytes);
        return result;
    }
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t have = 0;
    for (;;) {
        if (have == bytes.size()) {
            // The file may have grown since the look; read on to the limit and one byte more.
            if (bytes.size() > maxBytes) break;
            bytes.resize(std::min(maxBytes + 1, bytes.size() + 4096));
        }
        const ssize_t n = ::read(fd.get(), bytes.data() + have, bytes.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.why = fmt::format("it cannot be read: {}", errnoText(errno));
            return result;
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    if (have > maxBytes) {
        result.why = fmt::format("it holds more than the {} bytes the game reads", maxBytes);
        return result;
    }
    bytes.resize(have);
    result.status = Status::Ok;
    result.bytes = std::move(bytes);
    return result;
}

std::optional<nlohmann::json> parseJson(std::string_view text, std::string& why, int maxDepth, bool* tooDeep) {
    DepthGuard guard{maxDepth};
    if (tooDeep != nullptr) *tooDeep = false;
    nlohmann::json value;
    try {
        value = nlohmann::json::parse(text.begin(), text.end(), std::ref(guard), /*allow_exceptions=*/true);
    } catch (const nlohmann::json::exception& e) {
        why = guard.tooDeep ? fmt::format("it nests deeper than {} levels", maxDepth)
                            : fmt::format("it is not valid JSON ({})", e.what());
        if (tooDeep != nullptr) *tooDeep = guard.tooDeep;
        return std::nullopt;
    }
    if (guard.tooDeep) {
        why = fmt::format("it nests deeper than {} levels", maxDepth);
        if (tooDeep != nullptr) *tooDeep = true;
        return std::nullopt;
    }
    return value;
}

bool replace(const std::string& path, std::string_view bytes, std::string& why) {
    if (inTheWay(path, why)) return false;
    const std::string temp = path + ".new";
    if (kindOf(temp) != Kind::None) ::unlink(temp.c_str());  // left by a write that died
    Fd fd(openRegularForWriting(temp, O_CREAT | O_EXCL | O_NOFOLLOW, why));
    if (fd.get() < 0) return false;
    const bool written = writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    const int err = errno;
    if (!fd.close() || !written) {
        why = fmt::format("{} could not be written: {}", path, errnoText(written ? errno : err));
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        why = fmt::format("{} could not be replaced: {}", path, errnoText(errno));
        ::unlink(temp.c_str());
        return false;
    }
    noteDataWritten(WriteUrgency::Background);
    return true;
}

bool append(const std::string& path, std::string_view bytes, std::string& why) {
    if (inTheWay(path, why)) return false;
    Fd fd(openRegularForWriting(path, O_CREAT | O_APPEND, why));
    if (fd.get() < 0) return false;
    struct stat st{};
    const off_t before = ::fstat(fd.get(), &st) == 0 ? st.st_size : -1;
    if (!writeAll(fd.get(), bytes)) {
        why = fmt::format("{} could not be written: {}", path, errnoText(errno));
        // A line cut short would spoil the next one; take it back.
        if (before >= 0) {
            [[maybe_unused]] const int undone = ::ftruncate(fd.get(), before);
        }
        return false;
    }
    if (!fd.close()) {
        why = fmt::format("{} could not be written: {}", path, errnoText(errno));
        return false;
    }
    noteDataWritten(WriteUrgency::Background);
    return true;
}

std::int64_t unixTimeNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string moveAside(const std::string& path, std::int64_t unixTime, std::string& why) {
    if (kindOf(path) == Kind::None) {
        why = fmt::format("{} is not there", path);
        return {};
    }
    const std::string base = fmt::format("{}.broken-{}", path, unixTime);
    std::string target = base;
    for (int n = 1; kindOf(target) != Kind::None; ++n) target = fmt::format("{}-{}", base, n);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        why = fmt::format("{} could not be moved aside: {}", path, ec.message());
        return {};
    }
    return target;
}

std::string moveAside(const std::string& path, std::string& why) { return moveAside(path, unixTimeNow(), why); }

std::string pathIn(const std::string& dataDir, std::string_view name) {
    return dataDir.empty() ? std::string() : (fs::path(dataDir) / name).string();
}

std::string setAside(const std::string& path) {
    std::string why;
    const std::string moved = moveAside(path, why);
    return moved.empty() ? why : "moved it to " + moved;
}

}  // namespace plat::datafile
