/*
 * Decides once, at scene start, whether the introduction, the upgrade page or the menu comes
 * first. The saved first-run flag is tested before anything else; after that two saved match
 * counts are compared with the thresholds. Only the introduction keeps this page visible, until
 * conquerClick hides it and opens the menu.
 */
#include "progression/startPage.h"

#include <fmt/format.h>

#include "match/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Tween.h"
#include "progression/menuPageHandler.h"
#include "settings/SavedKeys.h"
#include "sound/AudioClipManager.h"

using match::GameManager;
namespace SavedKeys = settings::SavedKeys;
using sound::AudioClipManager;

namespace progression {

namespace {

void slideInX(plat::SceneObject* obj, float fromX, float delay) {
    if (!obj) return;
    // Stopped before the rest place is read, so no older tween goes on moving the object. It then
    // waits at fromX until the delay is over.
    plat::Tween::stopAll(obj);
    const plat::Vec3 rest = obj->localPosition();
    obj->setLocalPosition({fromX, rest.y, rest.z});
    plat::Tween::move(obj, rest, 0.5f).delay(delay).ease(plat::Ease::Spring);
}

void openMenu() {
    if (menuPageHandler::mee) menuPageHandler::mee->open();
}

}  // namespace

void startPage::awake() { mee = this; }

void startPage::onDestroy() {
    if (mee == this) mee = nullptr;
}

void startPage::start() {
    if (!SavedKeys::hasHelpFirstTime()) {
        if (menuPageHandler::mee) menuPageHandler::mee->close();
        // Saved before the introduction plays, so quitting halfway does not bring it back on the
        // next run.
        SavedKeys::setHelpFirstTime();
        playIntroduction();
        return;
    }
    object().setActive(false);
    const int sinceUpgrade = SavedKeys::playedCountForUpgrade();
    GameManager::levelNumber = SavedKeys::playedCount();
    plat::log::info(fmt::format("lvlNUm={}:::playedCount={}", GameManager::levelNumber, sinceUpgrade));
    // With the defaults, level 2 with 2 matches since the last visit opens the upgrade page, and
    // level 2 with 1 opens the menu. At level 9 it takes 5 matches; 4 still open the menu.
    const bool upgradeFirst = (GameManager::levelNumber == upgradeAtLevel && sinceUpgrade == upgradeAtLevelCount) ||
                              sinceUpgrade >= upgradeAfterMatches;
    if (!upgradeFirst) {
        openMenu();
        return;
    }
    // Reset before the hook is tried, so the count starts again even when the menu opens instead.
    SavedKeys::setPlayedCountForUpgrade(0);
    // The upgrade page reopens the menu when it closes; without one the menu opens now.
    menuPageHandler* menu = menuPageHandler::mee;
    // Calling an empty std::function throws, so the hook is tested first.
    if (menu && menu->openUpgradePage) menu->openUpgradePage();
    else openMenu();
}

void startPage::playIntroduction() {
    slideInX(eatObj.get(), -1000, 0);
    slideInX(bigObj.get(), 1000, 0.2f);
    slideInX(smallObj.get(), -1000, 0.4f);
    if (conquerBtn) {
        plat::Tween::stopAll(conquerBtn.get());
        const plat::Vec3 rest = conquerBtn->localScale();
        conquerBtn->setLocalScale({0, 0, rest.z});
        plat::Ref<plat::SceneObject> button = conquerBtn;
        // The button appears at 0.7 s and is full size at 1.2 s, after the last word has settled
        // at 0.9 s. The callback tests its own Ref because the button may be gone by then.
        plat::Tween::scale(conquerBtn.get(), rest, 0.5f).delay(0.7f).ease(plat::Ease::Spring).onComplete([button, rest] {
            // Then it breathes, to draw the finger.
            if (button)
                plat::Tween::scale(button.get(), rest, 0.6f)
                    .from({rest.x * 0.92f, rest.y * 0.92f, rest.z})
                    .loop(plat::LoopType::PingPong);
        });
    }
}

void startPage::conquerClick() {
    AudioClipManager::PlayIfPresent(AudioClipManager::MenuSounds::Button);
    object().setActive(false);
    openMenu();
}

}  // namespace progression
