/*
 * Turns a live scene object into JSON without changing it, as a full description or a short entry.
 * The full one starts from fields that are written for any object, then adds keys only where a
 * component supplies the value, so a reader must test for a key before using it.
 */
#include "app/console/ObjectReport.h"

#include <cmath>

#include "app/console/ConsoleControls.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIClip.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiSystem.h"

namespace console {

using nlohmann::json;

namespace {

json vec(plat::Vec3 v) { return json::array({v.x, v.y, v.z}); }

json childNames(const plat::SceneObject& object) {
    json names = json::array();
    // Inactive children are still listed; only destroyed ones are skipped.
    for (const plat::SceneObject* c : object.children())
        if (!c->isDestroyed()) names.push_back(c->name());
    return names;
}

// Where a control of the interface is drawn: its box on the canvas, whether a clipping area
// around it (a scrolling strip's view) hides all of it, and how many window pixels a unit of
// its layout takes.
void describeRect(json& d, const plat::SceneObject& object) {
    if (!object.get<plat::UIRect>()) return;
    const plat::CanvasFit& fit = object.engine().ui().screen();
    const plat::CanvasBox box = plat::canvasRect(object);
    plat::CanvasBox shown = box;
    // Starts at the parent, so a clip on the object itself does not count. Nested clips narrow the
    // box in turn, and disabled ones are ignored.
    for (const plat::SceneObject* p = object.parent(); p; p = p->parent())
        if (const auto* clip = p->get<plat::UIClip>(); clip && clip->enabled()) shown = shown.intersect(plat::canvasRect(*p));
    d["rect"] = json::array({box.min.x, box.min.y, box.max.x, box.max.y});
    // The strict comparison counts a box that only touches the clip's edge as hidden: x 0..100
    // against a clip of 100..300 leaves 100..100, so this is true.
    d["clippedOut"] = !(shown.min.x < shown.max.x && shown.min.y < shown.max.y);
    // A mirrored control has a negative scale, hence the absolute value: a fit of 1.5 and x scale
    // of -2 give 3.
    d["drawnScale"] = fit.scale * std::abs(object.lossyScale().x);
}

}  // namespace

json ObjectReport::describe(const plat::SceneObject& object, const ConsoleControls& controls) {
    // An active object under an inactive parent has "active" true but "visible" false.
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
    if (auto text = controls.text(object)) d["text"] = *text;
    // The test is on the optional, not its content, so a flag of false is still written.
    if (auto interactable = controls.interactable(object)) d["interactable"] = *interactable;
    if (auto fill = controls.fill(object)) d["fill"] = *fill;
    if (auto c = ConsoleControls::color(object)) d["color"] = json::array({c->r, c->g, c->b, c->a});
    describeRect(d, object);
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
