// The video offer: after certain matches it offers one still-locked spinner for a rewarded
// video. The offerable spinners form a list in the layout; each offer takes the next one in
// list order that is still locked ("CurrentUpgradeIndex" remembers the place across runs, with
// wrap-around). The popup shows the spinner's picture and, after 3 seconds on screen, its
// buttons: watch (a watched video unlocks the spinner) and close. It opens only through the ad
// manager's upgrade-offer check, which then waits for the popup to close before it runs the
// match page's continuation, exactly once.
//
//   AdManager::instance->CheckUpgradeUnlockPopup(level, [this] { leave(); });  // may open it
#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "util/Page.h"
#include "services/KitPopups.h"

namespace progression {

/// Why the offer opens (the ad manager passes Levelcompeltebased; the popup does not use it).
enum class Watchvideopopuptype { None = 0, Sessionbased = 1, Levelcompeltebased = 2 };

class Watchvideoupgradescript : public util::Page<Watchvideoupgradescript>, public services::UpgradeOfferPopup {
public:
    PLAT_COMPONENT(Watchvideoupgradescript)

    /// The live popup.
    static inline Watchvideoupgradescript*& Obj = live;

    /// Seconds on screen before the buttons appear.
    static constexpr float kRevealSeconds = 3.0f;

    /// The offer list: for each position, the key number k ("s" followed by k) of an offerable
    /// spinner, that is its number - 1.
    std::vector<int> UnlockUpgradeIndexs;
    /// The spinner picture of each position of the offer list.
    std::vector<plat::Ref<plat::SceneObject>> Fidgets;
    /// The looks of the popup; one is shown per opening.
    std::vector<plat::Ref<plat::SceneObject>> Rewardpopuptypes;
    /// The look to show at the next opening.
    int Popuptype = 0;
    /// The buttons revealed after the wait (watch and close).
    std::vector<plat::Ref<plat::SceneObject>> Allclaimsbuttons;
    bool Popupopened = false;
    float timervalue = 0;

    /// Reads the next look and hides every look (the popup hides itself).
    void awake() override;
    void onEnable() override { Popupopened = true; }
    void onDisable() override { Popupopened = false; }
    /// The reveal timer.
    void lateUpdate() override;

    /// Opens the offer for the next locked spinner of the list; false (nothing shown or stored)
    /// when every listed spinner is unlocked.
    bool Open(Watchvideopopuptype reason);
    bool Open(int popupType) override { return Open(static_cast<Watchvideopopuptype>(popupType)); }
    /// True when every spinner of the offer list is unlocked.
    bool IsAllUpgradesUnLocked() const;
    /// The first list position at or after the stored one (wrapping) whose spinner is locked;
    /// stores the positions it passes. Only called while such a position exists.
    int GetLockedUpgradeIndex();
    /// Shows the hidden buttons, each growing in.
    void EnableAllclaimsbuttons();
    /// The watch button: a rewarded video; when watched it unlocks the offered spinner. The
    /// offer closes either way.
    void WatchvideoUpgradebuttonfunction();
    /// The close button (also ends a watched offer): the ad manager's waiting continuation
    /// runs, then the popup hides.
    void Closebuttonfunction();

    /// The list position offered now, -1 before the first offer.
    int offeredPosition() const { return offered_; }

private:
    int offered_ = -1;
    std::vector<plat::Vec3> lookPlaces_;
};

}  // namespace progression
