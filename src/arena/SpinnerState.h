// What every spinner carries, the player's pieces and the computer-driven ones alike: its mass,
// the scale drawn from it, its speeds, the spin of its picture and its two labels. The two
// spinner components add this to themselves, so code that only needs the model (the
// leaderboard, the hunters, the console) can read any spinner the same way.
#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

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

struct SpinnerState {
    virtual ~SpinnerState() = default;

    /// The one way a spinner's mass changes: sets it, derives everything that follows from it
    /// (the scale of the size curve, the drawn size, the speed, the mass label) by the spinner
    /// kind's rules, and announces the change once.
    void setMass(int value, MassChange cause) {
        mass = value;
        massChanged(cause);
    }

    int mass = 0;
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
    /// Derives what follows from the new mass and announces it (each spinner kind).
    virtual void massChanged(MassChange cause) = 0;
};

/// The spinner a body carries (a player's piece or an opponent), or null.
const SpinnerState* spinnerOf(const plat::SceneObject& body);

}  // namespace arena
