/*
 * Builds the JSON with which the console describes a scene object. The full form joins the
 * object's own state with whatever ConsoleControls can read from its components; the short form
 * uses the object alone.
 */
#include "app/console/ObjectReport.h"

#include "app/console/ConsoleControls.h"
#include "platform/core/SceneObject.h"

namespace console {

using nlohmann::json;

namespace {

json vec(plat::Vec3 v) { return json::array({v.x, v.y, v.z}); }

// Children already marked destroyed are left out, even while the object still lists them.
json childNames(const plat::SceneObject& object) {
    json names = json::array();
    for (const plat::SceneObject* c : object.children())
        if (!c->isDestroyed()) names.push_back(c->name());
    return names;
}

}  // namespace

json ObjectReport::describe(const plat::SceneObject& object, const ConsoleControls& controls) {
    // "position" and "scale" are the local values, while "world" is the position in the scene; of
    // the Euler angles only z is reported.
    json d{{"path", object.path()},
           {"active", object.activeSelf()},
           {"visible", object.activeInHierarchy()},
           {"tag", object.tag()},
           {"layer", object.layer()},
           {"position", vec(object.localPosition())},
           {"world", vec(object.position())},
           {"scale", vec(object.localScale())},
           {"rotation", object.localEuler().z},
           {"children", childNames(object)}};
    // These four keys appear only when a component supplies a value, so a missing key means there
    // was none, while false or 0 is a real reading.
    if (auto text = controls.text(object)) d["text"] = *text;
    if (auto interactable = controls.interactable(object)) d["interactable"] = *interactable;
    if (auto fill = controls.fill(object)) d["fill"] = *fill;
    if (auto c = ConsoleControls::color(object)) d["color"] = json::array({c->r, c->g, c->b, c->a});
    return d;
}

json ObjectReport::summary(const plat::SceneObject& object) {
    return json{{"name", object.name()},
                {"path", object.path()},
                {"visible", object.activeInHierarchy()},
                {"world", vec(object.position())},
                {"scale", vec(object.localScale())}};
}

}  // namespace console
