// A small HTTP server on 127.0.0.1 for the download tests, started by the test itself on a free
// port and stopped when it goes out of scope. It serves:
//   /games.xml       the document `document` (its "{base}" replaced by this server's address)
//   /icon.png        a small PNG picture (also /feature.png)
//   /slow            an answer held back until the server stops (beyond any test's time limit)
//   /drop            half an answer, then the connection is dropped
//   /notxml          text that is not XML
//   /notpicture.png  bytes that are no picture
//   /huge            `hugeBytes` bytes with a length given up front
//   /endless         chunks without a length given, for as long as the client reads
// and 404 for anything else. Pictures come from pngBytes(), drawn here without any library.
#pragma once

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace testhttp {

/// A w × h PNG picture of one colour, with stored (uncompressed) deflate blocks.
inline std::string pngBytes(int w, int h, std::uint32_t rgba = 0x3366CCFF) {
    auto crc32 = [](const std::string& data) {
        std::uint32_t c = 0xFFFFFFFFu;
        for (unsigned char b : data) {
            c ^= b;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    auto be32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    auto chunk = [&](const std::string& type, const std::string& data) {
        return be32(static_cast<std::uint32_t>(data.size())) + type + data + be32(crc32(type + data));
    };
    std::string raw;
    for (int y = 0; y < h; ++y) {
        raw += '\0';  // no filter
        for (int x = 0; x < w; ++x) raw += be32(rgba);
    }
    std::string z = "\x78\x01";
    for (std::size_t at = 0; at < raw.size(); at += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n >= raw.size();
        z += static_cast<char>(last ? 1 : 0);
        z += static_cast<char>(n & 0xFF);
        z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 0xFF);
        z += static_cast<char>((~n >> 8) & 0xFF);
        z += raw.substr(at, n);
    }
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    z += be32((b << 16) | a);
    const std::string ihdr = be32(static_cast<std::uint32_t>(w)) + be32(static_cast<std::uint32_t>(h)) +
                             std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", z) + chunk("IEND", "");
}

class LocalHttpServer {
public:
    /// The document served at /games.xml; "{base}" stands for base().
    std::string document;
    std::size_t hugeBytes = 2u << 20;

    LocalHttpServer() {
        server_.Get("/games.xml", [this](const httplib::Request&, httplib::Response& res) {
            std::string doc = document;
            for (std::size_t at = doc.find("{base}"); at != std::string::npos; at = doc.find("{base}"))
                doc.replace(at, 6, base());
            res.set_content(doc, "text/xml");
        });
        for (const char* path : {"/icon.png", "/feature.png"})
            server_.Get(path, [](const httplib::Request&, httplib::Response& res) {
                res.set_content(pngBytes(8, 6), "image/png");
            });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            stopped_.wait_for(lock, std::chrono::seconds(30), [this] { return stopping_; });
            res.set_content("late", "text/plain");
        });
        server_.Get("/drop", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "text/xml", [](std::size_t, std::size_t, httplib::DataSink& sink) {
                sink.write("<root><game>", 12);
                return false;  // ends the connection with the body unfinished
            });
        });
        server_.Get("/notxml", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("this is <not xml at all", "text/xml");
        });
        server_.Get("/notpicture.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("GIF89a but not really a picture", "image/png");
        });
        server_.Get("/huge", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(hugeBytes, 'x'), "text/plain");
        });
        server_.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
                static const std::string block(64 * 1024, 'y');
                return sink.write(block.data(), block.size());
            });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~LocalHttpServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        stopped_.notify_all();
        server_.stop();
        thread_.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// "http://127.0.0.1:<port>".
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string url(const std::string& path) const { return base() + path; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
};

}  // namespace testhttp
