/*
 * Decides which button a ladder slot offers and carries out the claim or the selection. The ladder
 * must set `index` before EnableButtonType() runs, since the choice rests on it. A claim writes
 * two things, the spinner's own unlock and today's entry in the ladder's record, while a selection
 * saves the spinner and goes on to a match through the menu.
 */
#include "progression/SpinnerUnlockType.h"

#include "match/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/UIInputField.h"
#include "progression/SavedProgress.h"
#include "progression/UnlockPage.h"
#include "progression/menuPageHandler.h"
#include "services/AdManager.h"
#include "settings/SavedKeys.h"
#include "sound/AudioClipManager.h"
#include "util/PageMotion.h"

using match::GameManager;
using services::AdManager;
namespace SavedKeys = settings::SavedKeys;
using sound::AudioClipManager;

namespace progression {

void SpinnerUnlockType::EnableButtonType() {
    plat::log::info("---- Spinner Unlock Type EnableButtonType");
    // Tested first, so an unlocked spinner gets the select button whatever the ladder says;
    // without a live ladder a locked one shows the day label.
    if (progression::isSpinnerUnlocked(index)) {
        util::show(DayBtn.get(), false);
        util::show(SelectBtn.get(), true);
        util::show(ClaimBtn.get(), false);
    } else if (UnlockPage::instance && UnlockPage::instance->isFirstLocked(index)) {
        util::show(DayBtn.get(), false);
        util::show(SelectBtn.get(), false);
        util::show(ClaimBtn.get(), true);
    } else {
        util::show(DayBtn.get(), true);
        util::show(SelectBtn.get(), false);
        util::show(ClaimBtn.get(), false);
    }
}

void SpinnerUnlockType::ClaimBtnClick() {
    plat::log::info("ClaimBtnClick");
    AudioClipManager::PlayButton();
    // `index` counts from 1 and the saved keys from 0, so spinner 4 is saved as 3.
    SavedKeys::setSpinnerUnlocked(index - 1);
    UnlockPage* ladder = UnlockPage::instance;
    // The ladder's index is -1 when it found no empty slot; the spinner is then unlocked but the
    // record stays as it was.
    if (ladder && ladder->todaysUnlockIndex >= 0 && ladder->todaysUnlockIndex < kLadderSlots) {
        // The record is read afresh and one entry replaced, so the other claims survive: spinner 4
        // claimed in slot index 2 of an empty record gives "0_0_4_0_0_0_0_0_0".
        Ladder record = progression::readLadder(ladder->designCount());
        record.entries[static_cast<std::size_t>(ladder->todaysUnlockIndex)] = index;
        SavedKeys::setUnlockSpinnerPerDay(progression::ladderText(record.entries));
    }
    util::show(ClaimBtn.get(), false);
    util::show(DayBtn.get(), false);
    util::show(SelectBtn.get(), true);
}

void SpinnerUnlockType::selectSpinner() {
    plat::log::info("SelectSpinner");
    AudioClipManager::PlayButton();
    GameManager::selectedFidgetIndex = index - 1;
    // Saved before the nickname check, so the choice holds even when no match starts.
    SavedKeys::setSelectedSpinner(index - 1);
    menuPageHandler* menu = menuPageHandler::mee;
    if (menu) menu->showChosenSpinner();
    const plat::UIInputField* field =
        menu && menu->nameEntryObj ? menu->nameEntryObj->get<plat::UIInputField>() : nullptr;
    // Without a nickname long enough for the menu (or without a menu) it only closes the ladder.
    if (!field || plat::utf8Length(field->text()) < menu->minNameLength) {
        if (UnlockPage::instance) UnlockPage::instance->Close();
        return;
    }
    // Online only when the kit sees a connection.
    const bool online = AdManager::instance && AdManager::instance->isWifi_OR_Data_Availble();
    // Offline the draw starts at 1, which leaves out case 0, the online match. `menu` needs no
    // test here, because a field was found through it.
    switch (plat::Random::range(online ? 0 : 1, 3)) {
        case 0: menu->playOnline(); break;
        case 1: menu->playAgainstAI(); break;
        default: menu->playChallengeMode(); break;
    }
}

}  // namespace progression
