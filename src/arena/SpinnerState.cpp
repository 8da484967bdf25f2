/*
 * Refreshes a spinner's stored scale and labels from its mass and name, and finds the spinner
 * state on a body.
 */
#include "arena/SpinnerState.h"

#include <string>

#include "arena/ArenaHost.h"
#include "arena/SpinnerModel.h"
#include "platform/core/Build.h"

namespace arena {

void SpinnerState::setScaleValue() {
    const ArenaSettings& settings = ArenaHost::settings();
    defalutScaleValue = sizeCurve(mass_, settings.scaleIncrementValue, minScale, settings.maxScaleValue);
}

void SpinnerState::setPlayerMass() { build::setText(playerMassTxtObj.get(), std::to_string(mass_)); }

void SpinnerState::setPlayerName() { build::setText(playerNameTxtObj.get(), playerName); }

const SpinnerState* spinnerOf(const plat::SceneObject& body) {
    // SpinnerState is not a component type itself, so each component is cast to it; destroyed ones
    // are passed over.
    for (const auto& c : body.components())
        if (auto* spinner = dynamic_cast<const SpinnerState*>(c.get()); spinner && !c->isDestroyed()) return spinner;
    return nullptr;
}

int spinnerMassOf(const plat::SceneObject& body) {
    const SpinnerState* spinner = spinnerOf(body);
    // A result of 0 can also be a spinner of mass 0.
    return spinner ? spinner->mass() : 0;
}

}  // namespace arena
