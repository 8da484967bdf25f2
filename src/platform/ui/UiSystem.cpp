/*
 * Finds the control under a finger and ties that finger to it until release. A press makes
 * handlePointer() search the shown canvases through topmostAt() and store the winner in captured_;
 * moves and the release then go by that record, with no new hit test, so a drag may leave the
 * control's rectangle. captured_ and focused_ hold references that live() checks at use, because a
 * control can be destroyed between two events. Presses also settle the keyboard focus, which
 * typeText() and editKey() read back through focusedField().
 */
#include "platform/ui/UiSystem.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIClip.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIInputField.h"
#include "platform/ui/UIRawImage.h"
#include "platform/ui/UIRect.h"

namespace plat {
namespace {

struct Hit {
    PointerTarget* target = nullptr;
    Component* component = nullptr;
};

// An object counts as within itself. A null `ancestor` matches nothing, so pictureAt() without an
// exception leaves no picture out.
bool within(const SceneObject* o, const SceneObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

/// The last control drawn under `p` among every shown canvas: the one on top. Failing that,
/// the last control drawn that takes free presses, when `p` is free.
Hit topmostAt(Vec2 p) {
    Hit hit, free;
    Engine* engine = Engine::current();
    if (!engine) return hit;
    const CanvasFit& screen = engine->ui().screen();
    for (Canvas* canvas : Canvas::inDrawOrder(*engine)) {
        canvas->forEachShown([&](SceneObject& o) {
            // A finger reaches a control only where it is drawn: in the window, in its page.
            if (UiSystem::unreachableWhy(o, p, screen)) return;
            for (const auto& c : o.components()) {
                if (c->isDestroyed() || !c->enabled()) continue;
                auto* target = dynamic_cast<PointerTarget*>(c.get());
                if (!target) continue;
                // Later objects overwrite earlier ones, so the last one drawn wins. Free takers
                // are kept apart, because an ordinary hit beats them even when it is drawn below
                // them.
                if (target->hitTest(p)) hit = {target, c.get()};
                else if (target->takesFreePresses()) free = {target, c.get()};
            }
        });
    }
    if (hit.target || !free.target) return hit;
    // The free control's own object is left out of the picture search; otherwise a joystick's own
    // image would make the point count as covered and refuse the press.
    return UiSystem::pictureAt(p, &free.component->object()) ? Hit{} : free;
}

Component* live(const Ref<Component>& ref) {
    Component* c = ref.get();
    return c && !c->isDestroyed() ? c : nullptr;
}

}  // namespace

Vec2 canvasCentre(const SceneObject& object) {
    if (const auto* rect = object.get<UIRect>()) return rect->canvasCentre();
    return object.position().xy();
}

Vec2 canvasCentre(const SceneObject* object) { return object ? canvasCentre(*object) : Vec2{}; }

CanvasBox canvasRect(const SceneObject& object) {
    const auto* rect = object.get<UIRect>();
    if (!rect) {
        const Vec2 p = object.position().xy();
        return {p, p};
    }
    CanvasBox box{rect->canvasPoint({0, 0}), rect->canvasPoint({0, 0})};
    // Taking the extremes of the corners gives an upright box even for a turned rectangle: corners
    // (0, 10), (10, 0), (0, -10) and (-10, 0) give (-10, -10) to (10, 10).
    for (Vec2 c : rect->canvasCorners()) {
        box.min = {std::min(box.min.x, c.x), std::min(box.min.y, c.y)};
        box.max = {std::max(box.max.x, c.x), std::max(box.max.y, c.y)};
    }
    return box;
}

void UiSystem::setScreen(Engine& engine, const CanvasFit& fit) {
    // An unchanged fit stops here, so the anchors are not applied again for nothing.
    if (fit == screen_) return;
    screen_ = fit;
    UIAnchor::applyAll(engine, fit);
}

const char* UiSystem::unreachableWhy(const SceneObject& object, Vec2 p, const CanvasFit& screen) {
    if (!screen.screen.contains(p)) return "it lies outside the screen";
    if (!UIClip::visibleArea(object, screen).contains(p)) return "it lies outside its page's visible area";
    return nullptr;
}

PointerTarget* UiSystem::targetAt(Vec2 canvasPoint) const { return topmostAt(canvasPoint).target; }

bool UiSystem::pictureAt(Vec2 canvasPoint, const SceneObject* except) {
    Engine* engine = Engine::current();
    if (!engine) return false;
    bool found = false;
    for (Canvas* canvas : Canvas::inDrawOrder(*engine)) {
        canvas->forEachShown([&](SceneObject& o) {
            // Returning only skips this one object, so `found` is tested first: a later object
            // must not overwrite a picture already found.
            if (found || within(&o, except) || unreachableWhy(o, canvasPoint, engine->ui().screen())) return;
            const auto* rect = o.get<UIRect>();
            if (!rect || !rect->contains(canvasPoint)) return;
            const auto* image = o.get<UIImage>();
            const auto* raw = o.get<UIRawImage>();
            // A picture faded out entirely is not drawn, so it covers nothing.
            found = (image && image->isActiveAndEnabled() && image->tint().a > 0) ||
                    (raw && raw->isActiveAndEnabled() && raw->tint().a > 0);
        });
        if (found) break;
    }
    return found;
}

void UiSystem::handlePointer(const PointerEvent& e) {
    switch (e.phase) {
        case PointerPhase::Down: {
            const Hit hit = topmostAt(e.position);
            // Runs before the press is delivered, so the old field has ended its edit when the new
            // control reacts. A press on nothing has a null component and ends the edit too.
            if (UIInputField* field = focusedField(); field && hit.component != field) focus(nullptr);
            if (!hit.target) {
                // Forgets a control left from an earlier press of this finger whose release never
                // came; later moves would still reach it.
                captured_.erase(e.finger);
                return;
            }
            captured_[e.finger] = hit.component;
            hit.target->onPointerDown(e);
            return;
        }
        case PointerPhase::Move: {
            auto it = captured_.find(e.finger);
            if (it == captured_.end()) return;
            Component* c = live(it->second);
            if (!c) {
                captured_.erase(it);
                return;
            }
            // A control hidden or disabled in mid-drag misses the moves but stays captured, so it
            // still gets the release. The cast finds a target because only components that
            // topmostAt() found as PointerTarget are stored.
            if (c->isActiveAndEnabled()) dynamic_cast<PointerTarget*>(c)->onDrag(e);
            return;
        }
        case PointerPhase::Up: {
            auto it = captured_.find(e.finger);
            if (it == captured_.end()) return;
            Component* c = live(it->second);
            // Removed before the call, so whatever the release sets off already finds the finger
            // free.
            captured_.erase(it);
            // Delivered even when the control was hidden meanwhile, so it can let go of its state.
            if (c) dynamic_cast<PointerTarget*>(c)->onPointerUp(e);
            return;
        }
    }
}

void UiSystem::focus(UIInputField* field) {
    UIInputField* old = focusedField();
    if (old == field) return;
    // Set before endEdit(), so code running inside it no longer finds the old field focused.
    focused_ = field;
    if (old) old->endEdit();
}

UIInputField* UiSystem::focusedField() const {
    Component* c = live(focused_);
    // A hidden or disabled field reads as no focus, so it gets no text or keys. The cast relies on
    // focus() being the one place that sets focused_, with a UIInputField.
    return c && c->isActiveAndEnabled() ? static_cast<UIInputField*>(c) : nullptr;
}

void UiSystem::typeText(const std::string& utf8) {
    if (UIInputField* f = focusedField(); f && f->interactable) f->type(utf8);
}

void UiSystem::editKey(EditKey key) {
    UIInputField* f = focusedField();
    if (!f) return;
    switch (key) {
        case EditKey::Backspace: f->backspace(); break;
        case EditKey::Submit:
        case EditKey::Cancel: focus(nullptr); break;
    }
}

}  // namespace plat
