// What every spinner carries, the player's pieces and the computer-driven ones alike: its mass,
// the scale drawn from it, its speeds, the spin of its picture and its two labels. Code that
// only needs the model (the leaderboard, the hunters, the console) reads any spinner the same
// way; the mass changes only through setMass, and every change is announced.
//
//   int id = SpinnerState::massChanged.connect([](SpinnerState& s, MassChange why) { ... });
#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Signal.h"

namespace arena {

/// What made a spinner's mass change, for the kinds and listeners whose rules depend on it.
enum class MassChange {
    Spawn,          // a spinner (re)appearing with its starting mass
    Food,           // an ordinary food item eaten
    ScatteredFood,  // a scattered food item eaten
    Fight,          // a fight with another spinner (won, lost or even)
    Merge,          // two of the player's pieces merging
    Split,          // the player's spinner splitting in two
    Set,            // set from outside the match's rules (the automation console)
};

class SpinnerState {
public:
    virtual ~SpinnerState() = default;

    /// Announced once for every change of any spinner's mass, after everything that follows
    /// from it has been derived (the match listens for the player's pieces).
    static inline plat::Signal<SpinnerState&, MassChange> massChanged;

    /// The spinner's mass, in whole game units.
    int mass() const { return mass_; }
    /// The one way a spinner's mass changes: sets it, derives everything that follows from it
    /// (the scale of the size curve, the drawn size, the speed, the mass label) by the spinner
    /// kind's rules, and announces the change.
    void setMass(int value, MassChange cause) {
        mass_ = value;
        deriveFromMass(cause);
        massChanged.emit(*this, cause);
    }
    /// Whether this is a piece of the player's spinner (else a computer-driven one).
    virtual bool isPlayerPiece() const = 0;

    float defalutScaleValue = 0;
    float minScale = 0;
    float maxSpeed = 0;
    float speedValue = 0;
    int speedOfFidget = 0;
    bool setFidgetToNormalSpeed = false;
    std::string playerName;
    plat::Ref<plat::SceneObject> playerNameTxtObj;
    plat::Ref<plat::SceneObject> playerMassTxtObj;

    /// Recomputes defalutScaleValue from mass by the arena's size curve.
    void setScaleValue();
    /// Writes the mass into the mass label.
    void setPlayerMass();
    /// Writes playerName into the name label.
    void setPlayerName();

protected:
    /// Derives what follows from the new mass (each spinner kind).
    virtual void deriveFromMass(MassChange cause) = 0;

private:
    int mass_ = 0;
};

/// The spinner a body carries (a player's piece or an opponent), or null.
const SpinnerState* spinnerOf(const plat::SceneObject& body);
/// The mass of a spinner body (a player's piece or an opponent), else 0.
int spinnerMassOf(const plat::SceneObject& body);

}  // namespace arena
