// The browser's downloader against the test server of tests/web/downloads.mjs (web/serve.py
// --checks): whole answers within the limits arrive, and every other answer fails as the
// interface says: a status other than 200, past the time limit, past the size limit (with or
// without a declared length), no connection, a link that is not http or https. Built only by
// the web build; it prints "check: ok|FAILED ..." lines and then "check: done" for the page.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/Downloader.h"

namespace {

struct Case {
    const char* what;
    std::string url;
    plat::DownloadLimits limits;
    bool ok;
    long status;
    std::string body;       // the exact body when ok
    std::string errorPart;  // a part of the reason when not ok
};

std::unique_ptr<plat::Downloader> downloader;
int failures = 0;
bool handedBack = false;

void report(const Case& c, const plat::DownloadResult& r) {
    const bool right = r.ok == c.ok && r.status == c.status && r.url == c.url &&
                       (c.ok ? r.body == c.body && r.error.empty()
                             : r.body.empty() && r.error.find(c.errorPart) != std::string::npos);
    if (!right) ++failures;
    std::printf("check: %s: %s (ok %d, status %ld, %zu bytes, error \"%s\")\n", right ? "ok" : "FAILED", c.what,
                r.ok ? 1 : 0, r.status, r.body.size(), r.error.c_str());
}

void frame() {
    downloader->poll();
    if (downloader->pending() != 0) return;
    std::printf("check: %s\n", failures == 0 ? "done" : "done with failures");
    emscripten_cancel_main_loop();
}

}  // namespace

int main() {
    const std::string here = "http://127.0.0.1:" + std::to_string(EM_ASM_INT({ return Number(location.port); }));
    // A port nothing listens on, chosen by the test (downloader-check.html?closed=PORT).
    const std::string closed = "http://127.0.0.1:" + std::to_string(EM_ASM_INT({
        return Number(new URLSearchParams(location.search).get('closed')) || 1;
    }));
    const std::string hello = "hello from the page's server\n";
    static const std::vector<Case> cases = {
        {"a whole answer", here + "/checks/hello.txt", {5.0, 1u << 20}, true, 200, hello, ""},
        {"an answer exactly at the size limit", here + "/checks/hello.txt", {5.0, hello.size()}, true, 200, hello,
         ""},
        {"a missing page", here + "/checks/missing.txt", {5.0, 1u << 20}, false, 404, "", "404"},
        {"a declared length past the limit", here + "/checks/hello.txt", {5.0, 10}, false, 200, "", "larger than 10"},
        {"an undeclared length past the limit", here + "/checks/unsized", {5.0, 1000}, false, 200, "",
         "larger than 1000"},
        {"an answer past its time", here + "/checks/slow", {0.5, 1u << 20}, false, 0, "", "within 0.5 s"},
        {"a time limit of 0 is the longest one", here + "/checks/slow", {0.0, 1u << 20}, true, 200, "late\n", ""},
        {"no server", closed + "/", {5.0, 1u << 20}, false, 0, "", "could not be fetched"},
        {"a file link", "file:///etc/passwd", {5.0, 1u << 20}, false, 0, "", "only http and https"},
        {"another scheme", "ftp://127.0.0.1/x", {5.0, 1u << 20}, false, 0, "", "only http and https"},
    };
    downloader = plat::makeDownloader();
    for (const Case& c : cases) downloader->fetch(c.url, c.limits, [&c](const plat::DownloadResult& r) { report(c, r); });
    // Results come back only from poll(), never from fetch() itself.
    handedBack = false;
    downloader->fetch("file:///x", {}, [](const plat::DownloadResult&) { handedBack = true; });
    std::printf("check: %s: a refused link is handed back by poll(), not by fetch()\n", handedBack ? "FAILED" : "ok");
    if (handedBack) ++failures;
    // A callback may destroy its downloader: the results not yet handed back are dropped.
    static std::unique_ptr<plat::Downloader> doomed = plat::makeDownloader();
    static int calls = 0;
    for (int i = 0; i < 2; ++i) doomed->fetch("file:///y", {}, [](const plat::DownloadResult&) { ++calls; doomed.reset(); });
    doomed->poll();
    std::printf("check: %s: a callback that destroys its downloader is the last one (%d ran)\n",
                calls == 1 ? "ok" : "FAILED", calls);
    if (calls != 1) ++failures;
    emscripten_set_main_loop(frame, 0, true);
    return 0;
}
