// The downloader against a real HTTP server on 127.0.0.1: whole 200 answers arrive on the main
// thread through poll(); slow servers, dropped connections, other statuses, oversized bodies
// and other schemes fail; callbacks may start downloads or end the downloader; destroying it
// with downloads running neither waits for them nor runs their callbacks.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/LocalHttpServer.h"
#include "platform/services/Downloader.h"

namespace {

using Clock = std::chrono::steady_clock;

// Polls until nothing is pending, for at most ten seconds of real time.
void drain(plat::Downloader& dl) {
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (dl.pending() > 0 && Clock::now() < until) {
        dl.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

class DownloaderTest : public ::testing::Test {
protected:
    testhttp::LocalHttpServer server;
    std::unique_ptr<plat::Downloader> dl = plat::makeDownloader();

    plat::DownloadResult fetchOne(const std::string& url, plat::DownloadLimits limits) {
        plat::DownloadResult got;
        int calls = 0;
        dl->fetch(url, limits, [&](const plat::DownloadResult& r) {
            got = r;
            ++calls;
        });
        drain(*dl);
        EXPECT_EQ(calls, 1) << url;
        return got;
    }
};

TEST_F(DownloaderTest, OnlyWholeAnswersWithStatus200WithinTheLimitsLoad) {
    server.document = "<root/>";
    struct Case {
        const char* why;
        std::string url;
        plat::DownloadLimits limits;
        bool ok;
        long status;
        const char* errorHas;
    };
    const Case cases[] = {
        {"a good document", server.url("/games.xml"), {5, 1 << 20}, true, 200, ""},
        {"a picture", server.url("/icon.png"), {5, 8 << 20}, true, 200, ""},
        {"a missing page", server.url("/nothing-here"), {5, 1 << 20}, false, 404, "status 404"},
        {"a server slower than the limit", server.url("/slow"), {0.3, 1 << 20}, false, 0, "within"},
        {"a dropped connection", server.url("/drop"), {5, 1 << 20}, false, 0, ""},
        {"a body over the limit, its length given", server.url("/huge"), {5, 1 << 20}, false, 0, "larger than"},
        {"a body over the limit, no length given", server.url("/endless"), {5, 1 << 20}, false, 0, "larger than"},
        {"nobody listening", "http://127.0.0.1:1/x", {5, 1 << 20}, false, 0, ""},
        {"a file link", "file:///etc/passwd", {5, 1 << 20}, false, 0, "only http and https"},
        {"a ftp link", "ftp://127.0.0.1/x", {5, 1 << 20}, false, 0, "only http and https"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const plat::DownloadResult r = fetchOne(c.url, c.limits);
        EXPECT_EQ(r.ok, c.ok) << r.error;
        EXPECT_EQ(r.url, c.url);
        if (c.status) {
            EXPECT_EQ(r.status, c.status);
        }
        EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << r.error;
        EXPECT_EQ(r.error.empty(), c.ok);
        if (!c.ok) {
            EXPECT_TRUE(r.body.empty());
        }
    }
    EXPECT_EQ(fetchOne(server.url("/games.xml"), {5, 1 << 20}).body, "<root/>");
}

TEST_F(DownloaderTest, ResultsArriveOnlyThroughPollOnTheCallersThread) {
    server.document = "<root/>";
    const auto caller = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    for (int i = 0; i < 4; ++i)
        dl->fetch(server.url("/games.xml"), {}, [&](const plat::DownloadResult&) { ranOn.push_back(std::this_thread::get_id()); });
    EXPECT_EQ(dl->pending(), 4u);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(ranOn.empty());  // nothing runs until poll
    drain(*dl);
    ASSERT_EQ(ranOn.size(), 4u);
    for (const auto& id : ranOn) EXPECT_EQ(id, caller);
}

TEST_F(DownloaderTest, ACallbackMayStartAnotherDownloadOrEndTheDownloader) {
    server.document = "<root/>";
    std::vector<std::string> got;
    dl->fetch(server.url("/games.xml"), {}, [&](const plat::DownloadResult&) {
        got.push_back("first");
        dl->fetch(server.url("/icon.png"), {5, 8 << 20}, [&](const plat::DownloadResult& r) {
            got.push_back(r.ok ? "second" : "second failed");
        });
    });
    drain(*dl);
    EXPECT_EQ(got, (std::vector<std::string>{"first", "second"}));

    int after = 0;
    for (int i = 0; i < 3; ++i)
        dl->fetch("file:///x", {}, [&](const plat::DownloadResult&) {
            ++after;
            dl.reset();
        });
    while (dl) dl->poll();
    EXPECT_EQ(after, 1);  // the others went with the downloader
}

TEST_F(DownloaderTest, DestroyingTheDownloaderDoesNotWaitForRunningDownloads) {
    bool called = false;
    for (int i = 0; i < 3; ++i)
        dl->fetch(server.url("/slow"), {20, 1 << 20}, [&](const plat::DownloadResult&) { called = true; });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // let them connect
    const auto before = Clock::now();
    dl.reset();
    // The server holds its answers for 30 s; the downloader lets them go at once.
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(5));
    EXPECT_FALSE(called);
}

TEST_F(DownloaderTest, ATimeLimitAboveTheMostOrNotAboveZeroIsTheMost) {
    // The limit is only capped, so a long limit still lets a good answer through.
    for (double seconds : {0.0, -1.0, 1e9}) {
        server.document = "<root/>";
        EXPECT_TRUE(fetchOne(server.url("/games.xml"), {seconds, 1 << 20}).ok) << seconds;
    }
}

}  // namespace
