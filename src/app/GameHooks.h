// The game's side of the automation console: the match driver's statics, the match snapshot,
// the wallet, the progression pages (ProgressionHooks.cpp), the links opened, and the commands
// that reach into a match (set, setmass, move, network).
#pragma once

#include "app/console/ConsoleGameHooks.h"

namespace plat { class Engine; }

namespace app {

class GameHooks : public console::ConsoleGameHooks {
public:
    explicit GameHooks(plat::Engine& engine) : engine_(engine) {}

    std::optional<nlohmann::json> statics() override;
    std::optional<nlohmann::json> match() override;
    std::optional<int> coins() override;
    std::optional<nlohmann::json> progression() override;
    std::optional<nlohmann::json> links() override;
    std::optional<nlohmann::json> kit() override;
    std::optional<std::vector<std::string>> pages() override;
    std::optional<std::vector<std::string>> toasts() override;
    std::vector<std::string> pausedBy() override;
    std::string ads(const nlohmann::json& answers) override;
    std::string showAdvert(const std::string& kind) override;
    std::string set(const nlohmann::json& values) override;
    std::string setMass(int piece, float mass) override;
    std::string move(int piece, float x, float y) override;
    std::string network(bool online) override;

private:
    plat::Engine& engine_;
};

}  // namespace app
