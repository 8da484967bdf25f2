// The service files of the data folder against whatever a tester puts there: each service
// starts, warns in the log, falls back to its defaults and keeps running; the files the game
// owns are moved aside and written anew; a bad notification entry costs only itself; a failed
// analytics write is logged once.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/TempFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/ConsentService.h"
#include "platform/services/Network.h"
#include "platform/services/Notifications.h"
#include "platform/services/RemoteConfig.h"
#include "platform/store/DataFile.h"
#include "platform/store/FaultKit.h"

namespace {

namespace fs = std::filesystem;

using fault::logLinesSince;
using fault::movedAside;

// The tests put something bad at a service's path in a new folder, start an engine with that one
// service, and check what was read, logged and left on disk. The list from badFiles feeds the
// remote configuration, consent and schedule tests, whose engines run in a child through
// withEngine. A body run there reports by returning text, empty for success, which the test then
// compares. The remaining tests look at single bad entries and at analytics writes that fail while
// the service is running.
std::string deeplyNested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The name labels a failure. The function puts the bad thing at the given path and returns whether
// that worked, which the tests assert before they start an engine.
struct BadFile {
    const char* name;
    std::function<bool(const std::string&)> make;
};

const std::vector<BadFile>& badFiles() {
    // Built on the first call and then shared, so a test that needs more cases has to add them to
    // a copy. The nested case is 600,000 bytes of well-formed JSON, so its syntax gives no reason
    // to refuse it.
    static const std::vector<BadFile> cases = {
        {"a folder", fault::makeFolder},
        {"a named pipe", fault::makeFifo},
        {"a link to a device", [](const std::string& p) { return fault::makeLink("/dev/zero", p); }},
        {"a 2 MB file", [](const std::string& p) { return fault::writeFile(p, std::string(2 << 20, '[')); }},
        {"300000 levels of nesting", [](const std::string& p) { return fault::writeFile(p, deeplyNested(300000)); }},
        {"not JSON", [](const std::string& p) { return fault::writeFile(p, "{\"accepted\": tru"); }},
        {"invalid UTF-8", [](const std::string& p) { return fault::writeFile(p, "[\"\xff\xfe\"]"); }},
    };
    return cases;
}

// Runs `body` with a headless engine on `folder`, in a child that may not block.
std::string withEngine(const testutil::TempFolder& folder, const std::function<std::string(plat::Engine&)>& body) {
    // The engine is made inside the child, so whatever a service reads while starting falls under
    // the time limit too.
    return fault::inChild(
        [&]() -> std::string {
            plat::Engine engine(plat::EngineConfig{.dataDir = folder.str()});
            return body(engine);
        },
        30);
}

TEST(ServiceFiles, ABadRemoteConfigurationIsAFailedFetchAndStaysWhereItIs) {
    for (const BadFile& c : badFiles()) {
        SCOPED_TRACE(c.name);
        testutil::TempFolder folder;
        ASSERT_TRUE(c.make((folder / "remote-config.json").string()));
        const std::string verdict = withEngine(folder, [](plat::Engine& engine) -> std::string {
            const std::uint64_t seq = plat::log::nextSeq();
            auto* rc = engine.createObject("Services")->add<plat::RemoteConfig>();
            std::optional<bool> fetched;
            bool handled = false;
            rc->addFetchHandler([&](const nlohmann::json&) { handled = true; });
            // Each step starts from the callback of the one before. If one of them never answers,
            // fetched stays empty and the check below fails.
            rc->start([&](bool) { rc->signInAnonymously([&](bool) { rc->fetch([&](bool ok) { fetched = ok; }); }); });
            // The fetch answers after about half a second, some 30 frames, so 60 leave ample room.
            for (int i = 0; i < 60; ++i) engine.runFrame();
            // An empty optional also differs from false, so this catches a fetch that never
            // answered as well as one that succeeded.
            if (fetched != false || handled) return "the fetch did not fail";
            if (logLinesSince(seq, plat::log::Level::Warning, "RemoteConfig: ignoring") != 1)
                return "no warning was logged";
            return {};
        });
        EXPECT_EQ(verdict, "");
        // This file is the tester's to mend, so it is left under its own name, unlike the consent
        // file and the schedule.
        EXPECT_FALSE(movedAside(folder.path(), "remote-config.json"));
    }
}

TEST(ServiceFiles, ABadConsentFileIsMovedAsideAndTheNextAnswerSaved) {
    std::vector<BadFile> cases = badFiles();
    // Well-formed JSON with the right key, but the answer is a number instead of true or false, so
    // parsing alone does not catch it.
    cases.push_back(
        {"an answer of the wrong kind", [](const std::string& p) { return fault::writeFile(p, "{\"accepted\":1}"); }});
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        testutil::TempFolder folder;
        const std::string file = (folder / "consent.json").string();
        ASSERT_TRUE(c.make(file));
        const std::string verdict = withEngine(folder, [&](plat::Engine& engine) -> std::string {
            plat::Network::setOverride(true);
            auto* consent = engine.createObject("Services")->add<plat::ConsentService>();
            // Has to be asked before the form is answered below, because from then on a stored
            // answer is expected.
            if (consent->storedAnswer()) return "an answer was read from a bad file";
            consent->required = true;
            consent->requestInfoUpdate(
                {}, [&](const std::string&) { consent->loadAndShowFormIfRequired([](const std::string&) {}); });
            // The form is requested only from the callback of the update, so frames have to run
            // before it can be on screen.
            for (int i = 0; i < 3; ++i) engine.runFrame();
            if (!consent->formShown()) return "the player was not asked";
            consent->answer(true);
            std::string why;
            // Parses the bytes on disk instead of asking the running service, which could answer
            // from memory. An unreadable file and a stored refusal both differ from true.
            if (plat::ConsentService::parseStored(fault::readFile(file), why) != true)
                return "the new answer was not saved: " + why;
            return {};
        });
        EXPECT_EQ(verdict, "");
        EXPECT_TRUE(movedAside(folder.path(), "consent.json"));
    }
}

TEST(ServiceFiles, ABadScheduleIsMovedAsideAndTheNextOneSaved) {
    for (const BadFile& c : badFiles()) {
        SCOPED_TRACE(c.name);
        testutil::TempFolder folder;
        const std::string file = (folder / "notifications.json").string();
        ASSERT_TRUE(c.make(file));
        const std::string verdict = withEngine(folder, [&](plat::Engine& engine) -> std::string {
            auto* n = engine.createObject("Services")->add<plat::Notifications>();
            if (!n->scheduled().empty()) return "entries were read from a bad file";
            plat::LocalNotification reminder;
            reminder.id = 3;
            reminder.delaySeconds = 3 * 3600;
            n->schedule(reminder);
            int skipped = 0;
            std::string why;
            // Reading the file with the service's own parser shows that a later run could load it.
            // Exactly one entry means nothing of the bad file got into the new one.
            const auto saved = plat::Notifications::parseSchedule(fault::readFile(file), skipped, why);
            if (!saved || saved->size() != 1 || (*saved)[0].id != 3) return "the new schedule was not saved: " + why;
            return {};
        });
        EXPECT_EQ(verdict, "");
        EXPECT_TRUE(movedAside(folder.path(), "notifications.json"));
    }
}

TEST(ServiceFiles, ABadNotificationEntryIsSkippedAndTheOthersKept) {
    // Each entry is valid JSON by itself but wrong as a notification: not an object, a field of
    // the wrong kind, or a number out of range. For example, 1099511627776 is 2 to the power of 40
    // and -3000000000 lies below the lowest 32-bit integer, while 18446744073709551615 is the
    // highest unsigned 64-bit value and too large for a signed one. A colour needs four usable
    // numbers, so two are too few.
    const char* badEntries[] = {
        "1",
        "\"text\"",
        "null",
        "[]",
        R"({"id": "seven"})",
        R"({"id": 1e20})",
        R"({"id": 1099511627776})",
        R"({"id": -3000000000})",
        R"({"delaySeconds": "soon"})",
        R"({"delaySeconds": 1e300})",
        R"({"fireUnixTime": 1.5})",
        R"({"fireUnixTime": 18446744073709551615})",
        R"({"title": 5})",
        R"({"sound": "yes"})",
        R"({"smallIconColor": [1, 2]})",
        R"({"smallIconColor": ["a", 0, 0, 1]})",
        R"({"smallIconColor": [1e300, 0, 0, 1]})",
        R"({"smallIconColor": 5})",
    };
    for (const char* bad : badEntries) {
        SCOPED_TRACE(bad);
        // The bad entry sits between two good ones, so the parser has to keep what it has already
        // read and also carry on afterwards.
        const std::string text = std::string(R"([{"id": 1, "message": " first"}, )") + bad +
                                 R"(, {"id": 2, "delaySeconds": 86400, "smallIconColor": [0, 0.5, 0, 1]}])";
        int skipped = 0;
        std::string why;
        const auto schedule = plat::Notifications::parseSchedule(text, skipped, why);
        ASSERT_TRUE(schedule.has_value()) << why;
        EXPECT_EQ(skipped, 1);
        // Here the reason explains the skipped entry. It does not mean that the whole parse
        // failed, so callers must look at the returned optional for that.
        EXPECT_FALSE(why.empty());
        ASSERT_EQ(schedule->size(), 2u);
        EXPECT_EQ((*schedule)[0].id, 1);
        EXPECT_EQ((*schedule)[0].message, " first");
        EXPECT_EQ((*schedule)[1].id, 2);
        EXPECT_EQ((*schedule)[1].delaySeconds, 86400);
    }
}

TEST(ServiceFiles, AScheduleWithABadEntryIsReadWithAWarningAndKeptInPlace) {
    testutil::TempFolder folder;
    const std::string file = (folder / "notifications.json").string();
    // Of the five entries the one with a text id and the bare 7 are bad, which leaves ids 1, 2 and
    // 3, with id 3 at index 2.
    ASSERT_TRUE(fault::writeFile(file, R"([{"id": 1}, {"id": "x"}, {"id": 2}, 7, {"id": 3}])"));
    const std::uint64_t seq = plat::log::nextSeq();
    plat::Engine engine(plat::EngineConfig{.dataDir = folder.str()});
    auto* n = engine.createObject("Services")->add<plat::Notifications>();
    ASSERT_EQ(n->scheduled().size(), 3u);
    EXPECT_EQ(n->scheduled()[2].id, 3);
    // Both skipped entries share one warning that carries their count.
    EXPECT_EQ(logLinesSince(seq, plat::log::Level::Warning, "skipped 2 bad entries"), 1);
    EXPECT_FALSE(movedAside(folder.path(), "notifications.json"));
}

TEST(ServiceFiles, AFailedAnalyticsWriteIsLoggedOnceForTheWholeSpell) {
    testutil::TempFolder folder;
    const std::string file = (folder / "analytics.jsonl").string();
    ASSERT_TRUE(fault::makeFifo(file));  // moved aside when the service starts
    plat::Engine engine(plat::EngineConfig{.dataDir = folder.str()});
    auto* analytics = engine.createObject("Services")->add<plat::Analytics>();
    EXPECT_TRUE(movedAside(folder.path(), "analytics.jsonl"));
    // With the pipe out of the way, this event goes into a new regular file.
    analytics->logEvent("first");
    EXPECT_EQ(fault::readFile(file).find("\"first\"") != std::string::npos, true);

    // The swap happens after the service has made its check at start, so the failure is met by the
    // append itself.
    fs::remove(file);
    ASSERT_TRUE(fault::makeFolder(file));  // every append is refused now
    const std::uint64_t seq = plat::log::nextSeq();
    for (int i = 0; i < 5; ++i) analytics->logEvent("refused");
    EXPECT_EQ(logLinesSince(seq, plat::log::Level::Error, "Analytics: could not save events"), 1);
    // One event before the failure and five during it make six.
    EXPECT_EQ(analytics->events().size(), 6u);  // the run keeps them all the same

    fs::remove(file);
    // The first write that succeeds ends the spell and is announced once, so a later failure would
    // count as a new one.
    analytics->logEvent("again");
    EXPECT_EQ(logLinesSince(seq, plat::log::Level::Info, "Analytics: events are saved again"), 1);
    EXPECT_NE(fault::readFile(file).find("\"again\""), std::string::npos);
}

TEST(ServiceFiles, AnalyticsOnAFullDiskIsLoggedOnce) {
    // Even when this check passes, the mount in the child can fail. Its reason then comes back
    // marked as a skip and is turned into one at the end.
    if (!fault::canMountTmpfs()) GTEST_SKIP() << "this machine does not let a test mount a tmpfs";
    testutil::TempFolder mountPoint;
    const std::string verdict = fault::inChild([&]() -> std::string {
        if (std::string why = fault::mountTmpfs(mountPoint.str(), 64 * 1024); !why.empty()) return fault::skip(why);
        plat::Engine engine(plat::EngineConfig{.dataDir = mountPoint.str()});
        auto* analytics = engine.createObject("Services")->add<plat::Analytics>();
        // The disk is filled only after the service has started, so the start itself still has
        // room.
        if (!fault::fillUp(mountPoint.str() + "/filler")) return "the disk never filled up";
        const std::uint64_t seq = plat::log::nextSeq();
        // The padding makes each event larger than 8 KB, so it cannot slip into a small gap left
        // on the disk.
        for (int i = 0; i < 5; ++i) analytics->logEvent("App_First_Install", {{"padding", std::string(8192, 'p')}});
        if (logLinesSince(seq, plat::log::Level::Error, "Analytics: could not save events") != 1)
            return "the failed writes were not logged exactly once";
        return {};
    });
    if (fault::isSkip(verdict)) GTEST_SKIP() << verdict;
    EXPECT_EQ(verdict, "");
}

}  // namespace
