// The match driver: one per match scene. Holds the static mode state that the menus set before
// they load "InGame", the arena's tuning settings, the references to the scene's pages and
// controls, and the match state (pieces, ghosts, counters).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/physics/PhysicsLayers.h"

class GameManager : public plat::Component {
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
    plat::Vec2 Min{-25, -25};
    plat::Vec2 Max{25, 25};
    plat::Ref<plat::SceneObject> FoodParticleParent;
    std::vector<plat::Sprite> dotSprites;
    int maxFoodToGenerateAtDie = 20;
    float scaleIncrementValue = 0.01f;
    float maxScaleValue = 2.5f;
    int fidgetInitialSpeed = 200;
    plat::LayerMask otherPlayerMask = 0;
    std::vector<plat::Sprite> fidgetImgs;
    std::vector<plat::Sprite> fidgetHeadImgs;
    std::vector<plat::Ref<plat::SceneObject>> AIPlayers;
    plat::Ref<plat::SceneObject> playerParent;
    plat::Ref<plat::SceneObject> dummyPlayersParent;
    plat::Ref<plat::SceneObject> blastParticles;
    plat::Ref<plat::SceneObject> splitBtn;
    int splitActiveCount = 40;
    // The pieces' own settings and the camera's start, kept here for reports.
    float playerMinScale = 0.3f;
    float playerMaxSpeed = 0.08f;
    float cameraStartSize = 5.0f;
    int splitCombineCount = 50;
    std::vector<plat::Ref<plat::SceneObject>> playersNameListLB;
    std::vector<std::string> onlinePlayerNamesList;
    std::vector<std::string> offlinePlayerNamesList;
    plat::Ref<plat::SceneObject> myCoinsTxt;
    plat::Ref<plat::SceneObject> loadingImg;
    plat::Ref<plat::SceneObject> pausePop;
    plat::Ref<plat::SceneObject> noNetPopObj;
    plat::Ref<plat::SceneObject> noNetPop;
    plat::Ref<plat::SceneObject> challengeModeInfoPop;
    plat::Ref<plat::SceneObject> playTimeDisplay;
    plat::Ref<plat::SceneObject> challengeModeInfo;
    plat::Ref<plat::SceneObject> BackGroundParent;
    std::vector<plat::Color> BGColorList;
    plat::Ref<plat::SceneObject> MYresumepage;
    plat::Ref<plat::SceneObject> myresultpage;
    plat::Ref<plat::SceneObject> mytargetcompletePopup;
    plat::Ref<plat::SceneObject> myLevelupPop;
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
    int generateFoodCount = 0;

    // The end pages reached from here; a page that is not in the scene leaves its hook empty
    // and the match end stops there.
    std::function<bool()> continueWasUsed;
    std::function<void()> openContinuePage;
    std::function<void()> openResultPageNow;
    std::function<void()> openTargetCompletePage;
    std::function<void()> openLevelUpPage;

    // --- life cycle -----------------------------------------------------------------------
    void awake() override;
    void start() override;
    void onDestroy() override;

    // --- operations -----------------------------------------------------------------------
    /// Scatters food where the spinner `obj` ("Player" or "Enemy") was destroyed.
    void generateFoodForDie(plat::SceneObject& obj);
    /// Widens the camera once the player's latest mass has passed 400.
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
    // Challenge targets, leaderboard and match end (MatchEnd.cpp).
    void setChallengeType();
    void checkTargetTime();
    void checkTargetSize(int playerMass);
    void checkTargetKills();
    void showTargetReached();
    /// The player's last piece was lost (null: no piece to blow up).
    void showResultPage(plat::SceneObject* playerObj);
    void destroyPlayer();
    void openResultPage();
    void callRunactions();
    /// Brings the destroyed spinner back after a continue.
    void ResetGame();
    /// Draws the continue's placement.
    plat::Vec2 generatePos();
    /// Orders the spinners by mass and fills the leaderboard rows.
    void setPlayersLB();

    // Split (Split.cpp).
    void splitClick();
    void GetClosestObject(int playerIndex, int splitCountValue, int newMassValue, bool unused);
    void splitPlayer(plat::Vec3 pos, int playerIndex, int splitCountValue, int newMassValue);

    // Pause (the match also pauses when the window loses focus).
    void pauseClick();
    void pauseYesClick();
    void pauseNoClick();

    void update() override;

    /// Gives every child of BackGroundParent one colour of BGColorList, picked at random.
    void ChangeBGColor();

private:
    int focusListener_ = 0;
    void saveBestSize();
    void advanceMatchCounters();
    plat::Routine challengeIntroduction();
    void buildNameLists();
};
