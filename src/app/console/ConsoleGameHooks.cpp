/*
 * Gives the game commands their default answers: network sets the platform's reachability override
 * and succeeds, while the others change nothing and return one refusal sentence.
 */
#include "app/console/ConsoleGameHooks.h"

#include "platform/services/Network.h"

namespace console {

namespace {
const char* const kNotInGame = "This part of the game does not exist yet.";
}

std::string ConsoleGameHooks::set(const nlohmann::json&) { return kNotInGame; }
std::string ConsoleGameHooks::setMass(int, float) { return kNotInGame; }
std::string ConsoleGameHooks::move(int, float, float) { return kNotInGame; }

std::string ConsoleGameHooks::network(bool online) {
    plat::Network::setOverride(online);
    // An empty string reports success; hookResult throws on any other text.
    return {};
}

std::string ConsoleGameHooks::ads(const nlohmann::json&) { return kNotInGame; }
std::string ConsoleGameHooks::showAdvert(const std::string&) { return kNotInGame; }

}  // namespace console
