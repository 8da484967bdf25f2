// What every spinner carries, the player's pieces and the computer-driven ones alike: its mass,
// the scale drawn from it, its speeds, the spin of its picture and its two labels. The two
// spinner components add this to themselves, so code that only needs the model (the
// leaderboard, the hunters, the console) can read any spinner the same way.
#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

struct SpinnerState {
    virtual ~SpinnerState() = default;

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
};

/// The spinner a body carries (a player's piece or an opponent), or null.
const SpinnerState* spinnerOf(const plat::SceneObject& body);
