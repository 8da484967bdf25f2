/*
 * Moves, scales and toggles the pieces of a page, mostly by setting a start state and handing the
 * rest to a tween. slideIn and popIn are the building blocks: popInAll and revealButtons go
 * through popIn, showLook through slideIn. Both stop the object's other tweens, so on one object
 * the later call cancels the earlier. For popups with several looks, hideLooks records the places
 * that showLook later slides to.
 */
#include "util/PageMotion.h"

#include <utility>

#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/ui/UIButton.h"

namespace util {

plat::Vec3 below(plat::Vec3 place) { return {place.x, place.y - kSlideOffset, place.z}; }

plat::Vec3 above(plat::Vec3 place) { return {place.x, place.y + kSlideOffset, place.z}; }

plat::TweenHandle slideIn(plat::SceneObject* obj, plat::Vec3 place, plat::Vec3 from, float seconds, float delay) {
    if (!obj) return {};
    plat::Tween::stopAll(obj);
    obj->setLocalPosition(from);
    return plat::Tween::move(obj, place, seconds).delay(delay).ease(plat::Ease::Spring);
}

plat::TweenHandle popIn(plat::SceneObject* obj, float seconds, float delay, plat::Vec3 rest,
                        std::function<void()> done) {
    if (!obj) return {};
    plat::Tween::stopAll(obj);
    obj->setLocalScale({0, 0, rest.z});
    plat::TweenHandle grow = plat::Tween::scale(obj, rest, seconds).delay(delay).ease(plat::Ease::Spring);
    if (done) grow.onComplete(std::move(done));
    return grow;
}

void popInAll(std::initializer_list<PopStep> steps) {
    // A step lists delay before seconds, popIn takes them the other way round: {homeBtn, 0.2f}
    // waits 0.2 s, then grows for 0.4 s.
    for (const PopStep& step : steps) popIn(step.button.get(), step.seconds, step.delay);
}

void pulse(plat::SceneObject* obj, plat::Vec2 from, float seconds) {
    if (!obj) return;
    // The scale at the time of the call becomes the end of the swing, so call this when the object
    // is at its rest scale.
    const plat::Vec3 rest = obj->localScale();
    plat::Tween::scale(obj, rest, seconds)
        .from({from.x, from.y, rest.z})
        .ease(plat::Ease::Linear)
        .loop(plat::LoopType::PingPong);
}

void show(plat::SceneObject* obj, bool shown) {
    if (obj) obj->setActive(shown);
}

void showOnly(std::initializer_list<plat::SceneObject*> all, const plat::SceneObject* shown) {
    for (plat::SceneObject* obj : all) show(obj, obj == shown);
}

void setInteractable(plat::SceneObject* button, bool interactable) {
    if (!button) return;
    if (auto* b = button->get<plat::UIButton>()) b->interactable = interactable;
}

bool revealDue(float& timer, float seconds, bool covered) {
    // While covered the timer keeps its value and resumes from there.
    if (covered) return false;
    timer += plat::Time::deltaTime();
    if (timer < seconds) return false;
    timer = 0;
    return true;
}

void revealButtons(const std::vector<plat::Ref<plat::SceneObject>>& buttons) {
    for (const auto& button : buttons) {
        // Buttons already showing are skipped, so they do not shrink and pop in again.
        if (!button || button->activeSelf()) continue;
        button->setActive(true);
        popIn(button.get(), kPopSeconds, 0);
    }
}

void hideLooks(const std::vector<plat::Ref<plat::SceneObject>>& looks, std::vector<plat::Vec3>& places) {
    places.clear();
    for (const auto& look : looks) {
        // A missing look still gets an entry, which keeps places and looks matched by index.
        places.push_back(look ? look->localPosition() : plat::Vec3{});
        show(look.get(), false);
    }
}

int showLook(const std::vector<plat::Ref<plat::SceneObject>>& looks, const std::vector<plat::Vec3>& places,
             int& index) {
    const int count = static_cast<int>(looks.size());
    // With 3 looks, index 5 becomes 0 and 1 is returned; index 2 shows the last look and returns
    // 0. The caller has to store the returned value to advance.
    if (index < 0 || index >= count) index = 0;
    for (const auto& look : looks) show(look.get(), false);
    if (count == 0) return 0;
    const auto k = static_cast<std::size_t>(index);
    plat::SceneObject* look = looks[k].get();
    show(look, true);
    const plat::Vec3 place = k < places.size() ? places[k] : plat::Vec3{};
    // The start height is 1000 itself, not 1000 above the place: a look placed at y 200 travels
    // 800.
    slideIn(look, place, {place.x, kSlideOffset, place.z}, 0.4f);
    return (index + 1) % count;
}

}  // namespace util
