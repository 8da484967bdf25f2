// The match driver: one per match scene. Holds the static mode state that the menus set before
// they load "InGame", the arena's tuning settings, the references to the scene's pages and
// controls, and the match state (pieces, ghosts, counters).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "arena/ArenaHost.h"
#include "arena/SpinnerState.h"
#include "match/MatchEnding.h"
#include "match/MatchSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/physics/PhysicsLayers.h"

namespace arena { class playerController; }

namespace match {

class GameManager : public plat::Component, public arena::ArenaHost, public MatchEnding {
public:
    PLAT_COMPONENT(GameManager)

    // --- static mode state (lives as long as the program) ---------------------------------
    static inline bool isOfflineMode = true;
    static inline bool isForceOfflineMode = false;
    static inline int challengeModeType = 0;
    static inline int levelNumber = 0;
    static inline int selectedFidgetIndex = 0;
    static inline bool startWithBigSize = false;
    static inline int joyStickType = 2;
    static inline int myPlayerMass = 0;
    static inline int playerNo = 0;
    static inline int FinishPageType = 0;
    static inline bool ShowVideoInResultPage = false;
    static inline GameManager* mee = nullptr;
    /// Puts every static field back to its program-start value.
    static void resetStatics();

    // --- scene settings -------------------------------------------------------------------
    /// The tuning (Min, Max, scaleIncrementValue, maxScaleValue, fidgetInitialSpeed,
    /// maxFoodToGenerateAtDie, splitActiveCount, splitCombineCount, ...), read once by the
    /// scene's layout.
    MatchSettings settings;
    plat::Ref<plat::SceneObject> FoodParticleParent;
    std::vector<plat::Sprite> dotSprites;
    std::vector<plat::Sprite> fidgetImgs;
    std::vector<plat::Sprite> fidgetHeadImgs;
    std::vector<plat::Ref<plat::SceneObject>> AIPlayers;
    plat::Ref<plat::SceneObject> playerParent;
    plat::Ref<plat::SceneObject> dummyPlayersParent;
    plat::Ref<plat::SceneObject> blastParticles;
    plat::Ref<plat::SceneObject> splitBtn;
    std::vector<plat::Ref<plat::SceneObject>> playersNameListLB;
    std::vector<std::string> onlinePlayerNamesList;
    std::vector<std::string> offlinePlayerNamesList;
    plat::Ref<plat::SceneObject> myCoinsTxt;
    plat::Ref<plat::SceneObject> loadingImg;
    plat::Ref<plat::SceneObject> pausePop;
    /// The pause control (named after its operation, "pauseClick"); unavailable once the match
    /// has ended, so no pause can open under an end page.
    plat::Ref<plat::SceneObject> pauseButton;
    plat::Ref<plat::SceneObject> noNetPopObj;
    plat::Ref<plat::SceneObject> noNetPop;
    plat::Ref<plat::SceneObject> challengeModeInfoPop;
    plat::Ref<plat::SceneObject> playTimeDisplay;
    plat::Ref<plat::SceneObject> challengeModeInfo;
    plat::Ref<plat::SceneObject> BackGroundParent;
    std::vector<plat::Color> BGColorList;
    /// The short page before a target's end page (the kit's).
    plat::Ref<plat::SceneObject> mybeforeadpage;

    // --- match state ----------------------------------------------------------------------
    std::vector<plat::Ref<plat::SceneObject>> myPlayerList;
    std::vector<plat::Ref<plat::SceneObject>> playersListLB;
    std::vector<plat::Ref<plat::SceneObject>> dummyPlayers;
    int dummyPlayerIndex = -1;
    std::vector<std::string> AIOfflinePlayrNames;
    std::vector<std::string> AIOnlinePlayrNames;
    int AIPlayerNameIndex = 0;
    int enemiesKilledCount = 0;
    int coinsCollectedCount = 0;
    bool isStartGamePlay = false;
    bool isTargetReached = false;
    bool isPlayerBlasted = false;
    float currentPlayTime = 0;
    int surviveTime = 100;
    int surviveSize = 100;
    int enemyKillsTarget = 10;
    bool IsPauseYesClicked = false;
    bool IsOpenResultPageCalled = false;
    plat::Ref<plat::SceneObject> playerToDestory;
    int repeatCount = 0;
    plat::Ref<plat::SceneObject> _mainArrow;

    // --- life cycle -----------------------------------------------------------------------
    void awake() override;
    void start() override;
    void onDestroy() override;

    // --- operations -----------------------------------------------------------------------
    /// Scatters food where the spinner `obj` ("Player" or "Enemy") was destroyed.
    void generateFoodForDie(plat::SceneObject& obj);
    /// Widens the camera once the player's latest mass has passed the arena's zoom-out mass.
    void setCamearaSize();
    /// Shows the split button exactly when the player has one piece heavy enough to split.
    void checkSplitBtnActive();
    /// Shows the wallet's balance in the coin text.
    void showCoins();
    /// Shows the coin balance, picks the first opponent name and switches the opponents on.
    void startAI();
    /// Shows the no-network dialog and returns to the menu two seconds later.
    void timeOutNGoBackToMenu();
    /// Loads the menu scene.
    void loadMenu();
    // Challenge targets (ChallengeTargets.cpp).
    void setChallengeType();
    void checkTargetTime();
    void checkTargetSize(int playerMass);
    void checkTargetKills();
    void showTargetReached();
    // The match's end (MatchEnd.cpp).
    /// The player's last piece was lost (null: no piece to blow up).
    void showResultPage(plat::SceneObject* playerObj);
    void destroyPlayer();
    void openResultPage();
    void callRunactions();
    /// Brings the destroyed spinner back after a continue.
    void ResetGame();
    // What the end pages ask of their match (MatchEnd.cpp).
    MatchResult result() const override;
    void continueMatch() override;
    void endWithResultPage() override;
    /// Draws the continue's placement.
    plat::Vec2 generatePos();
    // The leaderboard (Leaderboard.cpp).
    /// Orders the spinners by mass and fills the leaderboard rows.
    void setPlayersLB();

    // Split (Split.cpp).
    void splitClick();
    void GetClosestObject(int playerIndex, int splitCountValue, int newMassValue, bool unused);
    void splitPlayer(plat::Vec3 pos, int playerIndex, int splitCountValue, int newMassValue);

    // Pause (MatchPause.cpp; the match also pauses when the window loses focus).
    /// What holds the match's time while its pause dialog does: the player's pause, or the
    /// window's lost focus that opened the dialog.
    static constexpr const char* kPausedByDialog = "pause";
    static constexpr const char* kPausedByFocus = "focus";
    void pauseClick();
    void pauseYesClick();
    void pauseNoClick();
    /// kPausedByDialog or kPausedByFocus while the pause dialog holds the match's time, else
    /// nothing.
    std::optional<std::string> pausedBy() const;
    /// Whether the pause control takes effect now: not from the loss of the last piece or a
    /// reached target until a continue brings the spinner back.
    bool canPause() const { return !isPlayerBlasted && !isTargetReached; }

    void update() override;

    // --- what the arena asks of its match (MatchArena.cpp) ---------------------------------
    const arena::ArenaSettings& arenaSettings() const override { return settings; }
    bool isPlayStarted() const override { return isStartGamePlay; }
    bool isPlayOver() const override { return isTargetReached; }
    std::vector<plat::Ref<plat::SceneObject>>& playerPieces() override { return myPlayerList; }
    plat::Ref<plat::SceneObject>& mainArrow() override { return _mainArrow; }
    bool takeBigStart() override;
    const std::vector<plat::Sprite>& spinnerDesigns() const override { return fidgetImgs; }
    const std::vector<plat::Sprite>& headDesigns() const override { return fidgetHeadImgs; }
    void spinnerJoined(plat::SceneObject& spinner) override;
    void spinnerLeft(plat::SceneObject& spinner) override;
    void scatterFoodAt(plat::SceneObject& spinner) override { generateFoodForDie(spinner); }
    void opponentEaten() override;
    void coinCollected(int coins) override;
    void lastPieceLost(plat::SceneObject& piece) override { showResultPage(&piece); }
    void followedPieceVanished() override { timeOutNGoBackToMenu(); }
    plat::SceneObject* nextFoodGhost() override;
    std::optional<std::string> nextOpponentName() override;
    float nextOpponentLookout() override;

    /// Gives every child of BackGroundParent one colour of BGColorList, picked at random.
    void ChangeBGColor();

private:
    int focusListener_ = 0;
    /// The open pause dialog was opened by a lost focus, not by the player.
    bool pausedByFocus_ = false;
    int pieceMassListener_ = 0;
    int balanceListener_ = 0;
    /// What follows a piece's new mass in the match: the player's latest mass (not at a
    /// piece's spawn, nor at a split, which leaves it as the whole spinner had it), the camera
    /// size check, the split button check and, in a grow challenge, the size target.
    void onPieceMassChanged(const arena::SpinnerState& piece, arena::MassChange cause);
    /// What every end of a match keeps: the best size when beaten, the played counts, and no
    /// pause dialog left open over the end page.
    void recordMatchEnd();
    plat::Routine challengeIntroduction();
    /// Counts the survive challenge's play time and checks its target.
    void advanceSurviveClock();
    void buildNameLists();
    /// Shows or hides the holder (parent) of a display object.
    static void showParent(const plat::Ref<plat::SceneObject>& obj, bool shown);
    /// Shows the pause control as available or not, by canPause().
    void refreshPauseButton();
    /// Closes a pause dialog left open when an end page opens, with game time running again
    /// as the page needs it.
    void closePauseForEndPage();
    /// The continue was taken in this match: a second loss goes to the result page.
    bool continueTaken_ = false;
};

}  // namespace match
