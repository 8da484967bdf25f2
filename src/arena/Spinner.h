// What every spinner does, the player's pieces and the computer-driven ones alike, written once:
// eating food (+1), taking a coin, taking a booster (its spin bonus and its wait before the
// spin winds down), the fight's rule (the strictly heavier eats the lighter and gains a flat 5,
// food scatters where the loser stood) and the spin winding back down. Each kind adds only what
// is its own through the hooks below: the player's piece its sound, ghosts, wallet and the
// match's counters; the opponent its hunting.
//
//   class enemyController : public Spinner { ... void fight(plat::SceneObject& other) override; };
#pragma once

#include "arena/SpinnerState.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace arena {

struct BoosterKind;

class Spinner : public plat::Component, public SpinnerState {
public:
    /// The mass a fight's winner gains, whatever the loser's mass.
    static constexpr int kFightGain = 5;
    /// changeScaleNSpeed's growth events: a food item eaten, a spinner touched.
    static constexpr int kAteFood = 1;
    static constexpr int kTouchedSpinner = 5;

    /// Pickups are taken alike whether the contact begins or persists.
    void onTriggerEnter(plat::SceneObject& other) override { onPickupContact(other); }
    void onTriggerStay(plat::SceneObject& other) override { onPickupContact(other); }
    /// A solid contact that begins with an opponent is a fight.
    void onCollisionEnter(plat::SceneObject& other) override;

    /// Entry point of every growth event: kAteFood ate the food item `obj`, kTouchedSpinner
    /// touched the spinner `obj`.
    void changeScaleNSpeed(int massValue, plat::SceneObject& obj) { setPlayerValues(massValue, obj); }
    void setPlayerValues(int massValue, plat::SceneObject& obj);
    /// Raises the spin speed by the booster's kind and restarts the wait before it winds down.
    void collectSpeedBooster(plat::SceneObject& obj);
    /// Starts winding the spin speed back down.
    void resetFidgetSpeed() { setFidgetToNormalSpeed = true; }
    /// Takes the coin `obj` (only the player is paid) and lets it reappear elsewhere.
    void collectCoin(plat::SceneObject& obj);

    /// Whether this spinner is strictly heavier than `other`: the side that eats in a fight.
    bool outweighs(const SpinnerState& other) const { return other.mass() < mass(); }
    /// Eats `loser` if this spinner outweighs it: gains kFightGain, scatters food where the
    /// loser stands and lets the loser go. Returns whether it ate.
    bool eatIfHeavier(Spinner& loser);
    /// A hunter drops what it was heading for (both sides of every fight call it).
    virtual void dropTargets() {}

    /// Draws the body at defalutScaleValue.
    void applyScale() { object().setLocalScale(defalutScaleValue); }
    /// Sets the turning rate of the spinner image from speedOfFidget.
    void applySpinRate();

protected:
    /// The picture that turns at speedOfFidget, or null.
    virtual plat::SceneObject* spinImage() const = 0;
    /// This kind's side of a contact with the spinner `other` (the fight's rule).
    virtual void fight(plat::SceneObject& other) = 0;
    /// This spinner was eaten in a fight.
    virtual void eaten() = 0;
    /// This spinner ate another one (after its gain, before the food scatters).
    virtual void ateSpinner() {}
    /// Before a pickup `item` is taken.
    virtual void touchingPickup(plat::SceneObject& /*item*/) {}
    /// The food `item` is being eaten: it is hidden and the mass not yet raised.
    virtual void eatingFood(plat::SceneObject& /*item*/) {}
    /// A coin was taken (it is hidden and not yet back).
    virtual void coinTaken() {}
    /// Lowers a boosted spin by `step` while it winds down; returns whether it did.
    bool windSpinDown(int step);

private:
    void onPickupContact(plat::SceneObject& other);
    void eatFood(plat::SceneObject& item);
};

}  // namespace arena
