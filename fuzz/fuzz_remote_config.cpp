// Fuzzes the remote configuration's reader: the text of remote-config.json, parsed as the
// service parses it and applied by the kit's handler as a completed fetch is.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/services/RemoteConfig.h"
#include "services/RemoteConfigHandler.h"

using services::RemoteConfigHandler;

namespace {

RemoteConfigHandler& handler() {
    static plat::Engine engine(plat::EngineConfig{});
    static RemoteConfigHandler* h = engine.createObject("RemoteConfig")->add<RemoteConfigHandler>();
    return *h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto doc = plat::RemoteConfig::parseDocument(text, why);
    if (!doc) return 0;
    // What the handler does with a fetch: keep a copy, read the switches; and what a log line
    // or the console would do with the values: print them.
    RemoteConfigHandler& h = handler();
    h.isTestMode = (size % 2) == 1;
    h.ApplyRemoteConfig(*doc);
    (void)doc->dump();
    (void)h.LoadKeyValue(true, "BannerAd");
    return 0;
}
