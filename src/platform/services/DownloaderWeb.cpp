// The browser's downloader: each download is a fetch() in the page, aborted when it runs past
// its time (connecting included) or grows past its size, with the failures the desktop's
// libcurl downloader reports. The page keeps the answers; poll() takes the finished ones into
// the game's memory on the main thread, where the browser runs everything anyway.
#include <emscripten.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/Downloader.h"
#include "platform/services/LinkCheck.h"

// Starts a fetch of `url` and returns its number in the page's table of downloads.
EM_JS(int, plat_fetch_start, (const char* url, double timeoutMs, double maxBytes), {
    const table = Module.spinnerDownloads || (Module.spinnerDownloads = {next: 1, jobs: {}});
    const id = table.next++;
    const job = {done: false, status: 0, body: null, error: "", abort: new AbortController()};
    table.jobs[id] = job;
    let timedOut = false;
    const timer = setTimeout(function() { timedOut = true; job.abort.abort(); }, timeoutMs);
    const finish = function(error) {
        if (job.done) return;
        clearTimeout(timer);
        job.done = true;
        job.error = error;
        if (error) job.abort.abort();
    };
    const tooLarge = "the answer is larger than " + maxBytes + " bytes";
    fetch(UTF8ToString(url), {signal: job.abort.signal, credentials: "omit", cache: "no-store"})
        .then(async function(response) {
            job.status = response.status;
            if (response.status !== 200) return finish("the server answered with status " + response.status);
            if (Number(response.headers.get("content-length") || 0) > maxBytes) return finish(tooLarge);
            const reader = response.body.getReader();
            const parts = [];
            let size = 0;
            for (;;) {
                const next = await reader.read();
                if (next.done) break;
                size += next.value.length;
                if (size > maxBytes) return finish(tooLarge);
                parts.push(next.value);
            }
            job.body = new Uint8Array(size);
            let at = 0;
            for (const part of parts) { job.body.set(part, at); at += part.length; }
            finish("");
        })
        .catch(function(e) {
            finish(timedOut ? "no whole answer within " + timeoutMs / 1000 + " s"
                            : "it could not be fetched (" + (e && e.message ? e.message : e) + ")");
        });
    return id;
});

// 0 while download `id` runs; 1 once it has finished.
EM_JS(int, plat_fetch_done, (int id), { return Module.spinnerDownloads.jobs[id].done ? 1 : 0; });
EM_JS(int, plat_fetch_status, (int id), { return Module.spinnerDownloads.jobs[id].status; });
// The answer's size in bytes, or -1 when the download failed.
EM_JS(int, plat_fetch_size, (int id), {
    const job = Module.spinnerDownloads.jobs[id];
    return job.error ? -1 : job.body.length;
});
EM_JS(void, plat_fetch_copy_body, (int id, char* out), { HEAPU8.set(Module.spinnerDownloads.jobs[id].body, out); });
EM_JS(int, plat_fetch_error_size, (int id), { return lengthBytesUTF8(Module.spinnerDownloads.jobs[id].error); });
EM_JS(void, plat_fetch_copy_error, (int id, char* out, int capacity), {
    stringToUTF8(Module.spinnerDownloads.jobs[id].error, out, capacity);
});
// Stops download `id` if it still runs and forgets it.
EM_JS(void, plat_fetch_forget, (int id), {
    const job = Module.spinnerDownloads.jobs[id];
    if (!job.done) job.abort.abort();
    delete Module.spinnerDownloads.jobs[id];
});

namespace plat {

namespace {

double timeLimitMs(double seconds) {
    if (!(seconds > 0) || seconds > kMaxDownloadSeconds) seconds = kMaxDownloadSeconds;
    return seconds * 1000.0;
}

// What the page's table holds for a finished download.
DownloadResult takeResult(int id, const std::string& url) {
    DownloadResult result;
    result.url = url;
    result.status = plat_fetch_status(id);
    if (const int size = plat_fetch_size(id); size >= 0) {
        result.ok = true;
        result.body.resize(static_cast<std::size_t>(size));
        if (size > 0) plat_fetch_copy_body(id, result.body.data());
    } else {
        std::string why(static_cast<std::size_t>(plat_fetch_error_size(id)) + 1, '\0');
        plat_fetch_copy_error(id, why.data(), static_cast<int>(why.size()));
        why.pop_back();
        result.error = why;
    }
    return result;
}

class WebDownloader final : public Downloader {
public:
    ~WebDownloader() override {
        for (const auto& [id, job] : running_) plat_fetch_forget(id);
        *alive_ = false;
    }

    void fetch(const std::string& url, DownloadLimits limits, Done done) override {
        if (!links::isWebLink(url)) {
            DownloadResult refused;
            refused.url = url;
            refused.error = "only http and https links are downloaded";
            refused_.push_back({std::move(refused), std::move(done)});
            return;
        }
        const int id = plat_fetch_start(url.c_str(), timeLimitMs(limits.timeoutSeconds),
                                        static_cast<double>(limits.maxBytes));
        running_[id] = {url, std::move(done)};
    }

    void poll() override {
        // Callbacks may start new downloads, so the finished ones are taken out first.
        std::vector<std::pair<DownloadResult, Done>> finished = std::move(refused_);
        refused_.clear();
        for (auto it = running_.begin(); it != running_.end();) {
            if (plat_fetch_done(it->first) == 0) {
                ++it;
                continue;
            }
            finished.push_back({takeResult(it->first, it->second.url), std::move(it->second.done)});
            plat_fetch_forget(it->first);
            it = running_.erase(it);
        }
        const std::shared_ptr<bool> alive = alive_;
        for (auto& [result, done] : finished) {
            if (done) done(result);
            if (!*alive) return;  // the callback destroyed this downloader
        }
    }

    std::size_t pending() const override { return running_.size() + refused_.size(); }

private:
    struct Job {
        std::string url;
        Done done;
    };
    std::map<int, Job> running_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<std::pair<DownloadResult, Done>> refused_;
};

}  // namespace

std::unique_ptr<Downloader> makeDownloader() { return std::make_unique<WebDownloader>(); }

}  // namespace plat
