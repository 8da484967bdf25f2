// The simulated remote-configuration service, behind the calls such a service offers: start
// it, sign in anonymously, register a fetch-completed handler, fetch. The fetched values are
// the JSON object in remote-config.json in the data folder; they reach the main thread about
// `fetchSeconds` after the fetch, as a network round trip would. A missing or unreadable file
// (or no data folder at all) is a failed fetch: the handlers are not called. The file is read
// safely (see platform/store/DataFile.h): a folder, a pipe, a file over the size limit, one
// that is not a JSON object or nests too deeply is reported in the log and fails the fetch.
//
//   auto* rc = plat::RemoteConfig::instance();
//   rc->start([rc](bool ok) { if (ok) rc->signInAnonymously([rc](bool ok) {
//       if (ok) { rc->addFetchHandler(apply); rc->fetch(); } }); });
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/LiveInstance.h"
#include "platform/services/HandOff.h"

namespace plat {

class RemoteConfig : public Component, public LiveInstance<RemoteConfig> {
public:
    PLAT_COMPONENT(RemoteConfig)
    using Handler = std::function<void(const nlohmann::json& values)>;

    /// Seconds from a fetch to its answer.
    float fetchSeconds = 0.5f;

    void awake() override;
    void update() override;
    void onDestroy() override;

    using Component::start;  // the life-cycle call keeps its name beside the service's start
    /// Starts the service; `done(ok)` on the next update.
    void start(std::function<void(bool ok)> done);
    bool isStarted() const { return started_; }
    /// Signs in without an account; needs a started service. `done(ok)` on the next update.
    void signInAnonymously(std::function<void(bool ok)> done);
    bool isSignedIn() const { return signedIn_; }
    /// Registers a handler for completed fetches; returns an id for removeFetchHandler.
    int addFetchHandler(Handler handler);
    void removeFetchHandler(int id);
    /// Fetches the values; on success every handler gets them, then `done(true)`; a failure
    /// only calls `done(false)`.
    void fetch(std::function<void(bool ok)> done = {});
    /// The file a fetch reads ("" when there is no data folder).
    std::string documentPath() const;
    /// The fetched values in the text of that file: a JSON object nested at most
    /// datafile::kMaxJsonDepth deep; empty with `why` filled otherwise.
    static std::optional<nlohmann::json> parseDocument(std::string_view text, std::string& why);

private:
    HandOff handOff_;
    bool started_ = false;
    bool signedIn_ = false;
    std::map<int, Handler> handlers_;
    int nextHandler_ = 1;
};

}  // namespace plat
