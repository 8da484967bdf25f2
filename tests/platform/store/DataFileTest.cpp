// The safe file readers and writers of the data folder: whatever sits at a path (a folder, a
// pipe with or without a writer, a socket, a device, a link to nothing, a file too large), a
// read or a write comes back at once with a verdict; JSON nests only as deep as allowed; a
// replacement never leaves half a file; nothing is appended past a full disk.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/TempFolder.h"
#include "platform/store/DataFile.h"
#include "platform/store/FaultKit.h"

namespace {

namespace fs = std::filesystem;
namespace df = plat::datafile;

// A table pairs each kind of thing that can sit at a path with the status a read must give. The
// tests make it in a new folder and try the reader or the writers on it, in a child with a time
// limit where a call could hang, and get back a text that is empty on success. The other tests
// cover nesting, replacing, a full disk and moving aside. The nested text alternates arrays and
// objects and closes them in reverse order, so depth 2 gives [{"k":1}].
std::string nested(int depth, const std::string& inner = "1") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += i % 2 == 0 ? "[" : "{\"k\":";
    text += inner;
    for (int i = depth - 1; i >= 0; --i) text += i % 2 == 0 ? "]" : "}";
    return text;
}

// The switch has no default, so a compiler that checks enum switches can point out a status added
// later. The last return covers a value outside the enum.
const char* statusName(df::Status s) {
    switch (s) {
        case df::Status::Ok: return "ok";
        case df::Status::Missing: return "missing";
        case df::Status::Unusable: return "unusable";
    }
    return "?";
}

// The expected status is that of a read. The replacement test also uses it to pick the targets
// that writers must refuse.
struct PathCase {
    const char* name;
    std::function<bool(const std::string&)> make;  // null: leave the path empty
    df::Status expected;
};

// Every kind of thing that can sit at a path, for the readers and the writers alike.
const std::vector<PathCase>& pathCases() {
    // The last two cases fix the limit as inclusive: kMaxFileBytes bytes are read, one more is
    // refused. A read of /dev/zero never reaches an end, so waiting for one would hang. A link to
    // nothing is unusable, not missing, because the link itself is there. The sparse file needs
    // the LL suffix, since 4 shifted by 30 does not fit a 32-bit int.
    static const std::vector<PathCase> cases = {
        {"nothing", nullptr, df::Status::Missing},
        {"an empty file", [](const std::string& p) { return fault::writeFile(p, ""); }, df::Status::Ok},
        {"a small file", [](const std::string& p) { return fault::writeFile(p, "{\"a\":1}"); }, df::Status::Ok},
        {"a link to a file",
         [](const std::string& p) { return fault::writeFile(p + ".real", "x") && fault::makeLink(p + ".real", p); },
         df::Status::Ok},
        {"a folder", fault::makeFolder, df::Status::Unusable},
        {"a named pipe", fault::makeFifo, df::Status::Unusable},
        {"a socket", fault::makeSocket, df::Status::Unusable},
        {"a link to a device", [](const std::string& p) { return fault::makeLink("/dev/zero", p); },
         df::Status::Unusable},
        {"a link to nothing", [](const std::string& p) { return fault::makeLink("/nonexistent/x", p); },
         df::Status::Unusable},
        {"a sparse file of 4 GiB", [](const std::string& p) { return fault::makeSparseFile(p, 4LL << 30); },
         df::Status::Unusable},
        {"a file one byte over the limit",
         [](const std::string& p) { return fault::writeFile(p, std::string(df::kMaxFileBytes + 1, ' ')); },
         df::Status::Unusable},
        {"a file right at the limit",
         [](const std::string& p) { return fault::writeFile(p, std::string(df::kMaxFileBytes, ' ')); }, df::Status::Ok},
    };
    return cases;
}

TEST(DataFile, EveryKindOfThingAtAPathIsReadOrRefusedAtOnce) {
    for (const PathCase& c : pathCases()) {
        SCOPED_TRACE(c.name);
        testutil::TempFolder folder;
        const std::string path = (folder / "file.json").string();
        // Calling an empty std::function throws, so the case with nothing at the path has to skip
        // this step.
        if (c.make) {
            ASSERT_TRUE(c.make(path));
        }
        const std::string verdict = fault::inChild(
            [&]() -> std::string {
                const df::Read r = df::read(path);
                if (r.status != c.expected) return std::string("read gave ") + statusName(r.status) + ": " + r.why;
                if (r.status == df::Status::Unusable && r.why.empty()) return "an unusable file came without a reason";
                // Compared with a separate reading of the same path, so a shortened or altered
                // result is noticed even when the status is right.
                if (r.status == df::Status::Ok && r.bytes != fault::readFile(path)) return "the bytes differ";
                return {};
            },
            10);
        EXPECT_EQ(verdict, "");
    }
}

TEST(DataFile, APipeWithAWriterIsRefusedToo) {
    testutil::TempFolder folder;
    const std::string path = (folder / "remote-config.json").string();
    ASSERT_TRUE(fault::makeFifo(path));
    // On Linux a pipe opened for both reading and writing does not wait for another party, and the
    // same descriptor can read the contents back at the end.
    const int writer = ::open(path.c_str(), O_RDWR | O_NONBLOCK);  // keeps the pipe open, with data in it
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "{}", 2), 2);
    // With a writer and data present a plain read would return "{}", so the refusal has to rest on
    // what kind of file this is.
    const df::Read r = df::read(path);
    EXPECT_EQ(r.status, df::Status::Unusable);
    EXPECT_NE(r.why.find("pipe"), std::string::npos) << r.why;
    std::string why;
    EXPECT_FALSE(df::append(path, "line\n", why));  // nothing goes into the pipe either
    char buffer[16];
    // Two bytes show that both calls left the pipe alone: a read would have taken the "{}", and
    // the append would have made it seven.
    EXPECT_EQ(::read(writer, buffer, sizeof buffer), 2);
    ::close(writer);
}

TEST(DataFile, JsonNestsOnlyAsDeepAsAllowed) {
    // The two flags tell broken text from text that is merely too deep. In the cut case each pair
    // of levels opens with 6 characters, so 150,000 characters hold 50,000 open levels, and the
    // depth is reported before the missing end is reached.
    const struct {
        const char* name;
        std::string text;
        bool ok;
        bool tooDeep;
    } cases[] = {
        {"flat", "{\"BannerAd\":true}", true, false},
        {"at the limit", nested(df::kMaxJsonDepth), true, false},
        {"one past the limit", nested(df::kMaxJsonDepth + 1), false, true},
        {"a hundred thousand levels", nested(100000), false, true},
        {"deep inside a wide document", "{\"a\":[1,2,3],\"b\":" + nested(5000) + ",\"c\":true}", false, true},
        {"not JSON", "{BannerAd", false, false},
        {"deep and then broken", nested(100000).substr(0, 150000), false, true},
        {"empty", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        bool tooDeep = false;
        const auto value = df::parseJson(c.text, why, df::kMaxJsonDepth, &tooDeep);
        EXPECT_EQ(value.has_value(), c.ok) << why;
        EXPECT_EQ(tooDeep, c.tooDeep) << why;
        if (value) {
            // What the readers hand on is copied, compared and printed by the game.
            const nlohmann::json copy = *value;
            // Copying, comparing and printing all descend level by level, so the case at the limit
            // shows that the allowed depth does not exhaust the stack.
            EXPECT_EQ(copy, *value);
            EXPECT_FALSE(copy.dump().empty());
        } else {
            EXPECT_FALSE(why.empty());
        }
    }
}

TEST(DataFile, AReplacementIsAllOrNothing) {
    testutil::TempFolder folder;
    const std::string path = (folder / "consent.json").string();
    std::string why;
    ASSERT_TRUE(df::replace(path, "{\"accepted\":true}\n", why)) << why;
    EXPECT_EQ(fault::readFile(path), "{\"accepted\":true}\n");
    // Opening a pipe for writing normally waits for a reader, so a replacement that simply opened
    // this name could hang. It has to clear the name first.
    ASSERT_TRUE(fault::makeFifo(path + ".new"));  // left by something else
    ASSERT_TRUE(df::replace(path, "{\"accepted\":false}\n", why)) << why;
    EXPECT_EQ(fault::readFile(path), "{\"accepted\":false}\n");
    // Looks at the name itself without following links, so even a dangling link left there would
    // be found.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".new")));

    for (const PathCase& c : pathCases()) {
        if (c.expected != df::Status::Unusable || !c.make) continue;
        SCOPED_TRACE(c.name);
        testutil::TempFolder other;
        const std::string target = (other / "notifications.json").string();
        ASSERT_TRUE(c.make(target));
        if (df::kindOf(target) != df::Kind::Other) continue;  // a large file may be written over
        const std::string verdict = fault::inChild(
            [&]() -> std::string {
                std::string w;
                // Both writers are tried before the verdict, so each is exercised on every target.
                // They run in the child because opening a pipe without a reader can block.
                const bool replaced = df::replace(target, "[]\n", w);
                const bool appended = df::append(target, "{}\n", w);
                if (replaced || appended) return "wrote over " + std::string(c.name);
                return {};
            },
            10);
        EXPECT_EQ(verdict, "");
    }
}

TEST(DataFile, AFullDiskKeepsTheOldContentsWhole) {
    if (!fault::canMountTmpfs()) GTEST_SKIP() << "this machine does not let a test mount a tmpfs";
    testutil::TempFolder mountPoint;
    const std::string verdict = fault::inChild([&]() -> std::string {
        const std::string dir = mountPoint.str();
        // An empty text means that the mount of 65,536 bytes worked. Otherwise the reason travels
        // back as a skip.
        if (std::string why = fault::mountTmpfs(dir, 64 * 1024); !why.empty()) return fault::skip(why);
        const std::string schedule = dir + "/notifications.json";
        const std::string events = dir + "/analytics.jsonl";
        std::string why;
        // Both files are written while there is still room, and their contents are what the later
        // checks compare with.
        if (!df::replace(schedule, "[1]\n", why) || !df::append(events, "{\"event\":\"a\"}\n", why))
            return "the first writes failed: " + why;
        if (!fault::fillUp(dir + "/filler")) return "the disk never filled up";
        // The 8192 spaces keep the text valid JSON but make it too large for any small gap, so the
        // write fails and the old file must stay as it was.
        if (df::replace(schedule, std::string(8192, ' ') + "[2]\n", why))
            return "a replacement past a full disk succeeded";
        if (fault::readFile(schedule) != "[1]\n") return "the old schedule was spoiled";
        // Part of a long line may fit before the disk refuses the rest. That part must be taken
        // back, or the next event would be glued to a cut line.
        if (df::append(events, std::string(8192, 'e') + "\n", why)) return "an append past a full disk succeeded";
        if (fault::readFile(events) != "{\"event\":\"a\"}\n") return "a cut line was left behind";
        return {};
    });
    if (fault::isSkip(verdict)) GTEST_SKIP() << verdict;
    EXPECT_EQ(verdict, "");
}

TEST(DataFile, MovingAsideKeepsEveryEarlierBrokenFile) {
    testutil::TempFolder folder;
    const std::string path = (folder / "consent.json").string();
    std::string why;
    ASSERT_TRUE(fault::writeFile(path, "first"));
    // The time is passed in, so the new name is predictable. A second move within the same second
    // finds that name taken and gets "-1" added.
    EXPECT_EQ(df::moveAside(path, 1700000000, why), path + ".broken-1700000000");
    ASSERT_TRUE(fault::makeFolder(path));
    EXPECT_EQ(df::moveAside(path, 1700000000, why), path + ".broken-1700000000-1");
    EXPECT_EQ(fault::readFile(path + ".broken-1700000000"), "first");
    EXPECT_TRUE(fs::is_directory(path + ".broken-1700000000-1"));
    // Nothing is left at the path by now, so the move fails: the returned name is empty and the
    // reason is in the last argument.
    EXPECT_EQ(df::moveAside(path, 1700000000, why), "");
    EXPECT_FALSE(why.empty());
}

}  // namespace
