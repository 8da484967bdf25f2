// Fuzzes the notification service's reader: the text of notifications.json, read entry by
// entry, with every entry it keeps scheduled again as the kit does at a start.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/services/Notifications.h"

namespace {

plat::Notifications& service() {
    static plat::Engine engine(plat::EngineConfig{});  // no data folder: the schedule stays in memory
    static plat::Notifications* n = engine.createObject("Notifications")->add<plat::Notifications>();
    return *n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int skipped = 0;
    std::string why;
    const auto schedule = plat::Notifications::parseSchedule(text, skipped, why);
    if (!schedule) return 0;
    plat::Notifications& n = service();
    n.cancelAll();
    for (const plat::LocalNotification& entry : *schedule) n.schedule(entry);
    if (n.scheduled().size() != schedule->size()) __builtin_trap();
    return 0;
}
