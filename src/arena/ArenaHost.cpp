/*
 * Serves the live host's settings, or one shared default set without a host.
 */
#include "arena/ArenaHost.h"

namespace arena {

const ArenaSettings& ArenaHost::settings() {
    static const ArenaSettings defaults;
    return current_ ? current_->arenaSettings() : defaults;
}

}  // namespace arena
