/*
 * Drives one piece of the player's spinner, which may be split into several. splitCase selects the
 * movement in fixedUpdate: 0 glides to the split target, 1 glides back to the first piece, and 2
 * follows the joystick once readyToCollide is set; at -1 the piece waits for its start timer.
 * Contacts between pieces count up to a merge, and other contacts go through the shared Spinner
 * rules. Merging and losing pieces both edit the host's piece list, whose front entry is the piece
 * the others return to.
 */
#include "arena/playerController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "arena/ArenaHost.h"
#include "arena/ArenaLayers.h"
#include "arena/SpinnerModel.h"
#include "arena/dummyPlayer.h"
#include "input/Virtualjoystick.h"
#include "platform/physics/CircleCollider.h"
#include "platform/core/Build.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/core/Time.h"
#include "settings/SavedKeys.h"
#include "settings/StoreManager.h"
#include "sound/AudioClipManager.h"

namespace SavedKeys = settings::SavedKeys;
using input::Virtualjoystick;
using settings::StoreManager;
using sound::AudioClipManager;

namespace arena {

void playerController::awake() {
    ArenaHost* host = ArenaHost::current();
    const ArenaSettings& settings = ArenaHost::settings();
    // The limits are set before setMass below, since the speed derived from the mass is capped by
    // maxSpeed.
    minScale = settings.playerMinScale;
    maxSpeed = settings.playerMaxSpeed;
    const int initialSpin = settings.fidgetInitialSpeed;
    // Written directly, so the object's layer stays as it was; later changes go through
    // setSplitCase.
    splitCase = -1;
    setFidgetToNormalSpeed = false;
    speedOfFidget = initialSpin;
    applySpinRate();
    // Only the first piece of a match starts big.
    const int startMass = host && host->takeBigStart() ? settings.bigStartMass : 0;
    setMass(startMass, MassChange::Spawn);
    readyToCollide = false;
    playerName = SavedKeys::myName(SavedKeys::kMyNameLabelDefault);
    setPlayerName();
}

void playerController::start() {
    // A piece whose splitCase was changed before its start gets no timer, so it is not switched to
    // joystick steering after 0.3 s.
    if (splitCase == -1) invoke("setReadyToCollide", 0.3f, [this] { setReadyToCollide(); });
    if (ArenaHost* host = ArenaHost::current()) {
        // The first piece to start claims the main arrow and mee; later ones leave both alone.
        if (!host->mainArrow()) host->mainArrow() = PlayerArrow;
        host->spinnerJoined(object());
    }
    if (!mee) mee = this;
}

void playerController::onDestroy() {
    if (ArenaHost* host = ArenaHost::current()) host->spinnerLeft(object());
    if (mee == this) mee = nullptr;
}

// --- model ---------------------------------------------------------------------------------

void playerController::setScaleValue() {
    // Runs first because the arrow is sized from defalutScaleValue: 0.4 gives 1.0, and from 0.6
    // upward the arrow stays at 1.5.
    SpinnerState::setScaleValue();
    if (playerDirectionArrow) playerDirectionArrow->setLocalScale(std::min(2.5f * defalutScaleValue, 1.5f));
}

void playerController::setSpeedValue() { speedValue = std::min(arena::playerSpeedFor(mass()), maxSpeed); }

void playerController::deriveFromMass(MassChange cause) {
    setPlayerMass();
    setScaleValue();
    // A new piece keeps its template's size until the match draws it, as it starts to move.
    if (cause != MassChange::Spawn) applyScale();
    // The speed comes from the mass directly, so it does not depend on the scale step as an
    // opponent's does.
    setSpeedValue();
}

plat::Vec2 playerController::bodyPosition() const { return object().position().xy(); }

// --- growth --------------------------------------------------------------------------------

void playerController::eatingFood(plat::SceneObject& item) {
    AudioClipManager::PlayIfPresent(4);
    setFoodPickup(item);
}

void playerController::coinTaken() {
    AudioClipManager::PlayIfPresent(9);
    const int coins = ArenaHost::settings().coinValue;
    StoreManager::AddCoins(coins);
    if (ArenaHost* host = ArenaHost::current()) host->coinCollected(coins);
}

void playerController::ateSpinner() {
    if (ArenaHost* host = ArenaHost::current()) host->opponentEaten();
}

// Must run while the item still stands where it was eaten and shows its sprite, as both are copied
// here. Without a ghost the food simply vanishes with no flight.
void playerController::setFoodPickup(plat::SceneObject& obj) {
    ArenaHost* host = ArenaHost::current();
    plat::SceneObject* ghost = host ? host->nextFoodGhost() : nullptr;
    if (!ghost) return;
    ghost->setActive(true);
    // Local positions are copied across, so the ghost lands on the item only while both parents
    // share the same space.
    ghost->setLocalPosition(obj.localPosition());
    auto* from = obj.get<plat::SpriteRenderer>();
    auto* to = ghost->get<plat::SpriteRenderer>();
    if (from && to) to->sprite = from->sprite;
    if (auto* d = ghost->get<dummyPlayer>()) {
        d->isMoveToPlayer = true;
        d->targetPlayer = &object();
        // A ghost reused within its lifetime gets a fresh 0.2 s instead of the old call's end.
        d->cancelInvoke("deActive");
        d->invoke("deActive", 0.2f, [d] { d->deActive(); });
    }
}

// --- contacts ------------------------------------------------------------------------------

void playerController::onCollisionEnter(plat::SceneObject& other) {
    // Pieces of the player count toward a merge instead of fighting each other. The stay handler
    // below adds to the same count on every call, so lasting contact is enough.
    if (other.tag() == "Player") mergeContact(other, true);
    else Spinner::onCollisionEnter(other);
}

void playerController::onCollisionStay(plat::SceneObject& other) {
    if (other.tag() == "Player") mergeContact(other, false);
}

void playerController::fight(plat::SceneObject& enemyObj) {
    auto* enemy = enemyObj.get<Spinner>();
    if (!enemy || !ArenaHost::current()) return;
    AudioClipManager::PlayIfPresent(4);
    enemy->dropTargets();
    // Being eaten can destroy this piece, so the reference is what tells afterwards whether it
    // still exists.
    plat::Ref<plat::SceneObject> self(&object());
    if (eatIfHeavier(*enemy)) return;
    // Reached only when this piece did not win. At equal masses neither call eats, and both
    // spinners carry on.
    enemy->eatIfHeavier(*this);
    // A lost last piece and an even fight leave the mass as it was; the piece still reports it,
    // so the match's figures stand as they do after every fight.
    if (self && !self->isDestroyed()) setMass(mass(), MassChange::Fight);
}

// Returns false and leaves the list untouched when this is the last piece. Otherwise it also
// removes references that no longer resolve, so the list can end up empty even though it returns
// true.
bool playerController::leavePieces(std::vector<plat::Ref<plat::SceneObject>>& pieces) {
    if (pieces.size() <= 1) return false;
    std::erase_if(pieces, [this](const plat::Ref<plat::SceneObject>& r) { return !r || r.get() == &object(); });
    return true;
}

void playerController::loseThisPiece() {
    ArenaHost* host = ArenaHost::current();
    if (!host) return;
    auto& pieces = host->playerPieces();
    // The piece leaves the list before it is destroyed, so the front entry read below is a
    // survivor.
    if (!leavePieces(pieces)) {
        host->lastPieceLost(object());
        return;
    }
    destroyPieceObjects();
    if (pieces.empty() || !pieces.front()) return;
    auto* first = pieces.front()->get<playerController>();
    if (!first) return;
    // The survivor becomes an ordinary first piece: a fly-back still pending from its time
    // as the split-off piece would turn it towards a piece that is gone and hold it there.
    first->cancelInvoke("setStartReverseMove");
    // Resets the contact count and sets splitCase to 2, which puts the survivor under the joystick
    // even if it was still gliding.
    first->setReadyToCollide();
    if (first->PlayerArrow) first->PlayerArrow->setActive(true);
    if (first->playerDirectionArrow) first->playerDirectionArrow->setActive(true);
    // steer() turns the host's main arrow, so it has to be the survivor's from now on.
    host->mainArrow() = first->PlayerArrow;
    if (mee == this) mee = first;
}

// The picture, the name and the direction arrow are destroyed one by one along with the piece's
// own object, each only if it is still there.
void playerController::destroyPieceObjects() {
    plat::Engine& e = engine();
    if (playerQuad) e.destroy(playerQuad.get());
    if (playerNameParent) e.destroy(playerNameParent.get());
    if (playerDirectionArrow) e.destroy(playerDirectionArrow.get());
    e.destroy(&object());
}

// With several pieces only this one is destroyed. A single one is reported to the host and not
// destroyed here, and with an empty list nothing happens.
void playerController::destroyThisPlayer() {
    ArenaHost* host = ArenaHost::current();
    if (!host) return;
    if (leavePieces(host->playerPieces())) engine().destroy(&object());
    else if (host->playerPieces().size() == 1) host->lastPieceLost(object());
}

// Both pieces may report the same contact, so only the one with the lower playerID counts it, for
// both. With splitCombineCount at 3 and both counts at 0, three such calls give 1, 2, 3 and the
// third merges them. The higher piece then adds its mass to the lower one and disappears.
void playerController::mergeContact(plat::SceneObject& otherObj, bool begin) {
    auto* other = otherObj.get<playerController>();
    ArenaHost* host = ArenaHost::current();
    if (!other || !host) return;
    auto& pieces = host->playerPieces();
    const int combine = host->arenaSettings().splitCombineCount;
    if (other->collisionCount < combine && playerID < other->playerID) {
        collisionCount += 1;
        other->collisionCount += 1;
        const bool selfIsFirst = !pieces.empty() && pieces.front().get() == &object();
        // A returning piece that touches the first one goes over to joystick steering at once;
        // otherwise it would keep gliding toward the first piece until the merge.
        if (other->splitCase == 1 && pieces.size() >= 2 && selfIsFirst) {
            other->setSplitCase(2);
            other->readyToCollide = true;
        }
        if (other->collisionCount == combine) {
            // The other piece leaves the list first, so what listens to the merged mass sees
            // the spinner whole again.
            std::erase_if(pieces, [&](const plat::Ref<plat::SceneObject>& r) { return !r || r.get() == &otherObj; });
            setMass(mass() + other->mass(), MassChange::Merge);
            AudioClipManager::PlayIfPresent(6);
            other->destroyPieceObjects();
            // Cleared so that the next split counts its contacts from zero.
            collisionCount = 0;
        }
    } else if (begin && collisionCount == 0 && splitCase == 1) {
        // The piece with the higher playerID starts its own count at 1 if its contact is reported
        // first while it is flying back, which brings the merge one call nearer.
        collisionCount = 1;
    }
}

// --- movement ------------------------------------------------------------------------------

void playerController::setReadyToCollide() {
    collisionCount = 0;
    readyToCollide = true;
    setSplitCase(2);
}

void playerController::setStartReverseMove() {
    plat::log::info(std::string("setStartReverseMove readyToCollide=") + (readyToCollide ? "True" : "False"));
    setSplitCase(1);
}

// Keeps state and layer in step: only a piece flying out at 0 is on SplitLayer, and the other
// values put it back on PlayerLayer.
void playerController::setSplitCase(int value) {
    splitCase = value;
    object().setLayer(value == 0 ? SplitLayer : PlayerLayer);
}

void playerController::update() { followBody(); }

// The followers keep their own z, so their depth is unchanged. The direction arrow copies the
// first child of PlayerArrow, so turning PlayerArrow swings the mark around and the arrow goes
// with it.
void playerController::followBody() {
    const plat::Vec3 p = object().position();
    if (playerQuad) playerQuad->setPosition({p.x, p.y, playerQuad->position().z});
    if (playerNameParent) playerNameParent->setPosition({p.x, p.y, playerNameParent->position().z});
    if (playerDirectionArrow && PlayerArrow && PlayerArrow->childCount() > 0) {
        plat::SceneObject* mark = PlayerArrow->child(0);
        playerDirectionArrow->setPosition(mark->position());
        playerDirectionArrow->setRotationZ(mark->rotationZ());
    }
}

void playerController::fixedUpdate() {
    ArenaHost* host = ArenaHost::current();
    if (!host || host->isPlayOver() || !host->isPlayStarted()) return;
    auto& pieces = host->playerPieces();
    const plat::Vec3 s = object().localScale();
    if (playerQuad) playerQuad->setLocalScale(s);
    if (playerNameParent) playerNameParent->setLocalScale(s);

    const float dt = plat::Time::deltaTime();
    auto* body = object().get<plat::CircleCollider>();
    auto glideTo = [&](plat::Vec2 target, float rate) {
        // Covers a share of the remaining way, so the glide slows as it nears its target. At rate
        // 2 and a step of 0.02 s, a gap of 10 closes by 0.4; the limit of 1 stops a long step from
        // overshooting.
        const float t = std::clamp(rate * dt, 0.0f, 1.0f);
        const plat::Vec2 p = bodyPosition();
        const plat::Vec2 next = p + (target - p) * t;
        if (body) body->movePosition(next);
        followBody();
    };

    if (readyToCollide && splitCase == 2) {
        applyScale();
        setScaleValue();
        float h = 0, v = 0;
        if (Virtualjoystick* js = Virtualjoystick::mee) {
            h = js->Horizontal();
            v = js->Vertical();
        }
        if (!isStartMoving) {
            // Until the first joystick input the step ends here, so the piece neither moves nor
            // winds its spin.
            if (h == 0 && v == 0) return;
            isStartMoving = true;
        }
        // A released stick leaves the last vector in place, so the spinner keeps travelling in
        // that direction.
        if (h != 0 || v != 0) joystickVector = {h, v};
        steer();
    } else if (splitCase == 1) {
        applyScale();
        if (!pieces.empty() && pieces.front()) glideTo(pieces.front()->position().xy(), 2.0f);
    } else if (splitCase == 0) {
        applyScale();
        // Flying out needs a second piece in the list; a lone piece stays where it is.
        if (pieces.size() > 1) glideTo(splitTargetPos.xy(), 6.0f);
    }
    windSpin();
}

// Only the stick's direction counts, so a slight push moves as fast as a full one. The acos gives
// 0 to 180 degrees and the sign of y selects the half: (3, 4) gives 53, while (1, -1) gives -45
// and then 315. A zero vector gives heading 0.
void playerController::steer() {
    const plat::Vec2 j = joystickVector;
    const double len = std::sqrt(static_cast<double>(j.x) * j.x + static_cast<double>(j.y) * j.y);
    double a = 0;
    if (len >= 1e-15) a = std::acos(std::clamp(static_cast<double>(j.x) / len, -1.0, 1.0)) * 180.0 / 3.14159265358979323846;
    if (j.y < 0) a = -a;
    int heading = static_cast<int>(a);  // toward zero
    if (heading < 0) heading += 360;
    object().setLocalEuler({0, 0, static_cast<float>(heading)});
    const float rad = static_cast<float>(heading) * plat::kDegToRad;
    // speedValue is the distance per physics step here; the step time is not multiplied in.
    const plat::Vec2 next = bodyPosition() + plat::Vec2{std::cos(rad), std::sin(rad)} * speedValue;
    if (auto* body = object().get<plat::CircleCollider>()) body->movePosition(next);
    if (playerQuad) playerQuad->setPosition({next.x, next.y, playerQuad->position().z});
    if (playerNameParent) playerNameParent->setPosition({next.x, next.y, playerNameParent->position().z});
    if (ArenaHost* host = ArenaHost::current(); host && host->mainArrow())
        host->mainArrow()->setRotationZ(static_cast<float>(heading));
}

void playerController::windSpin() {
    if (windSpinDown(kSpinWindDown)) return;
    if (speedOfFidget == ArenaHost::settings().fidgetInitialSpeed && playerQuad) {
        plat::Vec3 e = playerQuad->localEuler();
        // Brings the angle into 0 to 360 and turns it back by one degree per step until its whole
        // part is 0: 2.5 goes to 1.5, then 0.5, and rests there. The turn only goes downward, so
        // -10 becomes 350 and takes the long way round.
        float z = std::fmod(e.z, 360.0f);
        if (z < 0) z += 360.0f;
        if (static_cast<int>(z) != 0) playerQuad->setLocalEuler({e.x, e.y, z - 1.0f});
    }
}

}  // namespace arena
