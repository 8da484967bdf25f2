#include "arena/playerController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "arena/SpinnerModel.h"
#include "arena/coinController.h"
#include "arena/enemyController.h"
#include "arena/dummyPlayer.h"
#include "arena/foodPickUp.h"
#include "arena/SpeedBooster.h"
#include "input/Virtualjoystick.h"
#include "match/GameManager.h"
#include "platform/physics/CircleCollider.h"
#include "platform/core/Build.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/core/Time.h"
#include "progression/StoreManager.h"
#include "sound/AudioClipManager.h"
#include "util/loopRotate.h"

void playerController::awake() {
    GameManager* gm = GameManager::mee;
    const int initialSpin = gm ? gm->fidgetInitialSpeed : 200;
    splitCase = -1;
    setFidgetToNormalSpeed = false;
    speedOfFidget = initialSpin;
    applySpinRate();
    // Only the first piece of a match starts big.
    mass = GameManager::startWithBigSize ? 25 : 0;
    GameManager::startWithBigSize = false;
    setPlayerMass();
    setScaleValue();
    setSpeedValue();
    speedValue = std::min(speedValue, maxSpeed);
    readyToCollide = false;
    playerName = plat::Prefs::getString("myName", "Fidget");
    setPlayerName();
}

void playerController::start() {
    if (splitCase == -1) invoke("setReadyToCollide", 0.3f, [this] { setReadyToCollide(); });
    if (GameManager* gm = GameManager::mee) {
        if (!gm->_mainArrow) gm->_mainArrow = PlayerArrow;
        gm->playersListLB.emplace_back(&object());
    }
    if (!mee) mee = this;
}

void playerController::onDestroy() {
    if (GameManager* gm = GameManager::mee) {
        std::erase_if(gm->playersListLB, [this](const plat::Ref<plat::SceneObject>& r) {
            return !r || r.get() == &object();
        });
    }
    if (mee == this) mee = nullptr;
}

// --- model ---------------------------------------------------------------------------------

void playerController::setScaleValue() {
    GameManager* gm = GameManager::mee;
    const float inc = gm ? gm->scaleIncrementValue : 0.01f;
    const float maxScale = gm ? gm->maxScaleValue : 2.5f;
    defalutScaleValue = arena::sizeCurve(mass, inc, minScale, maxScale);
    if (playerDirectionArrow) playerDirectionArrow->setLocalScale(std::min(2.5f * defalutScaleValue, 1.5f));
}

void playerController::setSpeedValue() { speedValue = arena::playerSpeedFor(mass); }

void playerController::setPlayerMass() {
    build::setText(playerMassTxtObj.get(), std::to_string(mass));
    GameManager* gm = GameManager::mee;
    if (gm && GameManager::challengeModeType == 2 && !gm->isTargetReached) gm->checkTargetSize(mass);
}

void playerController::setPlayerName() { build::setText(playerNameTxtObj.get(), playerName); }

void playerController::applyScale() { object().setLocalScale(defalutScaleValue); }

void playerController::applySpinRate() {
    if (!playerQuad) return;
    if (auto* spin = playerQuad->get<loopRotate>()) spin->speed = static_cast<float>(speedOfFidget);
}

plat::Vec2 playerController::bodyPosition() const { return object().position().xy(); }

// --- growth --------------------------------------------------------------------------------

void playerController::changeScaleNSpeed(int massValue, plat::SceneObject& obj) { setPlayerValues(massValue, obj); }

void playerController::setPlayerValues(int massValue, plat::SceneObject& obj) {
    GameManager* gm = GameManager::mee;
    if (massValue == 1) {
        AudioClipManager::PlayIfPresent(4);
        const bool ordinary = obj.tag() == "food";
        obj.setActive(false);
        setFoodPickup(obj);
        mass += 1;
        GameManager::myPlayerMass = mass;
        setPlayerMass();
        if (gm) gm->setCamearaSize();
        setScaleValue();
        applyScale();
        if (ordinary) {
            if (auto* food = obj.get<foodPickUp>()) food->pickedUp();
        } else {
            obj.setActive(false);  // returns the scattered item to its pool
        }
    } else if (massValue == 5) {
        fightWith(obj);
        return;
    }
    afterGrowth();
}

void playerController::afterGrowth() {
    applyScale();
    if (GameManager* gm = GameManager::mee) gm->checkSplitBtnActive();
    setSpeedValue();
}

void playerController::collectSpeedBooster(plat::SceneObject& obj) {
    speedOfFidget += arena::boosterSpinBonus(obj.tag());
    applySpinRate();
    cancelInvoke("resetFidgetSpeed");
    setFidgetToNormalSpeed = false;
    invoke("resetFidgetSpeed", 10.0f, [this] { resetFidgetSpeed(); });
    obj.setActive(false);
    if (auto* booster = obj.get<SpeedBooster>()) booster->pickedUp();
}

void playerController::resetFidgetSpeed() { setFidgetToNormalSpeed = true; }

void playerController::collectCoin(plat::SceneObject& obj) {
    AudioClipManager::PlayIfPresent(9);
    obj.setActive(false);
    StoreManager::AddCoins(25);
    if (GameManager* gm = GameManager::mee) {
        gm->coinsCollectedCount += 25;
        gm->showCoins();
    }
    if (auto* coin = obj.get<coinController>()) coin->pickedUp();
}

void playerController::setFoodPickup(plat::SceneObject& obj) {
    GameManager* gm = GameManager::mee;
    if (!gm || gm->dummyPlayers.empty()) return;
    gm->dummyPlayerIndex += 1;
    if (gm->dummyPlayerIndex >= static_cast<int>(gm->dummyPlayers.size())) gm->dummyPlayerIndex = 0;
    plat::SceneObject* ghost = gm->dummyPlayers[static_cast<size_t>(gm->dummyPlayerIndex)].get();
    if (!ghost) return;
    ghost->setActive(true);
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

void playerController::onPickupContact(plat::SceneObject& other) {
    const std::string& tag = other.tag();
    if (tag == "food" || tag == "foodType2") {
        changeScaleNSpeed(1, other);
    } else if (tag == "SpeedBooster1" || tag == "SpeedBooster2" || tag == "SpeedBooster3") {
        collectSpeedBooster(other);
    } else if (tag == "coin") {
        collectCoin(other);
    }
}

void playerController::onCollisionEnter(plat::SceneObject& other) {
    if (other.tag() == "Enemy") changeScaleNSpeed(5, other);
    else if (other.tag() == "Player") mergeContact(other, true);
}

void playerController::onCollisionStay(plat::SceneObject& other) {
    if (other.tag() == "Player") mergeContact(other, false);
}

void playerController::fightWith(plat::SceneObject& enemyObj) {
    auto* enemy = enemyObj.get<enemyController>();
    GameManager* gm = GameManager::mee;
    if (!enemy || !gm) return;
    AudioClipManager::PlayIfPresent(4);
    enemy->removeNearObj();
    plat::Ref<plat::SceneObject> self(&object());
    if (enemy->mass < mass) {
        mass += 5;
        setPlayerMass();
        GameManager::myPlayerMass = mass;
        gm->setCamearaSize();
        gm->enemiesKilledCount += 1;
        if (GameManager::challengeModeType == 3 && !gm->isTargetReached) gm->checkTargetKills();
        setScaleValue();
        gm->generateFoodForDie(enemyObj);
        enemy->fadeOutEnemy();
    } else if (mass < enemy->mass) {
        enemy->mass += 5;
        enemy->setPlayerMass();
        enemy->setScaleValue();
        enemy->applyScale();
        enemy->setSpeedValue();
        gm->generateFoodForDie(object());
        loseThisPiece();
    }
    if (!self || self->isDestroyed()) return;  // this piece was handed over
    GameManager::myPlayerMass = mass;
    gm->setCamearaSize();
    applyScale();
    gm->checkSplitBtnActive();
    setSpeedValue();
}

void playerController::loseThisPiece() {
    GameManager* gm = GameManager::mee;
    if (!gm) return;
    if (gm->myPlayerList.size() > 1) {
        std::erase_if(gm->myPlayerList, [this](const plat::Ref<plat::SceneObject>& r) { return !r || r.get() == &object(); });
        destroyPieceObjects();
        if (gm->myPlayerList.empty() || !gm->myPlayerList.front()) return;
        auto* first = gm->myPlayerList.front()->get<playerController>();
        if (!first) return;
        first->readyToCollide = true;
        first->splitCase = 2;
        if (first->PlayerArrow) first->PlayerArrow->setActive(true);
        if (first->playerDirectionArrow) first->playerDirectionArrow->setActive(true);
        gm->_mainArrow = first->PlayerArrow;
        if (mee == this) mee = first;
    } else {
        gm->showResultPage(&object());
    }
}

void playerController::destroyPieceObjects() {
    plat::Engine& e = engine();
    if (playerQuad) e.destroy(playerQuad.get());
    if (playerNameParent) e.destroy(playerNameParent.get());
    if (playerDirectionArrow) e.destroy(playerDirectionArrow.get());
    e.destroy(&object());
}

void playerController::destroyThisPlayer() {
    GameManager* gm = GameManager::mee;
    if (!gm) return;
    if (gm->myPlayerList.size() > 1) {
        std::erase_if(gm->myPlayerList, [this](const plat::Ref<plat::SceneObject>& r) { return !r || r.get() == &object(); });
        engine().destroy(&object());
    } else if (gm->myPlayerList.size() == 1) {
        gm->showResultPage(&object());
    }
}

void playerController::mergeContact(plat::SceneObject& otherObj, bool begin) {
    auto* other = otherObj.get<playerController>();
    GameManager* gm = GameManager::mee;
    if (!other || !gm) return;
    const int combine = gm->splitCombineCount;
    if (other->collisionCount < combine && playerID < other->playerID) {
        collisionCount += 1;
        other->collisionCount += 1;
        const bool selfIsFirst = !gm->myPlayerList.empty() && gm->myPlayerList.front().get() == &object();
        if (other->splitCase == 1 && gm->myPlayerList.size() >= 2 && selfIsFirst) {
            other->splitCase = 2;
            other->readyToCollide = true;
        }
        if (other->collisionCount == combine) {
            mass += other->mass;
            if (selfIsFirst) GameManager::myPlayerMass = mass;
            setPlayerMass();
            setScaleValue();
            AudioClipManager::PlayIfPresent(6);
            std::erase_if(gm->myPlayerList, [&](const plat::Ref<plat::SceneObject>& r) { return !r || r.get() == &otherObj; });
            other->destroyPieceObjects();
            collisionCount = 0;
            gm->checkSplitBtnActive();
        }
    } else if (begin && collisionCount == 0 && splitCase == 1) {
        collisionCount = 1;
    }
}

// --- movement ------------------------------------------------------------------------------

void playerController::setReadyToCollide() {
    collisionCount = 0;
    readyToCollide = true;
    splitCase = 2;
}

void playerController::setStartReverseMove() {
    plat::log::info(std::string("setStartReverseMove readyToCollide=") + (readyToCollide ? "True" : "False"));
    splitCase = 1;
}

void playerController::update() { followBody(); }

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
    GameManager* gm = GameManager::mee;
    if (!gm || gm->isTargetReached || !gm->isStartGamePlay) return;
    const plat::Vec3 s = object().localScale();
    if (playerQuad) playerQuad->setLocalScale(s);
    if (playerNameParent) playerNameParent->setLocalScale(s);

    const float dt = plat::Time::deltaTime();
    auto* body = object().get<plat::CircleCollider>();
    auto glideTo = [&](plat::Vec2 target, float rate) {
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
            if (h == 0 && v == 0) return;
            isStartMoving = true;
        }
        if (h != 0 || v != 0) joystickVector = {h, v};
        steer();
    } else if (splitCase == 1) {
        applyScale();
        if (!gm->myPlayerList.empty() && gm->myPlayerList.front())
            glideTo(gm->myPlayerList.front()->position().xy(), 2.0f);
    } else if (splitCase == 0) {
        applyScale();
        if (gm->myPlayerList.size() > 1) glideTo(splitTargetPos.xy(), 6.0f);
    }
    windSpin();
}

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
    const plat::Vec2 next = bodyPosition() + plat::Vec2{std::cos(rad), std::sin(rad)} * speedValue;
    if (auto* body = object().get<plat::CircleCollider>()) body->movePosition(next);
    if (playerQuad) playerQuad->setPosition({next.x, next.y, playerQuad->position().z});
    if (playerNameParent) playerNameParent->setPosition({next.x, next.y, playerNameParent->position().z});
    if (GameManager* gm = GameManager::mee; gm && gm->_mainArrow)
        gm->_mainArrow->setRotationZ(static_cast<float>(heading));
}

void playerController::windSpin() {
    GameManager* gm = GameManager::mee;
    const int initial = gm ? gm->fidgetInitialSpeed : 200;
    if (setFidgetToNormalSpeed && speedOfFidget > initial) {
        speedOfFidget -= 10;
        applySpinRate();
    } else if (speedOfFidget == initial && playerQuad) {
        plat::Vec3 e = playerQuad->localEuler();
        float z = std::fmod(e.z, 360.0f);
        if (z < 0) z += 360.0f;
        if (static_cast<int>(z) != 0) playerQuad->setLocalEuler({e.x, e.y, z - 1.0f});
    }
}
