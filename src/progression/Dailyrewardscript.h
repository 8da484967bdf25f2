// The daily reward: a popup that pays coins once per run of the game, 500 for the claim
// button or 1000 for a rewarded video. The ad manager's session popup rule opens it, at most
// once per run, a short while after the main menu reports itself. It has several looks, shown
// in turn across openings ("Dailyrewardpopup"), and its buttons appear only after it has been
// on screen for 3 seconds, not counting the time the menu advert page covers it.
//
//   if (Dailyrewardscript::Obj) Dailyrewardscript::Obj->EnableDailyrewardpopup();
#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "util/Page.h"
#include "services/KitPopups.h"

namespace progression {

class Dailyrewardscript : public util::Page<Dailyrewardscript>, public services::SessionRewardPopup {
public:
    PLAT_COMPONENT(Dailyrewardscript)

    /// The live popup (both names are used by callers).
    static inline Dailyrewardscript*& instance = live;
    static inline Dailyrewardscript*& Obj = live;

    /// The coins of the claim button and of the video.
    static constexpr int kClaimCoins = 500;
    static constexpr int kVideoCoins = 1000;
    /// Seconds on screen before the buttons appear.
    static constexpr float kRevealSeconds = 3.0f;

    /// The looks of the popup; one is shown per opening.
    std::vector<plat::Ref<plat::SceneObject>> Rewardpopuptypes;
    /// The look to show at the next opening.
    int Popuptype = 0;
    /// The buttons revealed after the wait (claim and video).
    std::vector<plat::Ref<plat::SceneObject>> Allclaimsbuttons;
    /// True while the popup is shown.
    bool Popupopened = false;
    /// Time on screen counted towards the reveal, in seconds.
    float timervalue = 0;
    /// "SessionCount" as read when the popup was enabled.
    int Sessioncount = 0;

    /// Reads the next look and hides every look (the popup hides itself).
    void awake() override;
    void onEnable() override { Popupopened = true; }
    void onDisable() override { Popupopened = false; }
    /// The reveal timer.
    void lateUpdate() override;

    /// Called by the ad manager's session rule: reads "SessionCount", then opens.
    void EnableDailyrewardpopup() override;
    /// Shows the popup with its next look and hidden buttons.
    void Open();
    /// Shows the hidden buttons, each growing in.
    void EnableAllcalimsbuttons();
    /// The claim button: 500 coins, then the popup closes.
    void ClaimRewardbuttonfunction();
    /// The video button: a rewarded advert worth 1000 coins.
    void Watchvideorewardbuttonfunction();
    /// The video's outcome: when completed, 1000 coins and the popup closes.
    void CheckRewardData(bool completed);

private:
    /// Pays the coins and closes.
    void pay(int coins);
    std::vector<plat::Vec3> lookPlaces_;
};

}  // namespace progression
