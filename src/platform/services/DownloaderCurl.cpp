// The desktop downloader: libcurl's multi interface on one worker thread. fetch() queues a
// transfer and wakes the worker; the worker runs every transfer at once, each with its own time
// limit (connecting included) and a body that stops growing at its size limit, and queues the
// finished results; poll() hands them to their callbacks on the main thread. Destroying the
// downloader wakes the worker, which drops its transfers and ends; nothing is left running.
//
// libcurl is opened by the worker when the first downloader starts, not linked into the game:
// with the many libraries it brings it would cost every launch a few milliseconds before its
// first frame. A system without it downloads nothing, and each fetch says why.
#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/Downloader.h"
#include "platform/services/LinkCheck.h"

namespace plat {
namespace {

// The libcurl calls the downloader makes, found in the library once it is opened.
struct Curl {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    std::string error;  // why the library is not there; empty when every call was found
};

// Opens libcurl and starts it, once for the process; later calls wait for the first.
const Curl& curl() {
    static const Curl api = [] {
        Curl c;
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = dlerror();
            c.error = std::string("the download library could not be opened: ") + (why ? why : "libcurl.so.4");
            return c;
        }
        bool found = true;
        auto find = [&](auto& call, const char* name) {
            call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(lib, name));
            if (!call) found = false;
        };
        find(c.global_init, "curl_global_init");
        find(c.multi_init, "curl_multi_init");
        find(c.multi_cleanup, "curl_multi_cleanup");
        find(c.multi_wakeup, "curl_multi_wakeup");
        find(c.multi_add_handle, "curl_multi_add_handle");
        find(c.multi_remove_handle, "curl_multi_remove_handle");
        find(c.multi_perform, "curl_multi_perform");
        find(c.multi_poll, "curl_multi_poll");
        find(c.multi_info_read, "curl_multi_info_read");
        find(c.easy_init, "curl_easy_init");
        find(c.easy_cleanup, "curl_easy_cleanup");
        find(c.easy_setopt, "curl_easy_setopt");
        find(c.easy_getinfo, "curl_easy_getinfo");
        find(c.easy_strerror, "curl_easy_strerror");
        if (!found) c.error = "the download library libcurl.so.4 lacks a call the game makes";
        else if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) c.error = "the download library did not start";
        return c;  // the library stays open for the process
    }();
    return api;
}

long timeLimitMs(double seconds) {
    if (!(seconds > 0) || seconds > kMaxDownloadSeconds) seconds = kMaxDownloadSeconds;
    return std::max(1L, static_cast<long>(seconds * 1000.0));
}

// One running transfer; owned by the worker thread.
struct Transfer {
    std::uint64_t id = 0;
    DownloadLimits limits;
    CURL* easy = nullptr;
    DownloadResult result;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
};

std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t->result.body.size() + n > t->limits.maxBytes) {
        t->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    t->result.body.append(data, n);
    return n;
}

class CurlDownloader final : public Downloader {
public:
    // The worker opens the library, so making a downloader waits for nothing.
    CurlDownloader() { worker_ = std::thread([this] { run(); }); }

    ~CurlDownloader() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            if (multi_) curl().multi_wakeup(multi_);
        }
        woken_.notify_all();
        worker_.join();
        *alive_ = false;
    }

    void fetch(const std::string& url, DownloadLimits limits, Done done) override {
        const std::uint64_t id = nextId_++;
        callbacks_[id] = std::move(done);
        auto t = std::make_unique<Transfer>();
        t->id = id;
        t->limits = limits;
        t->result.url = url;
        std::lock_guard lock(mutex_);
        if (!links::isWebLink(url)) {
            t->result.error = "only http and https links are downloaded";
            finished_.push_back(std::move(t->result));
            finishedIds_.push_back(id);
            return;
        }
        queued_.push_back(std::move(t));
        // A worker still opening the library finds the transfer when it is ready.
        if (multi_) curl().multi_wakeup(multi_);
        woken_.notify_all();
    }

    void poll() override {
        std::vector<DownloadResult> results;
        std::vector<std::uint64_t> ids;
        {
            std::lock_guard lock(mutex_);
            results.swap(finished_);
            ids.swap(finishedIds_);
        }
        const std::shared_ptr<bool> alive = alive_;
        for (std::size_t i = 0; i < results.size(); ++i) {
            auto it = callbacks_.find(ids[i]);
            if (it == callbacks_.end()) continue;
            Done done = std::move(it->second);
            callbacks_.erase(it);
            if (done) done(results[i]);
            if (!*alive) return;  // the callback destroyed this downloader
        }
    }

    std::size_t pending() const override { return callbacks_.size(); }

private:
    void start(std::unique_ptr<Transfer> t) {
        if (!unavailable_.empty()) {
            t->result.error = unavailable_;
            finish(*t);
            return;
        }
        const Curl& c = curl();
        CURL* e = c.easy_init();
        if (!e) {
            t->result.error = "could not start the download";
            finish(*t);
            return;
        }
        t->easy = e;
        const long ms = timeLimitMs(t->limits.timeoutSeconds);
        c.easy_setopt(e, CURLOPT_URL, t->result.url.c_str());
        c.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        c.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        c.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        c.easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        c.easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
        c.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms);
        c.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        c.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->limits.maxBytes));
        c.easy_setopt(e, CURLOPT_WRITEFUNCTION, collectBody);
        c.easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        c.easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
        c.easy_setopt(e, CURLOPT_USERAGENT, "SpinnerArena");
        c.easy_setopt(e, CURLOPT_PRIVATE, t.get());
        c.multi_add_handle(multi_, e);
        running_[e] = std::move(t);
    }

    // The result of a transfer that curl has ended with `code`.
    static void judge(Transfer& t, CURLcode code) {
        DownloadResult& r = t.result;
        if (t.easy) curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            r.error = "the answer is larger than " + std::to_string(t.limits.maxBytes) + " bytes";
        else if (code == CURLE_OPERATION_TIMEDOUT)
            r.error = "no whole answer within " + std::to_string(timeLimitMs(t.limits.timeoutSeconds) / 1000.0) + " s";
        else if (code != CURLE_OK)
            r.error = t.error[0] ? std::string(t.error) : std::string(curl().easy_strerror(code));
        else if (r.status != 200)
            r.error = "the server answered with status " + std::to_string(r.status);
        r.ok = r.error.empty();
        if (!r.ok) r.body.clear();
    }

    void finish(Transfer& t) {
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(t.result));
        finishedIds_.push_back(t.id);
    }

    void collectDone() {
        const Curl& c = curl();
        int left = 0;
        while (CURLMsg* msg = c.multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* e = msg->easy_handle;
            auto it = running_.find(e);
            if (it == running_.end()) continue;
            judge(*it->second, msg->data.result);
            finish(*it->second);
            c.multi_remove_handle(multi_, e);
            c.easy_cleanup(e);
            running_.erase(it);
        }
    }

    // Without the library every transfer fails at once, with the reason.
    void runWithout() {
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> fresh;
            {
                std::unique_lock lock(mutex_);
                woken_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
                if (stopping_) return;
                fresh.swap(queued_);
            }
            for (auto& t : fresh) start(std::move(t));
        }
    }

    void run() {
        const Curl& c = curl();
        CURLM* multi = c.error.empty() ? c.multi_init() : nullptr;
        {
            std::lock_guard lock(mutex_);
            multi_ = multi;
            if (!multi_) unavailable_ = c.error.empty() ? "could not start the downloads" : c.error;
        }
        if (!multi_) {
            log::error("Downloads are off: " + unavailable_);
            runWithout();
            return;
        }
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> fresh;
            {
                std::lock_guard lock(mutex_);
                if (stopping_) break;
                fresh.swap(queued_);
            }
            for (auto& t : fresh) start(std::move(t));
            int active = 0;
            c.multi_perform(multi_, &active);
            collectDone();
            c.multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        for (auto& [e, t] : running_) {
            c.multi_remove_handle(multi_, e);
            c.easy_cleanup(e);
        }
        running_.clear();
        std::lock_guard lock(mutex_);
        c.multi_cleanup(multi_);
        multi_ = nullptr;
    }

    // Main thread only.
    std::map<std::uint64_t, Done> callbacks_;
    std::uint64_t nextId_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Shared, under mutex_.
    std::mutex mutex_;
    bool stopping_ = false;
    std::vector<std::unique_ptr<Transfer>> queued_;
    std::vector<DownloadResult> finished_;
    std::vector<std::uint64_t> finishedIds_;
    CURLM* multi_ = nullptr;   // set by the worker once the library is open; null before and without it
    std::string unavailable_;  // why there are no downloads (no library); set with multi_
    std::condition_variable woken_;  // wakes a worker without the library
    // Worker thread only.
    std::map<CURL*, std::unique_ptr<Transfer>> running_;
    std::thread worker_;
};

}  // namespace

std::unique_ptr<Downloader> makeDownloader() { return std::make_unique<CurlDownloader>(); }

}  // namespace plat
