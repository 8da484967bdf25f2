// Whether the device can reach the network, as the game sees it: a network interface other
// than loopback that is up and carries the default route. `--offline` and the automation
// console override what the system says.
#pragma once

#include <optional>

namespace plat {

class Network {
public:
    /// True when the game may consider itself online.
    static bool isReachable();
    /// Forces the answer from now on (nullopt: ask the system again).
    static void setOverride(std::optional<bool> online);
    static std::optional<bool> override();
    /// What the system says, ignoring any override.
    static bool systemReachable();
};

}  // namespace plat
