// The split: a heavy enough spinner splits in two; the second piece shoots ahead, flies back
// after 1.3 seconds, steers along and merges after its counted contacts.
#include <string>

#include "arena/playerController.h"
#include "match/GameManager.h"
#include "match/OnJoinedInstantiate.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "sound/AudioClipManager.h"

using arena::MassChange;
using arena::playerController;
using sound::AudioClipManager;

namespace match {

// Walks the player's pieces and halves each one whose mass reaches settings.splitActiveCount. The
// work passes down a chain: this method picks the mass, GetClosestObject finds the landing point,
// and splitPlayer creates the second piece.
void GameManager::splitClick() {
    // The count is taken before the loop because splitPlayer appends to myPlayerList; without it,
    // a piece born in this click could be split again in the same pass.
    const std::size_t n = myPlayerList.size();
    for (std::size_t i = 0; i < n && i < myPlayerList.size(); ++i) {
        AudioClipManager::PlayIfPresent(8);
        plat::SceneObject* obj = myPlayerList[i].get();
        auto* piece = obj ? obj->get<playerController>() : nullptr;
        if (!piece || piece->mass() < settings.splitActiveCount) continue;
        int newMass = piece->mass() / 2;
        // Integer division drops the odd unit, and only pieces after the first get it back: a mass
        // of 101 gives 50 at index 0 and 51 at any other index.
        if (i != 0) newMass += piece->mass() % 2;
        GetClosestObject(static_cast<int>(i), 2, newMass, false);
    }
}

// Works out where the new piece should fly. The aim comes from the front piece's marker whichever
// piece is splitting, so all pieces shoot the same way; playerIndex is only passed on.
void GameManager::GetClosestObject(int playerIndex, int splitCountValue, int newMassValue, bool /*unused*/) {
    if (myPlayerList.empty() || !myPlayerList.front()) return;
    plat::SceneObject* first = myPlayerList.front().get();
    auto* piece = first->get<playerController>();
    if (!piece || !piece->dummyPlayerHead) return;
    const float s = first->localScale().x;
    // Small bodies get a longer base distance. A scale of 0.5 picks 18 and puts the marker at
    // local x 9, a scale of 1 gives 13, and a scale of 2 picks 7 and gives 14. Exactly 0.7 still
    // counts as small.
    const float d = s <= 0.7f ? 18.0f : (s < 1.2f ? 13.0f : 7.0f);
    // The marker is a child of the body, so its local position is read in the body's own frame
    // (which the body's scale multiplies once more).
    piece->dummyPlayerHead->setLocalPosition({d * s, 0, 0});
    splitPlayer(piece->dummyPlayerHead->position(), playerIndex, splitCountValue, newMassValue);
}

// Every check comes before the first change, so a missing source, roster or template leaves the
// source's mass untouched.
void GameManager::splitPlayer(plat::Vec3 pos, int playerIndex, int /*splitCountValue*/, int newMassValue) {
    if (playerIndex < 0 || playerIndex >= static_cast<int>(myPlayerList.size())) return;
    plat::SceneObject* sourceObj = myPlayerList[static_cast<std::size_t>(playerIndex)].get();
    auto* source = sourceObj ? sourceObj->get<playerController>() : nullptr;
    OnJoinedInstantiate* roster = OnJoinedInstantiate::mee;
    if (!source || !roster || roster->TemplatesToInstantiate.empty()) return;
    source->setMass(newMassValue, MassChange::Split);
    const plat::Vec2 aim = settings.within(pos.xy(), settings.flightLimit());
    const plat::Vec3 target{aim.x, aim.y, pos.z};

    // Read before the new piece joins the list, since back() would otherwise be the new piece
    // itself. An empty last entry counts as 0, which makes the new ID 1.
    const int lastId = myPlayerList.back() ? myPlayerList.back()->get<playerController>()->playerID : 0;
    plat::SceneObject* obj = engine().instantiate(roster->TemplatesToInstantiate.front(), playerParent.get());
    obj->setPosition(sourceObj->position());
    obj->setLocalEuler({0, 0, 0});
    auto* piece = obj->get<playerController>();
    // The quad and the name move out from under the body to the shared parent, so they no longer
    // inherit its rotation and scale.
    if (piece->playerQuad) piece->playerQuad->setParent(playerParent.get());
    if (piece->playerNameParent) piece->playerNameParent->setParent(playerParent.get());
    playerNo += 1;
    obj->setName("player" + std::to_string(playerNo));
    myPlayerList.emplace_back(obj);

    piece->splitTargetPos = target;
    piece->readyToCollide = false;
    plat::log::info(std::string("spillting done=") + (piece->readyToCollide ? "True" : "False"));
    piece->playerID = lastId + 1;
    piece->speedOfFidget = source->speedOfFidget;
    piece->applySpinRate();
    // Takes the mass the source holds after its own setMass above, so that call has to come first
    // for both halves to match.
    piece->setMass(source->mass(), MassChange::Split);
    auto* first = myPlayerList.front()->get<playerController>();
    auto copySprite = [](plat::Ref<plat::SceneObject>& from, plat::Ref<plat::SceneObject>& to) {
        if (!from || !to) return;
        auto* a = from->get<plat::SpriteRenderer>();
        auto* b = to->get<plat::SpriteRenderer>();
        if (a && b) b->sprite = a->sprite;
    };
    copySprite(first->playerQuad, piece->playerQuad);
    copySprite(first->playerHead, piece->playerHead);
    // Drops any pending call that would turn readyToCollide back on, so the piece stays unready
    // during its flight.
    piece->cancelInvoke("setReadyToCollide");
    piece->setSplitCase(0);
    piece->invoke("setStartReverseMove", 1.3f, [piece] { piece->setStartReverseMove(); });
    if (piece->PlayerArrow) piece->PlayerArrow->setActive(false);
    if (piece->playerDirectionArrow) piece->playerDirectionArrow->setActive(false);
}

}  // namespace match
