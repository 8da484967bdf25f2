/*
 * Gives pages their entrances and handles a popup's looks and timed buttons. An entrance stops the
 * object's tweens, sets the start state and only then starts a new tween, so of two entrances
 * begun on one object just the later runs. hideLooks comes before showLook, which needs the places
 * it recorded. The caller keeps those places, the look index and the timer, as nothing is stored
 * here.
 */
#include "progression/PageMotion.h"

#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "services/AdManager.h"
#include "sound/AudioClipManager.h"

using services::AdManager;
using sound::AudioClipManager;

namespace progression {

void buttonSound() { AudioClipManager::PlayIfPresent(AudioClipManager::MenuSounds::Button); }

void popIn(plat::SceneObject* obj, float seconds, float delay, plat::Vec3 rest) {
    if (!obj) return;
    plat::Tween::stopAll(obj);
    obj->setLocalScale({0, 0, rest.z});
    plat::Tween::scale(obj, rest, seconds).delay(delay).ease(plat::Ease::Spring);
}

void slideInFrom(plat::SceneObject* obj, plat::Vec3 place, plat::Vec3 from, float seconds) {
    if (!obj) return;
    plat::Tween::stopAll(obj);
    obj->setLocalPosition(from);
    plat::Tween::move(obj, place, seconds).ease(plat::Ease::Spring);
}

void show(plat::SceneObject* obj, bool shown) {
    if (obj) obj->setActive(shown);
}

void hideLooks(const std::vector<plat::Ref<plat::SceneObject>>& looks, std::vector<plat::Vec3>& places) {
    places.clear();
    for (const auto& look : looks) {
        // A missing look still takes an entry, so places and looks share their indexes.
        places.push_back(look ? look->localPosition() : plat::Vec3{});
        show(look.get(), false);
    }
}

int showLook(const std::vector<plat::Ref<plat::SceneObject>>& looks, const std::vector<plat::Vec3>& places,
              int& index) {
    const int count = static_cast<int>(looks.size());
    if (index < 0 || index >= count) index = 0;
    for (const auto& look : looks) show(look.get(), false);
    // Leaves before the remainder below would divide by zero.
    if (count == 0) return 0;
    const auto k = static_cast<std::size_t>(index);
    plat::SceneObject* look = looks[k].get();
    show(look, true);
    const plat::Vec3 place = k < places.size() ? places[k] : plat::Vec3{};
    // The start is local height 1000 itself, not 1000 above the place.
    slideInFrom(look, place, {place.x, 1000, place.z}, 0.4f);
    return (index + 1) % count;
}

bool revealDue(float& timer, float seconds) {
    if (AdManager::instance && AdManager::instance->IsMenuadloaded) return false;
    timer += plat::Time::deltaTime();
    if (timer < seconds) return false;
    // At 2.99 seconds a frame of 0.02 passes a limit of 3; the timer returns to 0 and the extra
    // 0.01 is dropped.
    timer = 0;
    return true;
}

void revealButtons(const std::vector<plat::Ref<plat::SceneObject>>& buttons) {
    for (const auto& button : buttons) {
        if (!button || button->activeSelf()) continue;
        button->setActive(true);
        popIn(button.get(), 0.4f, 0);
    }
}

}  // namespace progression
