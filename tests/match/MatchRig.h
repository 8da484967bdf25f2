// A small headless match for the match rules: the arena's layers, a match driver with the
// shipped tuning, a split button, the roster's piece template, and player pieces and opponents
// placed where a test wants them. Nothing moves on its own: the opponents have no targets and
// the pieces are not steered, so every contact is the one a test sets up.
//
//   matchtest::MatchRig rig;
//   playerController* me = rig.piece({0, 0}, 60);
//   enemyController* them = rig.opponent({0.5f, 0}, 40);
//   rig.steps(2);   // they touch: the piece eats the opponent
#pragma once

#include <string>

#include "arena/ArenaLayers.h"
#include "arena/enemyController.h"
#include "arena/foodPickUp.h"
#include "arena/playerController.h"
#include "match/GameManager.h"
#include "match/OnJoinedInstantiate.h"
#include "platform/physics/CircleCollider.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectPool.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UIButton.h"

namespace matchtest {

/// A player piece as the roster's template builds it, with what the rules touch.
inline plat::SceneObject* buildPiece(plat::Engine& engine, plat::SceneObject* parent) {
    plat::SceneObject* body = engine.createObject("player", parent);
    body->setTag("Player");
    body->setLayer(arena::PlayerLayer);
    body->add<plat::CircleCollider>(1.9f, plat::BodyKind::Dynamic, false);
    auto* piece = body->add<arena::playerController>();
    piece->minScale = 0.3f;
    piece->maxSpeed = 0.08f;
    piece->dummyPlayerHead = engine.createObject("dummyPlayerHead", body);
    return body;
}

class MatchRig {
public:
    MatchRig() {
        match::GameManager::resetStatics();
        plat::Prefs::deleteAll();
        arena::defineArenaLayers(engine.physics().layers());
        plat::SceneObject* manager = engine.createObject("GameManager");
        gm = manager->add<match::GameManager>();
        gm->settings.otherPlayerMask = arena::spinnerMask();
        gm->splitBtn = engine.createObject("splitBtn");
        gm->splitBtn->add<plat::UIButton>();
        gm->splitBtn->setActive(false);
        gm->playerParent = engine.createObject("playerParent");
        // The roster's template, without its timeline: its object stays hidden.
        plat::SceneObject* roster = engine.createObject("Roster");
        roster->setActive(false);
        auto* spawner = roster->add<match::OnJoinedInstantiate>();
        spawner->TemplatesToInstantiate.push_back(buildPiece);
        match::OnJoinedInstantiate::mee = spawner;
        // Scattered food: plain copies, counted by what the pool has handed out.
        plat::ObjectPool::registerPool("food_Die", [](plat::Engine& e, plat::SceneObject* parent) {
            return e.createObject("foodType2", parent);
        }, 0);
        engine.runFrame();
        gm->isStartGamePlay = true;
    }
    ~MatchRig() {
        match::OnJoinedInstantiate::mee = nullptr;
        match::GameManager::resetStatics();
    }
    MatchRig(const MatchRig&) = delete;
    MatchRig& operator=(const MatchRig&) = delete;

    /// A piece of the player's spinner at `at` with `mass`, listed after the others.
    arena::playerController* piece(plat::Vec2 at, int mass) {
        plat::SceneObject* body = buildPiece(engine, gm->playerParent.get());
        body->setName("player" + std::to_string(++pieces_));
        body->setLocalPosition({at.x, at.y, 0});
        auto* p = body->get<arena::playerController>();
        p->playerID = pieces_;
        gm->myPlayerList.emplace_back(body);
        engine.runFrame();  // its start
        p->setMass(mass, arena::MassChange::Set);
        p->cancelInvoke("setReadyToCollide");  // ready at once, not 0.3 s later
        p->setReadyToCollide();
        return p;
    }

    /// A food item (tag "food" or "foodType2") at `at`: a static sensor circle on the food layer.
    plat::SceneObject* food(plat::Vec2 at, const std::string& tag = "food") {
        plat::SceneObject* o = engine.createObject(tag);
        o->setTag(tag);
        o->setLayer(arena::FoodLayer);
        o->setLocalPosition({at.x, at.y, 0});
        o->add<plat::CircleCollider>(0.35f, plat::BodyKind::Static, true);
        if (tag == "food") o->add<arena::foodPickUp>()->ristrictMask = arena::spinnerMask();
        return o;
    }

    /// A coin or a booster (`Pickup`, tagged `tag`) put at `at` after its start has placed it.
    template <class Pickup>
    plat::SceneObject* pickup(plat::Vec2 at, const std::string& tag) {
        plat::SceneObject* o = engine.createObject(tag);
        o->setTag(tag);
        o->setLayer(arena::PickupLayer);
        o->add<plat::CircleCollider>(0.5f, plat::BodyKind::Static, true);
        o->add<Pickup>()->ristrictMask = arena::spinnerMask();
        engine.runFrame();  // its start: a random spot
        o->setLocalPosition({at.x, at.y, 0});
        return o;
    }

    /// Scattered food items shown now.
    int scattered() const { return plat::ObjectPool::size("food_Die") - plat::ObjectPool::available("food_Die"); }

    /// An opponent at `at` with `mass`, standing still.
    arena::enemyController* opponent(plat::Vec2 at, int mass) {
        plat::SceneObject* body = engine.createObject("AIPlayer" + std::to_string(++opponents_));
        body->setTag("Enemy");
        body->setLayer(arena::EnemyLayer);
        body->add<plat::CircleCollider>(1.9f, plat::BodyKind::Dynamic, false);
        auto* e = body->add<arena::enemyController>();
        e->playerMask = arena::spinnerMask();
        e->foodMask = arena::foodMask();
        engine.runFrame();  // its start: a comeback at a random place and mass
        body->setLocalPosition({at.x, at.y, 0});
        e->setMass(mass, arena::MassChange::Set);
        return e;
    }

    /// Runs frames until `n` physics steps have passed.
    void steps(int n) {
        const std::int64_t until = engine.clock().stepCount + n;
        while (engine.clock().stepCount < until) engine.runFrame();
    }
    /// Runs frames for `seconds` of game time.
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.runFrame();
    }

    plat::Engine engine{plat::EngineConfig{.headless = true, .seed = 11}};
    match::GameManager* gm = nullptr;

private:
    int pieces_ = 0;
    int opponents_ = 0;
};

}  // namespace matchtest
