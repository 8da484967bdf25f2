// The desktop downloader: libcurl's multi interface on one worker thread. fetch() queues a
// transfer and wakes the worker; the worker runs every transfer at once, each with its own time
// limit (connecting included) and a body that stops growing at its size limit, and queues the
// finished results; poll() hands them to their callbacks on the main thread. Destroying the
// downloader wakes the worker, which drops its transfers and ends; nothing is left running.
#include <curl/curl.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/services/Downloader.h"
#include "platform/services/LinkCheck.h"

namespace plat {
namespace {

long timeLimitMs(double seconds) {
    // Written as !(seconds > 0) so that NaN also falls back to the maximum, as zero and negative
    // values do.
    if (!(seconds > 0) || seconds > kMaxDownloadSeconds) seconds = kMaxDownloadSeconds;
    // 0.5 s gives 500 and 60 s gives 20000. A tiny limit such as 0.0004 s would truncate to 0,
    // which curl reads as no limit of its own, so at least 1 ms is kept.
    return std::max(1L, static_cast<long>(seconds * 1000.0));
}

// One running transfer; owned by the worker thread.
struct Transfer {
    std::uint64_t id = 0;
    DownloadLimits limits;
    CURL* easy = nullptr;
    DownloadResult result;
    bool tooLarge = false;
    // curl writes its message here during the transfer, so the buffer must live as long as the
    // easy handle.
    char error[CURL_ERROR_SIZE] = {};
};

// Called by curl on the worker thread for each piece of the body. The size is tested before
// appending, so the body never exceeds maxBytes: with a limit of 10 and 8 bytes held, a piece of 3
// makes 11 and ends the transfer.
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
    CurlDownloader() {
        static std::once_flag once;
        // libcurl's global setup must come before its other calls and is done once per process,
        // however many downloaders are made.
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi_ = curl_multi_init();
        // Started last, once multi_ and the other members the worker uses are ready.
        worker_ = std::thread([this] { run(); });
    }

    ~CurlDownloader() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        // The flag is set before the wake-up, so the worker sees it on its next round. The multi
        // handle may be freed only after the join, because the worker uses it until it ends.
        curl_multi_wakeup(multi_);
        worker_.join();
        curl_multi_cleanup(multi_);
        *alive_ = false;
    }

    void fetch(const std::string& url, DownloadLimits limits, Done done) override {
        const std::uint64_t id = nextId_++;
        // callbacks_ stays on the main thread; the worker gets only the id, which later pairs a
        // result with its callback.
        callbacks_[id] = std::move(done);
        auto t = std::make_unique<Transfer>();
        t->id = id;
        t->limits = limits;
        t->result.url = url;
        std::lock_guard lock(mutex_);
        if (!links::isWebLink(url)) {
            t->result.error = "only http and https links are downloaded";
            // A refused link takes the same way out as a finished transfer, so its callback runs
            // from poll() and never inside fetch().
            finished_.push_back(std::move(t->result));
            finishedIds_.push_back(id);
            return;
        }
        queued_.push_back(std::move(t));
        curl_multi_wakeup(multi_);
    }

    void poll() override {
        std::vector<DownloadResult> results;
        std::vector<std::uint64_t> ids;
        {
            std::lock_guard lock(mutex_);
            // Results are swapped out so that callbacks run without the lock; a callback that
            // calls fetch() would otherwise lock mutex_ a second time.
            results.swap(finished_);
            ids.swap(finishedIds_);
        }
        // This copy keeps the flag readable after a callback has deleted the downloader and its
        // members.
        const std::shared_ptr<bool> alive = alive_;
        for (std::size_t i = 0; i < results.size(); ++i) {
            auto it = callbacks_.find(ids[i]);
            if (it == callbacks_.end()) continue;
            // Moved to a local and erased before the call, so pending() no longer counts this
            // download and the function survives if the downloader is destroyed inside it.
            Done done = std::move(it->second);
            callbacks_.erase(it);
            if (done) done(results[i]);
            if (!*alive) return;  // the callback destroyed this downloader
        }
    }

    std::size_t pending() const override { return callbacks_.size(); }

private:
    void start(std::unique_ptr<Transfer> t) {
        CURL* e = curl_easy_init();
        if (!e) {
            t->result.error = "could not start the download";
            finish(*t);
            return;
        }
        t->easy = e;
        const long ms = timeLimitMs(t->limits.timeoutSeconds);
        curl_easy_setopt(e, CURLOPT_URL, t->result.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are held to the same two protocols, so a server cannot send the transfer on to
        // another kind of address.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms);
        // Keeps curl from using signals for timeouts, which do not work well with threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // Stops early when the server announces too large a size; collectBody() covers answers
        // whose size is not known beforehand.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->limits.maxBytes));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collectBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
        curl_easy_setopt(e, CURLOPT_USERAGENT, "SpinnerArena");
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        curl_multi_add_handle(multi_, e);
        // Moving the unique_ptr leaves the Transfer at its address, so the pointers given to curl
        // above stay valid.
        running_[e] = std::move(t);
    }

    // The result of a transfer that curl has ended with `code`.
    static void judge(Transfer& t, CURLcode code) {
        DownloadResult& r = t.result;
        if (t.easy) curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        // Tested first because stopping in collectBody() reaches here as a plain write error,
        // which would hide the real reason.
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            r.error = "the answer is larger than " + std::to_string(t.limits.maxBytes) + " bytes";
        else if (code == CURLE_OPERATION_TIMEDOUT)
            r.error = "no whole answer within " + std::to_string(timeLimitMs(t.limits.timeoutSeconds) / 1000.0) + " s";
        else if (code != CURLE_OK)
            r.error = t.error[0] ? std::string(t.error) : std::string(curl_easy_strerror(code));
        else if (r.status != 200)
            r.error = "the server answered with status " + std::to_string(r.status);
        // An empty error is what marks success, so each failure above must set a text. A failed
        // download hands back no partial body.
        r.ok = r.error.empty();
        if (!r.ok) r.body.clear();
    }

    void finish(Transfer& t) {
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(t.result));
        finishedIds_.push_back(t.id);
    }

    void collectDone() {
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* e = msg->easy_handle;
            auto it = running_.find(e);
            if (it == running_.end()) continue;
            judge(*it->second, msg->data.result);
            finish(*it->second);
            // The message belongs to curl and is not valid after the handle is removed, so its
            // result is read before. The Transfer is erased last, since the handle points into it.
            curl_multi_remove_handle(multi_, e);
            curl_easy_cleanup(e);
            running_.erase(it);
        }
    }

    void run() {
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> fresh;
            {
                std::lock_guard lock(mutex_);
                if (stopping_) break;
                fresh.swap(queued_);
            }
            for (auto& t : fresh) start(std::move(t));
            int active = 0;
            curl_multi_perform(multi_, &active);
            collectDone();
            // Sleeps until there is network activity, a curl timeout is due, a wake-up arrives or
            // a second has passed. A wake-up sent before this call makes it return at once, so
            // work queued after the swap above is not left waiting.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // Transfers still running are dropped without a result, and their handles leave multi_
        // before the destructor frees it.
        for (auto& [e, t] : running_) {
            curl_multi_remove_handle(multi_, e);
            curl_easy_cleanup(e);
        }
        running_.clear();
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
    // Worker thread only.
    CURLM* multi_ = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> running_;
    std::thread worker_;
};

}  // namespace

std::unique_ptr<Downloader> makeDownloader() { return std::make_unique<CurlDownloader>(); }

}  // namespace plat
