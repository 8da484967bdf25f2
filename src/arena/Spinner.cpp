/*
 * Turns contacts into growth, spin and respawns. A pickup contact is sorted by the item's tag,
 * while food and touched spinners go through changeScaleNSpeed, which ends in eatFood or the
 * kind's own fight. Mass changes only by setMass, so size and labels follow from there. A
 * respawning item is hidden first and brought back last, after its effect is applied.
 */
#include "arena/Spinner.h"

#include <string>

#include "arena/ArenaHost.h"
#include "arena/BoosterKinds.h"
#include "arena/RespawningPickup.h"
#include "util/loopRotate.h"

using util::loopRotate;

namespace arena {

void Spinner::onPickupContact(plat::SceneObject& other) {
    touchingPickup(other);
    const std::string& tag = other.tag();
    if (tag == "food" || tag == "foodType2") changeScaleNSpeed(kAteFood, other);
    else if (boosterKind(tag)) collectSpeedBooster(other);
    else if (tag == "coin") collectCoin(other);
}

void Spinner::onCollisionEnter(plat::SceneObject& other) {
    if (other.tag() == "Enemy") changeScaleNSpeed(kTouchedSpinner, other);
}

void Spinner::setPlayerValues(int massValue, plat::SceneObject& obj) {
    // The value only picks the case and is never added to the mass; anything but kAteFood means a
    // fight.
    if (massValue == kAteFood) eatFood(obj);
    else fight(obj);
}

void Spinner::eatFood(plat::SceneObject& item) {
    const bool ordinary = item.tag() == "food";
    item.setActive(false);
    eatingFood(item);
    setMass(mass() + 1, ordinary ? MassChange::Food : MassChange::ScatteredFood);
    if (!ordinary) {
        item.setActive(false);  // returns the scattered item to its pool
    } else if (auto* food = item.get<RespawningPickup>()) {
        food->pickedUp();
    }
}

void Spinner::collectSpeedBooster(plat::SceneObject& obj) {
    const BoosterKind* kind = boosterKind(obj.tag());
    obj.setActive(false);
    if (kind) {
        // Bonuses add up: from 200, a SpeedBooster1 and then a SpeedBooster2 give 500 and 900.
        speedOfFidget += kind->spinBonus;
        applySpinRate();
        // An earlier booster's wait would otherwise end first and start the wind-down during this
        // boost.
        cancelInvoke("resetFidgetSpeed");
        setFidgetToNormalSpeed = false;
        invoke("resetFidgetSpeed", kind->boostSeconds, [this] { resetFidgetSpeed(); });
    }
    if (auto* booster = obj.get<RespawningPickup>()) booster->pickedUp();
}

void Spinner::collectCoin(plat::SceneObject& obj) {
    obj.setActive(false);
    coinTaken();
    if (auto* coin = obj.get<RespawningPickup>()) coin->pickedUp();
}

bool Spinner::eatIfHeavier(Spinner& loser) {
    // At equal masses neither side eats; at 30 against 29 the winner ends with 35.
    if (!outweighs(loser)) return false;
    setMass(mass() + kFightGain, MassChange::Fight);
    ateSpinner();
    // Must precede eaten(), because the food scatters from where the loser still stands.
    if (ArenaHost* host = ArenaHost::current()) host->scatterFoodAt(loser.object());
    loser.eaten();
    return true;
}

void Spinner::applySpinRate() {
    if (plat::SceneObject* image = spinImage())
        if (auto* spin = image->get<loopRotate>()) spin->speed = static_cast<float>(speedOfFidget);
}

bool Spinner::windSpinDown(int step) {
    // The flag stays set at the resting speed, so there the speed test alone stops the wind-down.
    if (!setFidgetToNormalSpeed || speedOfFidget <= ArenaHost::settings().fidgetInitialSpeed) return false;
    speedOfFidget -= step;
    applySpinRate();
    return true;
}

}  // namespace arena
