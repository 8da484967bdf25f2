// Downloads of outside documents and pictures, off the main thread, each with a time limit and
// a size limit. A download that answers anything but 200, runs past its time, grows past its
// size or cannot connect is a failure; nothing waits forever and nothing takes unbounded memory.
// Finished downloads are handed back on the main thread by poll(), so callers never see a
// worker thread.
//
//   auto dl = plat::makeDownloader();
//   dl->fetch("https://example.org/games.xml", {20.0, 1u << 20},
//             [](const plat::DownloadResult& r) { if (r.ok) use(r.body); });
//   dl->poll();   // once a frame, from an update
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace plat {

/// How long a download may take and how much it may bring. A time limit above
/// kMaxDownloadSeconds (or not above 0) is taken as kMaxDownloadSeconds.
struct DownloadLimits {
    double timeoutSeconds = 20.0;
    std::size_t maxBytes = 1u << 20;
};
inline constexpr double kMaxDownloadSeconds = 20.0;

/// What a download brought: `ok` only for a whole answer with status 200 within the limits.
struct DownloadResult {
    std::string url;
    bool ok = false;
    long status = 0;     // the HTTP status, 0 when none arrived
    std::string body;    // the answer's bytes when ok
    std::string error;   // why not, when not ok
};

class Downloader {
public:
    using Done = std::function<void(const DownloadResult&)>;
    /// Downloads still running are abandoned: their `done` never runs.
    virtual ~Downloader() = default;

    /// Starts fetching `url`; only http and https links are fetched, anything else fails at
    /// once (reported by the next poll). `done` runs on the main thread from a later poll().
    virtual void fetch(const std::string& url, DownloadLimits limits, Done done) = 0;
    /// Runs `done` for every download that has finished since the last poll. A `done` may start
    /// new downloads, or destroy the downloader (the results not yet handed back are dropped).
    virtual void poll() = 0;
    /// Downloads started and not yet handed back.
    virtual std::size_t pending() const = 0;
};

/// The platform's downloader: libcurl on worker threads on the desktop, the browser's fetch on
/// the web.
std::unique_ptr<Downloader> makeDownloader();

}  // namespace plat
