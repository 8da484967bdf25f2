#include "platform/services/RemoteConfig.h"

#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/DataFile.h"

namespace plat {

namespace {

// The document as the service would return it, or nothing when it cannot be read. The file
// is the remote side's, not the game's: a bad one is reported and left where it is.
std::optional<nlohmann::json> readDocument(const std::string& path) {
    std::string why;
    std::optional<nlohmann::json> doc = datafile::readParsed(path, why, RemoteConfig::parseDocument);
    if (!doc && !why.empty()) log::warning("RemoteConfig: ignoring " + path + ": " + why);
    return doc;
}

}  // namespace

std::optional<nlohmann::json> RemoteConfig::parseDocument(std::string_view text, std::string& why) {
    std::optional<nlohmann::json> doc = datafile::parseJson(text, why);
    if (doc && !doc->is_object()) {
        why = "it is not a JSON object";
        doc.reset();
    }
    return doc;
}

void RemoteConfig::awake() { publish(); }

void RemoteConfig::onDestroy() {
    withdraw();
}

void RemoteConfig::update() { handOff_.runDue(); }

std::string RemoteConfig::documentPath() const {
    return datafile::pathIn(engine().config().dataDir, "remote-config.json");
}

void RemoteConfig::start(std::function<void(bool)> done) {
    handOff_.after(0, [this, done = std::move(done)] {
        started_ = true;
        if (done) done(true);
    });
}

void RemoteConfig::signInAnonymously(std::function<void(bool)> done) {
    handOff_.after(0, [this, done = std::move(done)] {
        signedIn_ = started_;
        if (done) done(signedIn_);
    });
}

int RemoteConfig::addFetchHandler(Handler handler) {
    handlers_[nextHandler_] = std::move(handler);
    return nextHandler_++;
}

void RemoteConfig::removeFetchHandler(int id) { handlers_.erase(id); }

void RemoteConfig::fetch(std::function<void(bool)> done) {
    // The file is read when the fetch is made; the answer arrives later, as over a network.
    std::optional<nlohmann::json> doc = signedIn_ ? readDocument(documentPath()) : std::nullopt;
    handOff_.after(fetchSeconds, [this, doc = std::move(doc), done = std::move(done)] {
        if (!doc) {
            log::warning("RemoteConfig: fetch failed");
            if (done) done(false);
            return;
        }
        auto handlers = handlers_;  // a handler may remove itself
        for (auto& [id, h] : handlers)
            if (h) h(*doc);
        if (done) done(true);
    });
}

}  // namespace plat
