/*
 * Picks the first page of the menu scene from the saved first-run mark and the match counters.
 * start() either plays the introduction, which leaves the menu closed until conquerClick, or hides
 * this page and hands over to the upgrade page or the menu.
 */
#include "progression/startPage.h"

#include <fmt/format.h>

#include "match/GameManager.h"
#include "platform/core/Log.h"
#include "progression/menuPageHandler.h"
#include "settings/SavedKeys.h"
#include "sound/AudioClipManager.h"
#include "util/PageMotion.h"

using match::GameManager;
namespace SavedKeys = settings::SavedKeys;
using sound::AudioClipManager;

namespace progression {

namespace {

// The layout's position is the end point; just x differs at the start, so y and z stay fixed
// during the slide.
void slideInX(plat::SceneObject* obj, float fromX, float delay) {
    if (!obj) return;
    const plat::Vec3 rest = obj->localPosition();
    util::slideIn(obj, rest, {fromX, rest.y, rest.z}, 0.5f, delay);
}

void openMenu() {
    if (menuPageHandler::mee) menuPageHandler::mee->open();
}

}  // namespace

void startPage::start() {
    if (!SavedKeys::hasHelpFirstTime()) {
        if (menuPageHandler::mee) menuPageHandler::mee->close();
        // Saved before the introduction plays, so leaving the game halfway through still counts as
        // having seen it.
        SavedKeys::setHelpFirstTime();
        playIntroduction();
        return;
    }
    closePage();
    const int sinceUpgrade = SavedKeys::playedCountForUpgrade();
    GameManager::levelNumber = SavedKeys::playedCount();
    plat::log::info(fmt::format("lvlNUm={}:::playedCount={}", GameManager::levelNumber, sinceUpgrade));
    // With the default settings, level 2 with 2 matches since the last visit opens the upgrade
    // page, level 3 with 3 opens the menu, and 5 or more matches open the upgrade page at any
    // level.
    const bool upgradeFirst = (GameManager::levelNumber == upgradeAtLevel && sinceUpgrade == upgradeAtLevelCount) ||
                              sinceUpgrade >= upgradeAfterMatches;
    if (!upgradeFirst) {
        openMenu();
        return;
    }
    // The count restarts at 0 here; otherwise a count of 5 would choose the upgrade page again at
    // the next start.
    SavedKeys::setPlayedCountForUpgrade(0);
    // The upgrade page reopens the menu when it closes; without one the menu opens now.
    menuPageHandler* menu = menuPageHandler::mee;
    if (menu && menu->openUpgradePage) menu->openUpgradePage();
    else openMenu();
}

void startPage::playIntroduction() {
    slideInX(eatObj.get(), -1000, 0);
    slideInX(bigObj.get(), 1000, 0.2f);
    slideInX(smallObj.get(), -1000, 0.4f);
    if (conquerBtn) {
        // The layout's scale is read before popIn animates it, and serves both as popIn's end size
        // and as the base of the later pulse.
        const plat::Vec3 rest = conquerBtn->localScale();
        plat::Ref<plat::SceneObject> button = conquerBtn;
        util::popIn(conquerBtn.get(), 0.5f, 0.7f, rest, [button, rest] {
            // Then it breathes, to draw the finger.
            util::pulse(button.get(), {rest.x * 0.92f, rest.y * 0.92f}, 0.6f);
        });
    }
}

void startPage::conquerClick() {
    AudioClipManager::PlayButton();
    closePage();
    openMenu();
}

}  // namespace progression
