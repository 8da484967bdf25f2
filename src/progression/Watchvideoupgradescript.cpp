/*
 * Offers one locked spinner from a list in exchange for a rewarded video. Open picks the list
 * position, shows its picture and one of the popup's looks, and stores what the next opening
 * should use for both. The buttons stay hidden until lateUpdate finds the wait over. A watched
 * video unlocks the offered spinner, and both the video's answer and a plain close end in
 * Closebuttonfunction.
 */
#include "progression/Watchvideoupgradescript.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "progression/SavedProgress.h"
#include "services/AdManager.h"
#include "services/PageCalls.h"
#include "services/RewardedVideo.h"
#include "settings/SavedKeys.h"
#include "sound/AudioClipManager.h"
#include "util/PageMotion.h"

using services::AdManager;
namespace SavedKeys = settings::SavedKeys;
using sound::AudioClipManager;

namespace progression {

void Watchvideoupgradescript::awake() {
    Page::awake();
    Popuptype =
        popupLook(SavedKeys::kWatchVideoUpgradePopup, static_cast<int>(Rewardpopuptypes.size()));
    // Open hands the same lookPlaces_ to showLook, so this has to run before the first opening.
    util::hideLooks(Rewardpopuptypes, lookPlaces_);
}

bool Watchvideoupgradescript::IsAllUpgradesUnLocked() const {
    for (int k : UnlockUpgradeIndexs)
        if (!SavedKeys::isSpinnerUnlocked(k)) return false;
    return true;
}

int Watchvideoupgradescript::GetLockedUpgradeIndex() {
    const int size = static_cast<int>(UnlockUpgradeIndexs.size());
    // The loop indexes the list with this value directly, so it must lie between 0 and size - 1.
    int p = progression::offerPosition(size);
    // At most one lap: the caller made sure some listed spinner is locked.
    for (int steps = 0; steps < size && SavedKeys::isSpinnerUnlocked(UnlockUpgradeIndexs[static_cast<std::size_t>(p)]);
         ++steps) {
        // With three spinners, a start at 2 and only position 1 locked, p goes 2, 0, 1; 0 and then
        // 1 are stored, and 1 is returned.
        p = (p + 1) % size;
        SavedKeys::setCurrentUpgradeIndex(p);
    }
    return p;
}

bool Watchvideoupgradescript::Open(Watchvideopopuptype /*reason*/) {
    if (UnlockUpgradeIndexs.empty() || IsAllUpgradesUnLocked()) return false;
    const int p = GetLockedUpgradeIndex();
    // Kept apart from the saved index, which moves past this position a few lines below; the watch
    // button needs the one on screen.
    offered_ = p;
    openPage();
    for (const auto& picture : Fidgets) util::show(picture.get(), false);
    plat::log::info(fmt::format("WatchToUnlockUpgrade SnakeIndex={}", p));
    if (p < static_cast<int>(Fidgets.size())) util::show(Fidgets[static_cast<std::size_t>(p)].get(), true);
    const int size = static_cast<int>(UnlockUpgradeIndexs.size());
    // Moves on as soon as the offer is shown, so closing it without watching still brings another
    // position next time. In a list of four, offering 1 stores 2 and offering 3 stores 0.
    SavedKeys::setCurrentUpgradeIndex(p + 1 < size ? p + 1 : 0);

    const int nextLook = util::showLook(Rewardpopuptypes, lookPlaces_, Popuptype);
    for (const auto& button : Allclaimsbuttons) {
        if (!button) continue;
        button->setActive(false);
        button->setLocalScale(1.0f);
    }
    Popuptype = nextLook;
    SavedKeys::setWatchVideoUpgradePopup(Popuptype);
    if (AdManager::instance) AdManager::instance->Sessionpopupopened = true;
    return true;
}

void Watchvideoupgradescript::lateUpdate() {
    if (util::revealDue(timervalue, kRevealSeconds, services::menuAdpageCovers())) EnableAllclaimsbuttons();
}

void Watchvideoupgradescript::EnableAllclaimsbuttons() { util::revealButtons(Allclaimsbuttons); }

void Watchvideoupgradescript::WatchvideoUpgradebuttonfunction() {
    AudioClipManager::PlayButton();
    // The player's video goes through the ad wrapper; its answer (watched to its reward or
    // not, also when no advert could be shown) comes back once.
    plat::Ref<Watchvideoupgradescript> self(this);
    // Copied now because the answer comes later, and the unlock must go to the spinner offered
    // when the button was pressed.
    const int position = offered_;
    services::showRewardedVideo([self, position](bool rewarded) {
        if (!self) return;
        if (rewarded && position >= 0 && position < static_cast<int>(self->UnlockUpgradeIndexs.size())) {
            plat::log::info(fmt::format("Unlock Snake Index={}", position));
            SavedKeys::setSpinnerUnlocked(self->UnlockUpgradeIndexs[static_cast<std::size_t>(position)]);
        }
        self->Closebuttonfunction();
    });
}

void Watchvideoupgradescript::Closebuttonfunction() {
    if (AdManager::instance) AdManager::instance->UpgradeUnlockPopupCheckDone();
    closePage();
}

}  // namespace progression
