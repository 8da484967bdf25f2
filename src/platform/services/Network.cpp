#include "platform/services/Network.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace plat {
namespace {
// The static local is built on first use, so an override can be set at any point of start-up.
std::optional<bool>& forced() {
    static std::optional<bool> value;
    return value;
}
}  // namespace

bool Network::isReachable() {
    if (forced()) return *forced();
    return systemReachable();
}

void Network::setOverride(std::optional<bool> online) { forced() = online; }

std::optional<bool> Network::override() { return forced(); }

bool Network::systemReachable() {
#ifdef __EMSCRIPTEN__
    // In a web page the browser knows: it says whether it has a network at all.
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
#endif
    // Linux: a default route (destination 0) on an interface other than loopback that is up.
    std::ifstream routes("/proc/net/route");
    if (!routes) return false;
    std::string line;
    std::getline(routes, line);  // header
    while (std::getline(routes, line)) {
        std::istringstream in(line);
        std::string iface, destination, gateway, flags;
        if (!(in >> iface >> destination >> gateway >> flags)) continue;
        const unsigned long f = std::strtoul(flags.c_str(), nullptr, 16);
        const bool up = (f & 0x1) != 0;
        if (iface != "lo" && destination == "00000000" && up) return true;
    }
    return false;
}

}  // namespace plat
