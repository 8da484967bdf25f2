/*
 * Fills the arena when a match begins: it switches the opponents on, places the player's piece and
 * lays out the food. OnJoinedRoom() starts the opponents at once and leaves the rest to delayed
 * calls, the piece after 0.3 seconds and the food with no added delay. These steps reach the match
 * through GameManager::mee and do nothing without it. The placed piece is entered in the driver's
 * myPlayerList, which the split button check reads.
 */
#include "match/OnJoinedInstantiate.h"

#include <string>

#include "arena/SpawnArea.h"
#include "arena/foodPickUp.h"
#include "arena/playerController.h"
#include "match/GameManager.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/physics/PhysicsWorld.h"

using arena::playerController;

namespace match {

void OnJoinedInstantiate::OnJoinedRoom() {
    for (std::size_t i = 0; i < TemplatesToInstantiate.size(); ++i) {
        callToStartAI();
        // The count starts over for a join, unlike the driver's own repeatCount, which runs on
        // through all continues of a match.
        repeatCount = 0;
        invoke("generatePos", 0.3f, [this] { generatePos(); });
    }
    invoke("GenerateFood", 0.0f, [this] { GenerateFood(); });
}

void OnJoinedInstantiate::callToStartAI() {
    plat::log::info("callToStartAI");
    if (GameManager::mee) GameManager::mee->startAI();
}

void OnJoinedInstantiate::generatePos() {
    GameManager* gm = GameManager::mee;
    if (!gm || TemplatesToInstantiate.empty()) return;
    const plat::Vec2 spot = arena::SpawnArea::current().spinnerSpot(otherPlayerMask, repeatCount);
    const float x = spot.x, y = spot.y;
    plat::SceneObject* piece = engine().instantiate(TemplatesToInstantiate.front(), gm->playerParent.get());
    if (!piece) return;
    piece->setPosition({x, y, 0});
    piece->setLocalEuler({0, 0, 0});
    gm->myPlayerList.emplace_back(piece);
    // Raised before the name is built, so from 0 the first piece is "player1".
    GameManager::playerNo += 1;
    piece->setName("player" + std::to_string(GameManager::playerNo));
    if (auto* pc = piece->get<playerController>()) {
        const auto index = static_cast<std::size_t>(GameManager::selectedFidgetIndex);
        // A negative selectedFidgetIndex becomes a huge value in the cast to size_t, so this one
        // check covers both ends; out of range, the template's own sprite stays.
        if (pc->playerQuad && index < gm->fidgetImgs.size())
            if (auto* s = pc->playerQuad->get<plat::SpriteRenderer>()) s->sprite = gm->fidgetImgs[index];
        if (pc->playerHead && index < gm->fidgetHeadImgs.size())
            if (auto* s = pc->playerHead->get<plat::SpriteRenderer>()) s->sprite = gm->fidgetHeadImgs[index];
        plat::SceneObject* parent = gm->playerParent.get();
        // From here on these parts are no longer children of the piece: switching it off does not
        // hide them, which is why destroyPlayer() and ResetGame() handle each one.
        if (pc->playerQuad) pc->playerQuad->setParent(parent);
        if (pc->playerNameParent) pc->playerNameParent->setParent(parent);
        if (pc->playerDirectionArrow) pc->playerDirectionArrow->setParent(parent);
    }
    if (gm->loadingImg) gm->loadingImg->setActive(false);
}

void OnJoinedInstantiate::GenerateFood() {
    GameManager* gm = GameManager::mee;
    if (!gm || !gm->FoodParticleParent) return;
    // No food is created here: the items already under the parent are switched on, resized and
    // moved, so their number sets how much food there is.
    for (plat::SceneObject* food : gm->FoodParticleParent->children()) {
        food->setActive(true);
        const plat::Vec2 spot = arena::SpawnArea::current().randomPoint();
        myFoodPos = {spot.x, spot.y, 0};
        arena::foodPickUp::resize(*food);
        food->setLocalPosition(myFoodPos);
    }
}

}  // namespace match
