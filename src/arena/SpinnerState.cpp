#include "arena/SpinnerState.h"

namespace arena {

const SpinnerState* spinnerOf(const plat::SceneObject& body) {
    for (const auto& c : body.components())
        if (auto* spinner = dynamic_cast<const SpinnerState*>(c.get()); spinner && !c->isDestroyed()) return spinner;
    return nullptr;
}

}  // namespace arena
