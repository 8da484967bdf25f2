// The main menu page: the nickname field, the play buttons (online, against the computer,
// challenge, free spin), the small buttons (change spinner, settings, rate, share, more games,
// leaderboard, unlock ladder) and the leaderboard panel. It is created hidden; the start page
// opens it. A play button checks the nickname, hands the next match its mode (match::requestMode) and
// loads "InGame" after the button's delay, or opens the big-size offer once enough matches
// have finished since the last offer.
//
//   menuPageHandler* menu = obj->add<menuPageHandler>();
//   menu->playOnlineBtn = onlineButton;   // ... the layout fills the fields
//   menuPageHandler::mee->open();         // other pages reopen the menu like this
//
// Pages that live elsewhere (upgrade page, settings page, unlock ladder) are reached through
// the hooks below; an empty hook means the page is not in the scene and the call stops there.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "match/MatchRequest.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "util/Page.h"

namespace progression {

class menuPageHandler : public util::Page<menuPageHandler> {
public:
    PLAT_COMPONENT(menuPageHandler)

    /// The live menu, set when created and cleared when destroyed.
    static inline menuPageHandler*& mee = live;

    // --- scene objects -------------------------------------------------------------------
    plat::Ref<plat::SceneObject> title;
    plat::Ref<plat::SceneObject> playOnlineBtn;
    plat::Ref<plat::SceneObject> playAIBtn;
    plat::Ref<plat::SceneObject> playChallengeBtn;
    plat::Ref<plat::SceneObject> playFreeMode;
    plat::Ref<plat::SceneObject> MGBtn;
    plat::Ref<plat::SceneObject> changeFidget;
    plat::Ref<plat::SceneObject> settings;
    plat::Ref<plat::SceneObject> rate;
    plat::Ref<plat::SceneObject> share;
    plat::Ref<plat::SceneObject> details;
    plat::Ref<plat::SceneObject> LBBtn;
    plat::Ref<plat::SceneObject> nameEntryObj;  // carries the UIInputField
    plat::Ref<plat::SceneObject> finalScore;
    plat::Ref<plat::SceneObject> bestScore;
    plat::Ref<plat::SceneObject> PlayerLevelTxt;
    plat::Ref<plat::SceneObject> myCoinsTxt;      // the wallet's balance
    plat::Ref<plat::SceneObject> fidgetImg;       // the chosen spinner's picture
    plat::Ref<plat::SceneObject> matchLoading;    // the notice shown while a match load waits
    plat::Ref<plat::SceneObject> leaderBoardObj;
    plat::Ref<plat::SceneObject> leaderBoardContent;
    plat::Ref<plat::SceneObject> myLeaderBoardObj;
    plat::Ref<plat::SceneObject> leaderBoardLoading;
    bool isOpenLB = false;
    /// Buttons that may receive the attention pulse.
    std::vector<plat::Ref<plat::SceneObject>> menuBtns;
    /// Working list: the interactable members of menuBtns at the last pulse.
    std::vector<plat::Ref<plat::SceneObject>> RemMenuBtns;
    int randomIndex = 0;
    /// Where the layout placed the title, less what its anchor adds in the current window.
    plat::Vec3 titlePos{};

    // --- scene settings ------------------------------------------------------------------
    float onlineLoadDelay = 6.3f;
    float computerLoadDelay = 7.0f;
    float challengeLoadDelay = 7.0f;
    /// Finished matches after which the computer, challenge and online buttons offer the video.
    int videoOfferAfterMatches = 3;
    /// Shortest nickname the play buttons accept, in characters.
    int minNameLength = 3;
    float fidgetPulseDelay = 1.3f;
    float menuPulseDelay = 1.6f;
    /// How many spinner designs the game draws ("spinner/1" ... "spinner/N").
    int spinnerDesignCount = 1;

    // --- pages outside this component (empty: the page is not in the scene) -------------
    std::function<void()> openUpgradePage;
    std::function<void()> openSettingsPage;
    std::function<void()> openUnlockPage;

    // --- life cycle ----------------------------------------------------------------------
    /// Applies the sound switches and captures the rest places (the menu hides itself).
    void awake() override;
    /// The first showing after the scene loaded: music, name field, match-driver fields, report.
    void start() override;
    /// Stops the attention pulse and puts the pulsed buttons back to scale 1.
    void onDisable() override;
    /// Stops following the wallet.
    void onDestroy() override;

    // --- operations ----------------------------------------------------------------------
    /// Shows the menu and plays its entrance.
    void open();
    /// Hides the menu.
    void close();
    /// The online play button.
    void playOnline();
    /// The play-against-the-computer button.
    void playAgainstAI();
    /// The challenge play button.
    void playChallengeMode();
    /// Loads the free spin scene at once (when the game has it).
    void Freemode();
    /// Loads the match scene.
    void delaySceneLoad();
    /// Opens the upgrade page over the menu.
    void changeFidgetClick();
    /// Opens the settings page in place of the menu.
    void settingsClick();
    /// Opens the rating popup.
    void rateClick();
    /// Shares the game.
    void shareClick();
    /// Opens the maker's developer page.
    void showMoreGames();
    /// Shows the leaderboard panel.
    void leaderBoardClick();
    /// Hides the leaderboard panel.
    void hideLeaderBoard();
    /// Opens the unlock ladder.
    void OpenUnLockPage();
    /// Starts the attention pulse on one interactable member of menuBtns, chosen at random.
    void AnimateAnyMenuBtn();
    /// Starts the change-spinner button's pulse.
    void animateFidgetBtn();
    /// Shows the wallet's balance in myCoinsTxt.
    void showCoins();
    /// Shows the chosen spinner (the design the next match is asked for) in fidgetImg.
    void showChosenSpinner();

private:
    /// The wallet listener that keeps myCoinsTxt on the balance (0: none).
    int balanceListener_ = 0;
    /// One of the three match buttons.
    struct PlayMode {
        match::MatchMode mode;
        int challengeType;
        bool fakeLoading;
        bool connectionCheck;
        float delay;
    };
    void play(const PlayMode& mode);
    /// The nickname field's text, stored under "myName" when it is long enough; else a toast.
    bool acceptNickname();
    void playEntrance();
    void captureRestPlaces();
    void clearLeaderBoard();

    struct RestPlace {
        plat::Ref<plat::SceneObject> obj;
        plat::Vec3 position;
    };
    std::vector<RestPlace> restPlaces_;
};

/// Opens the live menu, when the scene has one.
void openMenu();

}  // namespace progression
