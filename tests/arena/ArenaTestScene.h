// A tiny headless arena for the pickup tests: the arena's layers, an optional stand-in for the
// match (an arena host with a spawn rectangle), spinner bodies and pickups.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arena/ArenaHost.h"
#include "arena/ArenaLayers.h"
#include "platform/physics/CircleCollider.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace arenatest {

/// The match as the arena sees it, with nothing behind it but its settings and its pieces.
class StandInHost : public arena::ArenaHost {
public:
    StandInHost() { publish(this); }
    ~StandInHost() override { withdraw(this); }
    StandInHost(const StandInHost&) = delete;
    StandInHost& operator=(const StandInHost&) = delete;

    arena::ArenaSettings settings;
    std::vector<plat::Ref<plat::SceneObject>> pieces;

    const arena::ArenaSettings& arenaSettings() const override { return settings; }
    bool isPlayStarted() const override { return true; }
    bool isPlayOver() const override { return false; }
    std::vector<plat::Ref<plat::SceneObject>>& playerPieces() override { return pieces; }
    plat::Ref<plat::SceneObject>& mainArrow() override { return arrow_; }
    bool takeBigStart() override { return false; }
    const std::vector<plat::Sprite>& spinnerDesigns() const override { return designs_; }
    const std::vector<plat::Sprite>& headDesigns() const override { return designs_; }
    void spinnerJoined(plat::SceneObject&) override {}
    void spinnerLeft(plat::SceneObject&) override {}
    void scatterFoodAt(plat::SceneObject&) override {}
    void opponentEaten() override {}
    void coinCollected(int) override {}
    void lastPieceLost(plat::SceneObject&) override {}
    void followedPieceVanished() override {}
    plat::SceneObject* nextFoodGhost() override { return nullptr; }
    std::optional<std::string> nextOpponentName() override { return std::nullopt; }
    float nextOpponentLookout() override { return 8.0f; }

private:
    plat::Ref<plat::SceneObject> arrow_;
    std::vector<plat::Sprite> designs_;
};

class ArenaScene {
public:
    ArenaScene() { arena::defineArenaLayers(engine.physics().layers()); }

    /// A match whose spawn rectangle is min…max.
    StandInHost* matchDriver(plat::Vec2 min, plat::Vec2 max) {
        host_ = std::make_unique<StandInHost>();
        host_->settings.Min = min;
        host_->settings.Max = max;
        return host_.get();
    }

    /// A solid spinner body of world radius `radius` at `at` on `layer`.
    plat::SceneObject* spinner(plat::Vec2 at, float radius, int layer = arena::PlayerLayer) {
        plat::SceneObject* o = engine.createObject("spinner");
        o->setTag(layer == arena::PlayerLayer ? "Player" : "Enemy");
        o->setLayer(layer);
        o->setLocalPosition({at.x, at.y, 0});
        o->add<plat::CircleCollider>(radius, plat::BodyKind::Dynamic, false);
        return o;
    }

    /// A pickup object with a sensor circle on `layer`.
    plat::SceneObject* pickup(const std::string& tag, int layer, plat::BodyKind kind = plat::BodyKind::Static) {
        plat::SceneObject* o = engine.createObject(tag);
        o->setTag(tag);
        o->setLayer(layer);
        o->add<plat::CircleCollider>(0.3f, kind, true);
        return o;
    }

    plat::Engine engine{plat::EngineConfig{.headless = true, .seed = 7}};

private:
    std::unique_ptr<StandInHost> host_;
};

/// Whether the 3 × 3 box around `p` stays clear of a circle (centre `c`, radius `r`).
inline bool boxClearOfCircle(plat::Vec2 p, plat::Vec2 c, float r) {
    const float dx = std::max(std::fabs(p.x - c.x) - 1.5f, 0.0f);
    const float dy = std::max(std::fabs(p.y - c.y) - 1.5f, 0.0f);
    return dx * dx + dy * dy >= r * r - 1e-3f;
}

inline bool inside(plat::Vec2 p, plat::Vec2 min, plat::Vec2 max) {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
}

/// Log lines since `seq` that contain `needle`.
inline int countLog(std::uint64_t seq, const std::string& needle) {
    int n = 0;
    for (const plat::log::Line& line : plat::log::since(seq))
        if (line.text.find(needle) != std::string::npos) ++n;
    return n;
}

}  // namespace arenatest
