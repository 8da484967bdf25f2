#include "platform/store/FaultKit.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace fault {

// Counts lines, not occurrences, and `level` must match exactly: an Error line does not count when
// Warning is asked for.
int logLinesSince(std::uint64_t seq, plat::log::Level level, const std::string& fragment) {
    int n = 0;
    for (const plat::log::Line& line : plat::log::since(seq))
        if (line.level == level && line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

// Matches the start of the name, since rfind with position 0 can succeed only there. Sub-folders,
// pipes and links count as well as regular files, and the iterator throws when `folder` cannot be
// opened.
bool anyNamed(const std::filesystem::path& folder, const std::string& prefix) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) return true;
    return false;
}

bool movedAside(const std::filesystem::path& folder, const std::string& name) {
    return anyNamed(folder, name + ".broken-");
}
namespace {

// The mark travels inside the verdict string because text is all that comes back from a child;
// skip() puts it on and isSkip() looks for it at the start.
constexpr const char* kSkipMark = "SKIP: ";

// Opens without O_CREAT and hands the text over in one write, because the kernel takes a user
// namespace map in a single write or not at all.
bool writeText(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// Reads errno, so it has to be called straight after the call that failed.
std::string errnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// --- a VFS whose writes can fail --------------------------------------------------------------

std::atomic<int> g_failWrites{0};
// Has a meaning only while g_failWrites is not 0.
std::atomic<int> g_writesLeft{0};  // writes let through before g_failWrites applies

// The error the next write, truncation or sync fails with, or 0; a write counts down first.
int writeFault(bool isWrite) {
    // With 2 writes left and SQLITE_FULL set, two writes pass and bring the count to 0, and the
    // next write, truncation or sync gets SQLITE_FULL. Truncations and syncs pass while the count
    // is above 0 but do not use it up.
    const int code = g_failWrites.load();
    if (code == 0) return 0;
    if (isWrite && g_writesLeft.load() > 0) {
        --g_writesLeft;
        return 0;
    }
    return g_writesLeft.load() > 0 ? 0 : code;
}
sqlite3_vfs* g_realVfs = nullptr;
// A static object, because SQLite keeps the pointer it is registered with rather than a copy.
sqlite3_vfs g_faultyVfs;

// The file as SQLite sees it; the real VFS's file follows it in the same allocation.
struct FaultyFile {
    // Must stay the first member: SQLite hands back a sqlite3_file pointer, and realOf casts it to
    // the whole struct.
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<FaultyFile*>(f)->real(); }

int faultyClose(sqlite3_file* f) { return realOf(f)->pMethods->xClose(realOf(f)); }
int faultyRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
    return realOf(f)->pMethods->xRead(realOf(f), buf, n, at);
}
int faultyWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    if (const int code = writeFault(true)) return code;
    return realOf(f)->pMethods->xWrite(realOf(f), buf, n, at);
}
int faultyTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (const int code = writeFault(false)) return code;
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}
int faultySync(sqlite3_file* f, int flags) {
    if (const int code = writeFault(false)) return code;
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int faultyFileSize(sqlite3_file* f, sqlite3_int64* size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); }
int faultyLock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xLock(realOf(f), level); }
int faultyUnlock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xUnlock(realOf(f), level); }
int faultyCheckReserved(sqlite3_file* f, int* out) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out); }
int faultyFileControl(sqlite3_file* f, int op, void* arg) {
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}
int faultySectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int faultyDevice(sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); }
int faultyShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, out);
}
int faultyShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void faultyShmBarrier(sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }
int faultyShmUnmap(sqlite3_file* f, int deleteFlag) { return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag); }
// Leaving the pointer null with SQLITE_OK tells SQLite that no mapping is to be had, and it falls
// back to an ordinary read.
int faultyFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    *out = nullptr;  // no memory mapping: every read goes through xRead
    (void)f, (void)at, (void)n;
    return SQLITE_OK;
}
int faultyUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
    (void)f, (void)at, (void)p;
    return SQLITE_OK;
}

// The entries are positional and must follow the field order of sqlite3_io_methods. Several share
// a signature, xLock and xUnlock for one, so a swap would still compile. The shared-memory entries
// are needed for a write-ahead log; what goes through them is neither counted nor failed.
const sqlite3_io_methods kFaultyMethods = {
    3,
    faultyClose,
    faultyRead,
    faultyWrite,
    faultyTruncate,
    faultySync,
    faultyFileSize,
    faultyLock,
    faultyUnlock,
    faultyCheckReserved,
    faultyFileControl,
    faultySectorSize,
    faultyDevice,
    faultyShmMap,
    faultyShmLock,
    faultyShmBarrier,
    faultyShmUnmap,
    faultyFetch,
    faultyUnfetch,
};

// The real file is opened in the space behind ours, with the real VFS as its owner. SQLite calls
// xClose whenever pMethods is set, even after a failed open, so ours is set exactly when the real
// one is; otherwise faultyClose would follow a null table.
int faultyOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    sqlite3_file* real = realOf(file);
    const int rc = g_realVfs->xOpen(g_realVfs, name, real, flags, outFlags);
    file->pMethods = real->pMethods != nullptr ? &kFaultyMethods : nullptr;
    return rc;
}

}  // namespace

// --- child processes ---------------------------------------------------------------------------

std::string inChild(const std::function<std::string()>& body, unsigned seconds) {
    int fds[2];
    // The pipe carries the verdict. A failure recorded by a test macro inside `body` would stay in
    // the child's memory, which is why bodies return text.
    if (::pipe(fds) != 0) return errnoText("pipe");
    // Anything still buffered would be copied by the fork and could be printed twice. For the same
    // reason the child ends with _exit, which runs no exit handlers and flushes no streams.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return errnoText("fork");
    if (pid == 0) {
        ::close(fds[0]);
        ::alarm(seconds);
        // An alarm does not pass through fork, so it is set in the child. Its signal is left
        // unhandled here and ends a child that blocks, even inside a system call.
        std::string verdict;
        try {
            verdict = body();
        } catch (const std::exception& e) {
            verdict = std::string("the case threw: ") + e.what();
        }
        const char* p = verdict.data();
        std::size_t left = verdict.size();
        // A pipe may take less than it is offered, so the rest is sent until nothing is left or
        // the parent's end is gone.
        while (left > 0) {
            const ssize_t n = ::write(fds[1], p, left);
            if (n <= 0) break;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    // The parent has closed its copy of the write end, or the read below would not see the end of
    // the data. It reads everything before waiting: a verdict larger than the pipe's buffer would
    // otherwise leave the child stuck in write and the parent stuck in waitpid.
    std::string verdict;
    char chunk[4096];
    ssize_t n = 0;
    while ((n = ::read(fds[0], chunk, sizeof chunk)) > 0) verdict.append(chunk, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The signal is looked at first because an exit status has a meaning only for a child that
    // exited. Whatever arrived before a crash is added to the message.
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        return sig == SIGALRM ? "the case blocked for " + std::to_string(seconds) + " s"
                              : "the case died of signal " + std::to_string(sig) + " " + verdict;
    }
    if (WEXITSTATUS(status) != 0) return "the case exited with " + std::to_string(WEXITSTATUS(status)) + " " + verdict;
    return verdict;
}

std::string skip(const std::string& why) { return kSkipMark + why; }

bool isSkip(const std::string& verdict) { return verdict.rfind(kSkipMark, 0) == 0; }

std::string mountTmpfs(const std::string& dir, std::size_t bytes) {
    if (::geteuid() != 0) {
        // The ids are read before unshare, since inside a new user namespace they are unmapped
        // until the maps are written.
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        // The kernel refuses a new user namespace to a process with several threads; a freshly
        // forked child has one.
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return errnoText("unshare");
        // An unprivileged process may write gid_map only after setgroups is denied. The result is
        // not looked at here, as a refusal shows up in the gid_map write.
        writeText("/proc/self/setgroups", "deny");
        // Maps one id, root inside to the caller outside: for user 1000 the line is "0 1000 1".
        // Being root inside is what allows the mounts below.
        if (!writeText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return errnoText("user namespace map");
    } else if (::unshare(CLONE_NEWNS) != 0) {
        return errnoText("unshare");
    }
    // A new mount namespace can still share mount events with the one it was copied from. Making
    // the whole tree private keeps the tmpfs from appearing outside the child.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return errnoText("private mounts");
    const std::string options = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) return errnoText("mount");
    return {};
}

std::string remountTmpfs(const std::string& dir, std::size_t bytes, bool readOnly) {
    const std::string options = "size=" + std::to_string(bytes);
    // A remount sets the flags anew, so the ones given at the first mount are repeated, and so is
    // the size.
    const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
    if (::mount("tmpfs", dir.c_str(), "tmpfs", flags, options.c_str()) != 0) return errnoText("remount");
    return {};
}

bool canMountTmpfs() {
    // The static local runs the probe at the first call and keeps the answer. A refused mount, a
    // signal or a timeout each give a non-empty verdict and so count as no.
    static const bool can = [] {
        char pattern[] = "/tmp/spinner-mount-probe-XXXXXX";
        // mkdtemp writes the final name into `pattern`. The parent can remove the folder
        // afterwards because the mount existed only in the child's namespace.
        if (::mkdtemp(pattern) == nullptr) return false;
        const std::string dir = pattern;
        const std::string verdict = inChild([&] { return mountTmpfs(dir, 64 * 1024); }, 10);
        ::rmdir(dir.c_str());
        return verdict.empty();
    }();
    return can;
}

bool fillUp(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // With no room even for a new file, the disk is already as full as the caller wants.
    if (fd < 0) return errno == ENOSPC;
    std::vector<char> block(64 * 1024, 'f');
    bool refused = false;
    // When a large block is refused, smaller ones use up what remains, down to single bytes. A
    // block taken in part counts as progress. `refused` is set anew at each size, so the answer is
    // that of the last one-byte write, and an error other than ENOSPC there gives false.
    for (std::size_t size : {std::size_t{64 * 1024}, std::size_t{4096}, std::size_t{512}, std::size_t{1}}) {
        for (;;) {
            const ssize_t n = ::write(fd, block.data(), size);
            if (n < 0) {
                refused = errno == ENOSPC;
                break;
            }
        }
    }
    ::close(fd);
    return refused;
}

bool makeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0644) == 0; }

bool makeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);  // the socket file stays, with nobody listening
    return ok;
}

bool makeFolder(const std::string& path) { return ::mkdir(path.c_str(), 0755) == 0; }

bool makeLink(const std::string& target, const std::string& path) {
    return ::symlink(target.c_str(), path.c_str()) == 0;
}

bool writeFile(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that the file is closed whatever `ok` says. It also writes out the
    // buffer, so a full disk may show only here.
    return std::fclose(f) == 0 && ok;
}

bool makeSparseFile(const std::string& path, long long bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ok = ::ftruncate(fd, bytes) == 0;
    ::close(fd);
    return ok;
}

// A missing file and an empty one give the same result.
std::string readFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return {};
    std::string bytes;
    char chunk[4096];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
    std::fclose(f);
    return bytes;
}

// --- the faulty disk ---------------------------------------------------------------------------

FaultyDisk::FaultyDisk() {
    // The state is global, so one FaultyDisk may live at a time: a second would take the first
    // one's VFS for the real one. The copy keeps the real functions for deleting and looking up
    // files, so those do not fail.
    g_realVfs = sqlite3_vfs_find(nullptr);
    g_faultyVfs = *g_realVfs;
    g_faultyVfs.zName = "faulty-disk";
    // SQLite allocates this many bytes for each file, which has to hold our part and the real
    // VFS's part behind it.
    g_faultyVfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + g_realVfs->szOsFile;
    g_faultyVfs.xOpen = faultyOpen;
    g_faultyVfs.pNext = nullptr;
    g_failWrites = 0;
    sqlite3_vfs_register(&g_faultyVfs, 1);
}

FaultyDisk::~FaultyDisk() {
    // Faults are lifted first, for any connection that is still open. Registering the real VFS
    // again with 1 makes it the default once more.
    g_failWrites = 0;
    sqlite3_vfs_unregister(&g_faultyVfs);
    sqlite3_vfs_register(g_realVfs, 1);
}

void FaultyDisk::failWrites(int sqliteCode) { failWritesAfter(0, sqliteCode); }

void FaultyDisk::failWritesAfter(int writes) { failWritesAfter(writes, SQLITE_IOERR_WRITE); }

void FaultyDisk::failWritesAfter(int writes, int sqliteCode) {
    // The count is set before the code, so that a write on another thread cannot meet the new code
    // with the old count.
    g_writesLeft = writes;
    g_failWrites = sqliteCode;
}

std::string cutAtEveryWrite(const std::function<RowsAround(int writes)>& run, int writes) {
    // A million writes stand for a disk that does not fail; this run gives the two states the cut
    // runs are compared with.
    const RowsAround whole = run(1 << 20);
    if (whole.before == whole.after) return "the action wrote nothing";
    int cut = 0;
    for (int n = 0; n < writes; ++n) {
        const RowsAround r = run(n);
        if (r.before != whole.before) return "the state before the action differs with " + std::to_string(n) + " writes";
        // A cut run must end in one of the two whole states. Ending as before counts as a cut;
        // ending as after means the commit needed no more than `n` writes.
        if (r.after == whole.before) ++cut;
        else if (r.after != whole.after)
            return "cut after " + std::to_string(n) + " writes, the file holds a mix:\n" + r.after;
    }
    // Without a single failed run the faults did not reach the action, and the check would have
    // shown nothing.
    return cut > 0 ? std::string() : "no cut failed the action";
}

// --- another program's lock -------------------------------------------------------------------

StoreLock::StoreLock(const std::string& path, bool exclusive) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return;
    // With a write-ahead log an exclusive transaction leaves readers in; the exclusive locking
    // mode keeps them out too, until the connection closes. It cannot be had while another
    // connection has the file open; an exclusive transaction then keeps the writers out.
    if (exclusive) {
        sqlite3_exec(db_, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
        // No busy timeout is set on this connection, so a lock held elsewhere makes this fail at
        // once instead of waiting.
        held_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (held_) return;
        // The second try starts from a new connection, without the exclusive locking mode asked
        // for above.
        sqlite3_close_v2(db_);
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return;
    }
    held_ =
        sqlite3_exec(db_, exclusive ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

StoreLock::~StoreLock() { release(); }

void StoreLock::release() {
    if (held_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    held_ = false;
    // sqlite3_open_v2 can leave a handle even when it fails, so this closes without regard to
    // held_. Closing null does nothing, which lets the destructor follow an explicit release.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::string storedRows(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return "<unreadable>";
    }
    sqlite3_stmt* select = nullptr;
    std::string rows;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs ORDER BY key", -1, &select, nullptr) == SQLITE_OK) {
        int rc = 0;
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
            rows += std::string(key ? key : "") + "=" + (value ? value : "") + "\n";
        }
        // A read that broke off half-way is not passed on as a shorter list of rows. A NULL
        // column, by contrast, reads as empty text.
        if (rc != SQLITE_DONE) rows = "<unreadable>";
    } else {
        rows = "<unreadable>";
    }
    sqlite3_finalize(select);
    sqlite3_close_v2(db);
    return rows;
}

long long storedInt(const std::string& path, const std::string& key, long long fallback) {
    sqlite3* db = nullptr;
    long long value = fallback;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &select, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            // SQLite converts here: a row holding the text "Zed" gives 0, not `fallback`, which is
            // for a missing row or an unreadable file.
            if (sqlite3_step(select) == SQLITE_ROW) value = sqlite3_column_int64(select, 0);
        }
        sqlite3_finalize(select);
    }
    sqlite3_close_v2(db);
    return value;
}

}  // namespace fault
