// How the automation console describes a scene object: the full answer of "object" and the
// short entry of "find".
#pragma once

#include <nlohmann/json.hpp>

namespace plat { class SceneObject; }

namespace console {

class ConsoleControls;

class ObjectReport {
public:
    /// path, active, visible, tag, layer, position, world, scale, rotation, children, and when the
    /// object has them: text, interactable, fill, color. ("found" is the caller's.)
    static nlohmann::json describe(const plat::SceneObject& object, const ConsoleControls& controls);
    /// name, path, visible, world, scale.
    static nlohmann::json summary(const plat::SceneObject& object);
};

}  // namespace console
