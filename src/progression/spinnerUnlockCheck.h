// One spinner page of the upgrade page: shows the buttons that fit its spinner's state each
// time it becomes visible (spinner 1: select; unlocked: select; spinners 2 and 3 while locked:
// video; any other locked spinner: buy, with its price under the button), buys the spinner for
// its price, unlocks it after a rewarded video, and selects it for the next matches.
//
//   page->add<spinnerUnlockCheck>()->index = 4;   // the layout fills the buttons
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace progression {

class spinnerUnlockCheck : public plat::Component {
public:
    PLAT_COMPONENT(spinnerUnlockCheck)

    /// The spinner's number, from 1.
    int index = 1;
    plat::Ref<plat::SceneObject> BuyBtn;      // its child text shows the price
    plat::Ref<plat::SceneObject> SelectBtn;
    plat::Ref<plat::SceneObject> WatchADBtn;  // only on the pages of spinners unlocked by video
    plat::Ref<plat::SceneObject> shareBtn;    // always hidden

    /// Shows the buttons that fit the spinner's state.
    void onEnable() override;

    /// The buy button: pays the price and unlocks the spinner when the wallet holds enough.
    void buySpinner();
    /// The video button: a rewarded advert whose reward unlocks the spinner.
    void adCall();
    /// Unlocks the spinner after its video.
    void SpinnerViaAD();
    /// Chooses this spinner for the next matches and goes back to the menu.
    void selectSpinner();

    /// True for the spinners unlocked by their own video while locked.
    static bool unlocksByVideo(int n) { return n == 2 || n == 3; }

private:
    void showUnlocked();
    void showPrice();
};

}  // namespace progression
