// The console's object commands: object, find, press, pointer, key and text.
#include <cctype>

#include "app/console/AutomationConsole.h"
#include "app/console/ConsoleArgs.h"
#include "app/console/ConsoleControls.h"
#include "app/console/ObjectQuery.h"
#include "app/console/ObjectReport.h"
#include "platform/core/Engine.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiSystem.h"

namespace console {

using nlohmann::json;

namespace {

/// The finger a "press" uses, apart from the ones a script drives with "pointer".
constexpr int kPressFinger = 9;

// Turns a failed lookup into the sentence the console answers with, so the commands that act on an
// object need no null check of their own.
plat::SceneObject& existing(const plat::Engine& engine, const std::string& name) {
    plat::SceneObject* o = ObjectQuery::resolve(engine, name);
    if (!o) throw ConsoleError("There is no object named \"" + name + "\".");
    return *o;
}

void requireVisible(const plat::SceneObject& o, const std::string& name) {
    if (!o.activeInHierarchy()) throw ConsoleError("\"" + name + "\" is hidden.");
}

/// "escape", "back", the arrows, "space", "enter" or a single letter, in any case → the key's name.
std::string keyName(std::string given) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    for (char& c : given) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const char* const kNamed[] = {"escape", "back", "left", "right", "up", "down", "space", "enter"};
    for (const char* k : kNamed)
        if (given == k) return given;
    // Runs after lowering, so "A" gives "a"; "f1" and "7" fall through to the error.
    if (given.size() == 1 && given[0] >= 'a' && given[0] <= 'z') return given;
    throw ConsoleError("\"name\" must be \"escape\", \"back\", \"left\", \"right\", \"up\", \"down\", "
                       "\"space\", \"enter\" or a letter.");
}

}  // namespace

json AutomationConsole::object(const ConsoleArgs& args) {
    const std::string name = args.text("name");
    const plat::SceneObject* o = ObjectQuery::resolve(engine_, name);
    // A missing object is a valid result here, answered with ok: true and "found": false, unlike
    // press and text, which refuse.
    if (!o) return json{{"found", false}};
    json answer = ObjectReport::describe(*o, controls_);
    answer["found"] = true;
    return answer;
}

json AutomationConsole::find(const ConsoleArgs& args) {
    const bool byTag = args.has("tag");
    // Equal flags mean both or neither was given. A null argument counts as absent, so a null
    // "tag" beside a "name" searches by name.
    if (byTag == args.has("name")) throw ConsoleError("Give either \"tag\" or \"name\".");
    const std::string key = args.text(byTag ? "tag" : "name");
    const auto found = byTag ? ObjectQuery::withTag(engine_, key) : ObjectQuery::findAll(engine_, key);
    json objects = json::array();
    for (const plat::SceneObject* o : found) objects.push_back(ObjectReport::summary(*o));
    return json{{"objects", objects}};
}

// Every check comes before the first pointer event, so a refused press sends nothing. The order
// also decides which reason is reported when several apply: a hidden object that is not a button
// is called "not a button".
json AutomationConsole::press(const ConsoleArgs& args) {
    const std::string name = args.text("name");
    const plat::SceneObject& o = existing(engine_, name);
    const auto button = controls_.pressTarget(o);
    if (!button) throw ConsoleError("\"" + name + "\" is not a button.");
    requireVisible(o, name);
    // The control may have no say about being interactable; an empty answer counts as yes, and
    // then only the component's enabled state decides.
    if (!button->component->enabled() || !controls_.interactable(o).value_or(true))
        throw ConsoleError("\"" + name + "\" is not interactable.");
    // A finger reaches only what the window shows: on the screen, inside the control's page.
    if (const char* why = plat::UiSystem::unreachableWhy(o, button->centre, engine_.ui().screen()))
        throw ConsoleError("\"" + name + "\" cannot be pressed: " + why + ".");
    // A finger at the centre would reach whatever is on top there; refuse rather than press that.
    if (engine_.ui().targetAt(button->centre) != button->target)
        throw ConsoleError("\"" + name + "\" is covered by another control.");
    // Down and up use the same finger and point and go out back to back, with no frame between
    // them, so the finger is not left down afterwards.
    engine_.ui().handlePointer({plat::PointerPhase::Down, kPressFinger, button->centre});
    engine_.ui().handlePointer({plat::PointerPhase::Up, kPressFinger, button->centre});
    return json::object();
}

json AutomationConsole::pointer(const ConsoleArgs& args) {
    const std::string phase = args.choice("phase", {"down", "move", "up"});
    const auto x = static_cast<float>(args.number("x"));
    const auto y = static_cast<float>(args.number("y"));
    const auto finger = static_cast<int>(args.wholeNumber("finger", 0, 0));
    // The last branch can only be "up", because choice has already refused other words.
    const plat::PointerPhase p = phase == "down" ? plat::PointerPhase::Down
                                 : phase == "move" ? plat::PointerPhase::Move
                                                   : plat::PointerPhase::Up;
    engine_.ui().handlePointer({p, finger, {x, y}});
    return json::object();
}

json AutomationConsole::key(const ConsoleArgs& args) {
    const std::string name = keyName(args.text("name"));
    const std::string phase = args.choice("phase", {"down", "up", "tap"});
    // Queued: the next frame's input phase applies them, in this order.
    if (phase != "up") engine_.input().pushKey({name, true});
    // A tap passes both tests: "space" queues a press, then a release. Swapping the two would
    // leave the key down.
    if (phase != "down") engine_.input().pushKey({name, false});
    return json::object();
}

json AutomationConsole::text(const ConsoleArgs& args) {
    const std::string name = args.text("name");
    // Unlike the name, the value may be empty, so a script can send an empty string to the field.
    const std::string value = args.anyText("value");
    plat::SceneObject& o = existing(engine_, name);
    // The kind of control is checked before its visibility, and both before typing, so a refusal
    // leaves the field's text as it was.
    if (!controls_.takesText(o)) throw ConsoleError("\"" + name + "\" is not an input field.");
    requireVisible(o, name);
    controls_.type(o, value);
    return json::object();
}

}  // namespace console
