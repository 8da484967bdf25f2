// A tiny headless arena for the pickup tests: the arena's layers, an optional match driver with
// a spawn rectangle, spinner bodies and pickups.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "arena/ArenaLayers.h"
#include "match/GameManager.h"
#include "platform/physics/CircleCollider.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace arenatest {

class ArenaScene {
public:
    ArenaScene() {
        GameManager::resetStatics();
        arena::defineArenaLayers(engine.physics().layers());
    }
    ~ArenaScene() { GameManager::resetStatics(); }

    /// A match driver whose spawn rectangle is min…max.
    GameManager* matchDriver(plat::Vec2 min, plat::Vec2 max) {
        plat::SceneObject* o = engine.createObject("GameManager");
        auto* gm = o->add<GameManager>();
        gm->Min = min;
        gm->Max = max;
        return gm;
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
