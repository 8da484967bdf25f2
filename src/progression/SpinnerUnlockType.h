// One day slot of the unlock ladder: the spinner it shows (set by the ladder) and its three
// buttons: claim (the first locked spinner, in the first empty slot), select (an unlocked
// spinner) or the day label (a slot not yet due). Claiming unlocks the spinner and records it
// in the ladder's record; selecting chooses the spinner and starts a match in a random mode.
//
//   slot->add<SpinnerUnlockType>();   // the layout fills the buttons, the ladder the index
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace progression {

class SpinnerUnlockType : public plat::Component {
public:
    PLAT_COMPONENT(SpinnerUnlockType)

    /// The number of the spinner shown in the slot (from 1), assigned by the ladder.
    int index = 0;
    plat::Ref<plat::SceneObject> ClaimBtn;
    plat::Ref<plat::SceneObject> SelectBtn;
    plat::Ref<plat::SceneObject> DayBtn;

    /// Shows the buttons that fit the slot's spinner.
    void EnableButtonType();
    /// Claims the slot's spinner: unlocks it and writes it into today's entry of the record.
    void ClaimBtnClick();
    /// Chooses the slot's spinner and presses a random play button of the menu (the ladder is
    /// closed instead when the nickname is too short).
    void selectSpinner();
};

}  // namespace progression
