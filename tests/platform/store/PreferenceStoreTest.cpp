/*
 * Exercises the preference store through its public calls and through the files it leaves on disk.
 * The first tests cover typed values and keys, the next ones what survives closing, a killed
 * writer and a refused write, and the last ones files and folders that cannot be used. Disk tests
 * close one store and open another on the same temporary folder, so that the second has to read
 * the file. Where a process must die or be limited, the test forks and judges the child by its
 * pipe reports or exit status. A fixed clock makes the names of moved-aside files predictable.
 */
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "platform/TempFolder.h"
#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;
using plat::PrefEntry;
using plat::PreferenceStore;
using plat::PrefType;
using Value = std::variant<int, float, std::string>;

// Appears in the expected file names, such as prefs.sqlite.broken-1700000000, so the literals in
// the tests below must change along with it.
constexpr std::int64_t kFixedTime = 1700000000;

PreferenceStore::UnixClock fixedClock() {
    return [] { return kFixedTime; };
}

void writeValue(PreferenceStore& store, const std::string& key, const Value& value) {
    // The variant's alternative alone picks the setter, so the type under test is decided where
    // the value is written down.
    if (const int* i = std::get_if<int>(&value)) store.setInt(key, *i);
    else if (const float* f = std::get_if<float>(&value)) store.setFloat(key, *f);
    else store.setString(key, std::get<std::string>(value));
}

// Reads `key` with the getter of `value`'s type, using a default that no case stores.
Value readAs(const PreferenceStore& store, const std::string& key, const Value& value) {
    if (std::holds_alternative<int>(value)) return store.getInt(key, 424242);
    if (std::holds_alternative<float>(value)) return store.getFloat(key, 4242.5f);
    return store.getString(key, "<default>");
}

// Floats compare bit-exact (so -0 keeps its sign) and NaN equals NaN.
bool sameValue(const Value& a, const Value& b) {
    // Values of different types are never the same here: int 7 and float 7.0 differ.
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        if (std::isnan(*fa) || std::isnan(fb)) return std::isnan(*fa) && std::isnan(fb);
        // == alone would accept 0.0f for -0.0f, so the sign bit is compared as well.
        return *fa == fb && std::signbit(*fa) == std::signbit(fb);
    }
    return a == b;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool errorLoggedSince(std::uint64_t seq, const std::string& fragment) {
    for (const plat::log::Line& line : plat::log::since(seq)) {
        if (line.level == plat::log::Level::Error && line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

// Matches the mark anywhere in the name, so companions such as prefs.sqlite.broken-1700000000-wal
// are listed beside the database itself.
std::vector<std::string> brokenFilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) {
        const std::string name = item.path().filename().string();
        if (name.find(".broken-") != std::string::npos) names.push_back(name);
    }
    return names;
}

// ---------------------------------------------------------------------------------------------
// Values, types and keys

struct ValueCase {
    const char* name;
    Value value;
};

const std::vector<ValueCase>& valueCases() {
    // The values sit where a conversion would lose something. SQLite turns a NaN bound as a real
    // into NULL, the explicit length 3 keeps the bytes after the NUL, 200000 characters exceed the
    // largest SQLite page of 65536 bytes, and "42" must come back as a string, not a number.
    static const std::vector<ValueCase> cases = {
        {"int zero", 0},
        {"int negative", -17},
        {"int max", INT_MAX},
        {"int min", INT_MIN},
        {"float fraction", 0.1f},
        {"float negative zero", -0.0f},
        {"float tiny", 1e-38f},
        {"float max", std::numeric_limits<float>::max()},
        {"float infinity", std::numeric_limits<float>::infinity()},
        {"float nan", std::numeric_limits<float>::quiet_NaN()},
        {"string empty", std::string()},
        {"string text", std::string("Fidget")},
        {"string utf8", std::string("sp\xc3\xafnner \xe2\x98\x85")},
        {"string with nul", std::string("a\0b", 3)},
        {"string long", std::string(200000, 'x')},
        {"string numeric", std::string("42")},
    };
    return cases;
}

TEST(PreferenceStoreValues, RoundTripEveryTypeInMemoryAndOnDisk) {
    testutil::TempFolder folder;
    for (const ValueCase& c : valueCases()) {
        SCOPED_TRACE(c.name);
        // A memory store is new for each case, so the key "k" can be reused. The disk stores share
        // one folder, so there the case name is the key and earlier rows stay beside the new one.
        PreferenceStore memory;
        writeValue(memory, "k", c.value);
        EXPECT_TRUE(sameValue(readAs(memory, "k", c.value), c.value));

        {
            // The inner scope closes this store before the next one opens, so the value read back
            // comes from the file.
            PreferenceStore disk(folder.str());
            writeValue(disk, c.name, c.value);
        }
        PreferenceStore reopened(folder.str());
        EXPECT_TRUE(sameValue(readAs(reopened, c.name, c.value), c.value));
    }
}

TEST(PreferenceStoreValues, KeyReadUnderAnotherTypeIsAbsent) {
    const std::vector<ValueCase> written = {{"int", 7}, {"float", 7.0f}, {"string", std::string("7")}};
    // Only the type of each entry matters; it picks the getter that readAs calls.
    const std::vector<Value> readers = {0, 0.0f, std::string()};
    for (const ValueCase& c : written) {
        SCOPED_TRACE(c.name);
        PreferenceStore store;
        writeValue(store, "k", c.value);
        EXPECT_TRUE(store.hasKey("k"));
        for (const Value& reader : readers) {
            if (reader.index() == c.value.index()) continue;
            const Value got = readAs(store, "k", reader);
            // A key that was never written shows what absence looks like for this getter. The
            // string "7" read as an int must therefore give 424242, not 7.
            const Value defaultOnly = readAs(store, "absent", reader);
            EXPECT_TRUE(sameValue(got, defaultOnly)) << "read as type " << reader.index();
        }
    }
}

TEST(PreferenceStoreValues, OverwriteWithAnotherTypeReplacesTheRow) {
    PreferenceStore store;
    store.setInt("k", 5);
    store.setString("k", "five");
    // The old int must be gone under its own getter too, not merely hidden behind the newer
    // string.
    EXPECT_EQ(store.getInt("k", -1), -1);
    EXPECT_EQ(store.getString("k", ""), "five");
    store.setFloat("k", 5.5f);
    EXPECT_EQ(store.getString("k", "none"), "none");
    EXPECT_EQ(store.getFloat("k", 0.0f), 5.5f);

    const std::vector<PrefEntry> entries = store.entries();
    // Three writes under one key leave one row, since the key alone identifies it, whatever the
    // type.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "k");
    EXPECT_EQ(entries[0].type, PrefType::Float);
    EXPECT_EQ(entries[0].valueText(), "5.5");
}

TEST(PreferenceStoreValues, EntriesListEveryKeyWithTypeAndValueInKeyOrder) {
    PreferenceStore store;
    // Written as b, a, c, so the order checked below cannot be the order of insertion.
    store.setString("b", "text");
    store.setInt("a", -3);
    store.setFloat("c", 0.25f);
    const std::vector<PrefEntry> entries = store.entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[0].type, PrefType::Int);
    EXPECT_EQ(entries[0].valueText(), "-3");
    EXPECT_EQ(entries[1].key, "b");
    EXPECT_EQ(entries[1].type, PrefType::String);
    EXPECT_EQ(std::get<std::string>(entries[1].value), "text");
    EXPECT_EQ(entries[2].key, "c");
    EXPECT_EQ(std::string(plat::prefTypeName(entries[2].type)), "float");
    EXPECT_EQ(std::get<float>(entries[2].value), 0.25f);
}

TEST(PreferenceStoreKeys, DeleteOneKeyThenAll) {
    PreferenceStore store;
    store.setInt("keep", 1);
    store.setString("drop", "x");
    store.deleteKey("drop");
    // Deleting a key that does not exist must have no effect on the others; "keep" is checked
    // afterwards.
    store.deleteKey("never-written");
    EXPECT_FALSE(store.hasKey("drop"));
    EXPECT_EQ(store.getString("drop", "gone"), "gone");
    EXPECT_EQ(store.getInt("keep", 0), 1);

    store.deleteAll();
    EXPECT_FALSE(store.hasKey("keep"));
    EXPECT_TRUE(store.entries().empty());
    // Shows that deleteAll leaves a store that still accepts writes.
    store.setInt("after", 2);
    EXPECT_EQ(store.getInt("after", 0), 2);
}

TEST(PreferenceStoreKeys, KeysAreCaseSensitivePlainData) {
    // Mixes SQL quoting, LIKE wildcards, parameter spellings, the empty key, an embedded NUL and a
    // pair that differs only in case. Text pasted into a statement, or a loose comparison, would
    // fail on at least one of them.
    const std::vector<std::string> keys = {
        "'", "\"", "''", "key'; DROP TABLE prefs; --", "x' OR '1'='1", "%", "_", "?1", ":key",
        "", "a b", std::string("a\0b", 3), "Key", "key", "sp\xc3\xafnner",
    };
    testutil::TempFolder folder;
    {
        PreferenceStore store(folder.str());
        // Each key stores its own index, so two keys that fell together would show up as a wrong
        // number.
        for (std::size_t i = 0; i < keys.size(); ++i) store.setInt(keys[i], static_cast<int>(i));
        // Wildcards and quotes never match other keys.
        EXPECT_FALSE(store.hasKey("abc"));
        // "a" is the beginning of both "a b" and "a\0b"; a key cut off at the NUL would be found
        // here.
        EXPECT_FALSE(store.hasKey("a"));
        // As a pattern, % would match every key. That "_" survives shows that the delete compares
        // exactly.
        store.deleteKey("%");
        EXPECT_FALSE(store.hasKey("%"));
        EXPECT_TRUE(store.hasKey("_"));
        // Puts the deleted key back. Its value 5 is also its index in the list, so the reopened
        // store must hold all 15 keys again.
        store.setInt("%", 5);
    }
    PreferenceStore reopened(folder.str());
    ASSERT_TRUE(reopened.isPersistent());
    // Ignoring case would merge "Key" and "key" and leave 14 entries.
    EXPECT_EQ(reopened.entries().size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reopened.getInt(keys[i], -1), keys[i] == "%" ? 5 : static_cast<int>(i));
    }
}

// ---------------------------------------------------------------------------------------------
// Persistence and durability

TEST(PreferenceStoreFile, KeepsWritesAndDeletesAcrossReopen) {
    testutil::TempFolder folder;
    {
        PreferenceStore store(folder.str());
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(fs::path(store.filePath()), folder / "prefs.sqlite");
        store.setInt("coins", 30);
        store.setFloat("video", 1100.0f);
        store.setString("name", "Ace");
        store.setString("gone", "soon");
        store.deleteKey("gone");
    }
    {
        PreferenceStore store(folder.str());
        EXPECT_EQ(store.getInt("coins", 0), 30);
        EXPECT_EQ(store.getFloat("video", 0.0f), 1100.0f);
        EXPECT_EQ(store.getString("name", ""), "Ace");
        EXPECT_FALSE(store.hasKey("gone"));
        // Checked by the third store below, which must find the deletion in the file.
        store.deleteAll();
    }
    PreferenceStore store(folder.str());
    EXPECT_TRUE(store.entries().empty());
}

TEST(PreferenceStoreFile, CreatesAMissingFolder) {
    testutil::TempFolder folder;
    const fs::path nested = folder / "a/b/data";
    {
        PreferenceStore store(nested.string());
        store.setInt("x", 1);
    }
    EXPECT_TRUE(fs::exists(nested / "prefs.sqlite"));
    // The unnamed store lives until the end of the statement, so it opens the file, reads and
    // closes again within this line.
    EXPECT_EQ(PreferenceStore(nested.string()).getInt("x", 0), 1);
}

TEST(PreferenceStoreFile, EmptyFolderNameMeansMemory) {
    PreferenceStore store("");
    EXPECT_FALSE(store.isPersistent());
    EXPECT_TRUE(store.filePath().empty());
    store.setInt("x", 3);
    EXPECT_EQ(store.getInt("x", 0), 3);
}

// Child: writes counter values from `start` on and reports each completed write on `fd`.
[[noreturn]] void writeCountersForever(const std::string& folder, int start, int fd) {
    PreferenceStore store(folder);
    // Leaves by exit code, because a gtest failure recorded in the forked child would not reach
    // the parent.
    if (!store.isPersistent()) _exit(3);
    for (int value = start;; ++value) {
        store.setInt("counter", value);
        store.setString("label", "value " + std::to_string(value));
        // Reports only after both setters have returned, so a number in the pipe stands for
        // finished writes. An int is far below the size up to which pipe writes are atomic, so the
        // parent never reads half a number.
        if (::write(fd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) _exit(4);
    }
}

TEST(PreferenceStoreFile, KilledWriterLosesNoCompletedWrite) {
    testutil::TempFolder folder;
    // The fixed seed repeats the same draws from run to run with the same standard library, though
    // the moment of the kill still depends on scheduling.
    std::mt19937 random(20240611u);
    int next = 1;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            // Does not return, so the child never runs the parent's part of the loop.
            writeCountersForever(folder.str(), next, fds[1]);
        }
        // With this copy still open, the draining loop after the kill would wait forever, as the
        // pipe would keep a writer.
        close(fds[1]);
        const int reportsBeforeKill = std::uniform_int_distribution<int>(5, 120)(random);
        int lastReported = 0;
        for (int i = 0; i < reportsBeforeKill; ++i) {
            ASSERT_EQ(::read(fds[0], &lastReported, sizeof lastReported), static_cast<ssize_t>(sizeof lastReported));
        }
        // Let the child run on into the middle of some later write before it dies.
        volatile int spin = std::uniform_int_distribution<int>(0, 200000)(random);
        while (spin > 0) spin = spin - 1;
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child that left by _exit(3) or _exit(4) fails here, so the checks below apply only to
        // a writer that was really killed.
        ASSERT_TRUE(WIFSIGNALED(status));
        // Reports written after the last counted read are still in the pipe. Draining them moves
        // lastReported up to the newest finished write; without this the upper bound below would
        // be too low.
        int value = 0;
        while (::read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) lastReported = value;
        close(fds[0]);

        PreferenceStore store(folder.str());
        ASSERT_TRUE(store.isPersistent());
        // Opening after the kill must recover the file in place; moving it aside would also give a
        // working store, but an empty one.
        EXPECT_TRUE(brokenFilesIn(folder.path()).empty());
        const int stored = store.getInt("counter", 0);
        // The write in flight may have completed without being reported; nothing else may differ.
        EXPECT_GE(stored, lastReported);
        // With 40 as the last report, the child may have stored 41 and died before reporting it.
        // So 40 and 41 are both right, while 39 is a lost write and 42 cannot be explained.
        EXPECT_LE(stored, lastReported + 1);
        // The next round starts above the stored value, so a counter left over from this round
        // cannot satisfy the next check.
        next = stored + 1;
    }
}

// A write the disk refuses is said in the log, kept for the run and retried, and does not hold
// back the writes after it.
TEST(PreferenceStoreFile, FailingWriteIsLoggedKeptAndTheStoreGoesOn) {
    testutil::TempFolder folder;
    {
        PreferenceStore store(folder.str());
        store.setString("small", "kept");
    }
    // In a child, cap the file size so a large write fails as on a full disk.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writing past the file size limit raises SIGXFSZ, which ends the process by default. When
        // it is ignored, the write fails with EFBIG and the store has to deal with the error.
        signal(SIGXFSZ, SIG_IGN);
        PreferenceStore store(folder.str());
        // Set after the store is open, so that opening is not what fails. The value written next
        // is 1 MiB, sixteen times the 64 KiB limit, while the small write after it has room.
        const rlimit cap{64 * 1024, 64 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &cap) != 0) _exit(10);
        const std::uint64_t seq = plat::log::nextSeq();
        if (store.setString("huge", std::string(1 << 20, 'h'))) _exit(15);
        if (!errorLoggedSince(seq, "huge")) _exit(11);
        if (store.getString("huge", "").size() != (1u << 20)) _exit(12);
        if (store.getString("small", "") != "kept") _exit(13);
        if (!store.setInt("after", 1)) _exit(16);
        if (store.getInt("after", 0) != 1) _exit(14);
        // Only the refused key may remain unsaved; "after" in this list would mean that one
        // failure holds back later writes.
        if (store.unsavedKeys() != std::vector<std::string>{"huge"}) _exit(17);
        // _exit runs no destructors, so the parent can find "after" in the file only if setInt had
        // already written it.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Each failed check in the child has its own code from 10 to 17, so the number printed here
    // tells which one it was.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    PreferenceStore store(folder.str());
    EXPECT_TRUE(store.isPersistent());
    // The value was kept only in the child's memory and ended with it; the file must show no part
    // of it.
    EXPECT_FALSE(store.hasKey("huge"));
    EXPECT_EQ(store.getString("small", ""), "kept");
    EXPECT_EQ(store.getInt("after", 0), 1);
}

// ---------------------------------------------------------------------------------------------
// Stores that cannot be used

// A real store file with enough rows to span several pages.
std::string makeValidStoreBytes() {
    testutil::TempFolder scratch;
    {
        PreferenceStore store(scratch.str());
        // 400 values of 100 characters come to 40000 bytes before any overhead, well above the
        // 16384 that the caller insists on.
        for (int i = 0; i < 400; ++i) store.setString("key" + std::to_string(i), std::string(100, 'v'));
    }
    return readFile(scratch / "prefs.sqlite");
}

// Builds a sound SQLite file without a prefs table. SQLite itself opens it without complaint, so
// the store has to look at the layout, not only at the file format.
void makeForeignDatabase(const fs::path& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE scores (name TEXT, points INTEGER)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

struct BrokenCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

TEST(PreferenceStoreBroken, UnusableFileIsMovedAsideAndAnEmptyStoreUsed) {
    const std::string valid = makeValidStoreBytes();
    // Guards the cases below: half of the file must still be sizeable, and the damage that starts
    // at byte 4096 needs enough bytes to hit.
    ASSERT_GT(valid.size(), 16384u);
    const std::vector<BrokenCase> cases = {
        {"garbage bytes", [](const fs::path& p) { writeFile(p, std::string(5000, '\x5a') + "not a database"); }},
        {"truncated database", [&](const fs::path& p) { writeFile(p, valid.substr(0, valid.size() / 2)); }},
        {"header only", [&](const fs::path& p) { writeFile(p, valid.substr(0, 60)); }},
        {"damaged pages", [&](const fs::path& p) {
             std::string bytes = valid;
             // Leaves the first 4096 bytes alone, so the header still reads as a database and the
             // damage shows only further in. From there every seventh byte is overwritten.
             for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = '\xff';
             writeFile(p, bytes);
         }},
        {"database of another layout", [](const fs::path& p) { makeForeignDatabase(p); }},
        {"folder in the file's place", [](const fs::path& p) { fs::create_directory(p); }},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        testutil::TempFolder folder;
        const fs::path file = folder / "prefs.sqlite";
        c.make(file);
        // The folder case has no bytes to compare, so for it only the move itself is checked.
        const bool wasFile = fs::is_regular_file(file);
        const std::string before = wasFile ? readFile(file) : std::string();
        const std::uint64_t seq = plat::log::nextSeq();

        {
            PreferenceStore store(folder.str(), fixedClock());
            EXPECT_TRUE(store.isPersistent());
            EXPECT_TRUE(store.entries().empty());
            store.setInt("fresh", 1);
        }
        const fs::path moved = folder / "prefs.sqlite.broken-1700000000";
        ASSERT_TRUE(fs::exists(moved));
        if (wasFile) {
            EXPECT_EQ(readFile(moved), before);
        }
        // The log line must carry the new name, so that someone reading it can find the old data.
        EXPECT_TRUE(errorLoggedSince(seq, "prefs.sqlite.broken-1700000000"));
        // The second opening must accept the replacement file. If it were moved aside as well,
        // "fresh" would be lost and the count below would rise to 2.
        EXPECT_EQ(PreferenceStore(folder.str(), fixedClock()).getInt("fresh", 0), 1);
        EXPECT_EQ(brokenFilesIn(folder.path()).size(), 1u);
    }
}

TEST(PreferenceStoreBroken, ABrokenFilesLeftoverJournalGoesAsideWithIt) {
    // What SQLite leaves beside a store that died mid-write belongs to that store: a new store
    // must never replay it, so it moves aside under the broken file's name.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        SCOPED_TRACE(suffix);
        testutil::TempFolder folder;
        const fs::path file = folder / "prefs.sqlite";
        writeFile(file, std::string(5000, '\x5a') + "not a database");
        const std::string leftover = std::string("left by the broken store ") + suffix;
        writeFile(folder / (std::string("prefs.sqlite") + suffix), leftover);
        {
            PreferenceStore store(folder.str(), fixedClock());
            EXPECT_TRUE(store.isPersistent());
            store.setInt("fresh", 1);
        }
        // The suffix goes after the number, as in prefs.sqlite.broken-1700000000-wal, so the
        // leftover still carries the name of its database as SQLite expects.
        const fs::path moved = folder / (std::string("prefs.sqlite.broken-1700000000") + suffix);
        ASSERT_TRUE(fs::exists(moved));
        EXPECT_EQ(readFile(moved), leftover);
        const fs::path companion = folder / (std::string("prefs.sqlite") + suffix);
        // The new store may have a companion file of its own, so one may exist here; it just must
        // not hold the old bytes.
        if (fs::exists(companion)) {
            EXPECT_NE(readFile(companion), leftover);
        }
        EXPECT_EQ(PreferenceStore(folder.str(), fixedClock()).getInt("fresh", 0), 1);
    }
}

TEST(PreferenceStoreBroken, TakenNamesGetANumberSuffix) {
    testutil::TempFolder folder;
    writeFile(folder / "prefs.sqlite.broken-1700000000", "first");
    writeFile(folder / "prefs.sqlite.broken-1700000000-1", "second");
    writeFile(folder / "prefs.sqlite", "third, not a database either, long enough to be read as a header....");
    PreferenceStore store(folder.str(), fixedClock());
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(readFile(folder / "prefs.sqlite.broken-1700000000"), "first");
    EXPECT_EQ(readFile(folder / "prefs.sqlite.broken-1700000000-1"), "second");
    // The plain name and "-1" are taken, so the third file lands on "-2". The two reads above show
    // that neither earlier file was overwritten.
    EXPECT_EQ(readFile(folder / "prefs.sqlite.broken-1700000000-2").substr(0, 5), "third");
}

TEST(PreferenceStoreBroken, ZeroLengthFileIsAFreshStore) {
    testutil::TempFolder folder;
    // SQLite takes an empty file for a new database, so there is nothing to rescue and no error to
    // log.
    writeFile(folder / "prefs.sqlite", "");
    const std::uint64_t seq = plat::log::nextSeq();
    PreferenceStore store(folder.str(), fixedClock());
    EXPECT_TRUE(store.isPersistent());
    EXPECT_TRUE(brokenFilesIn(folder.path()).empty());
    EXPECT_FALSE(errorLoggedSince(seq, "preference store"));
    store.setInt("x", 1);
    EXPECT_EQ(store.getInt("x", 0), 1);
}

TEST(PreferenceStoreBroken, UnusableFolderFallsBackToMemory) {
    testutil::TempFolder folder;
    // Nothing can be created beneath a regular file, so neither the folder nor the database can
    // come into being, whatever the user's rights.
    const fs::path notAFolder = folder / "plain-file";
    writeFile(notAFolder, "x");
    const std::uint64_t seq = plat::log::nextSeq();
    PreferenceStore store(notAFolder.string(), fixedClock());
    EXPECT_FALSE(store.isPersistent());
    EXPECT_TRUE(errorLoggedSince(seq, "kept in memory"));
    store.setString("still", "works");
    EXPECT_EQ(store.getString("still", ""), "works");
    // The file that blocked the folder must be left as it was, neither replaced nor moved.
    EXPECT_EQ(readFile(notAFolder), "x");
}

}  // namespace
