// The match driver's life cycle, its static mode state, the head-up display and the ways out
// of a match that are not its end: the lost connection and the menu.
#include "match/GameManager.h"

#include <optional>
#include <string>

#include "arena/playerController.h"
#include "input/Virtualjoystick.h"
#include "platform/audio/AudioPlayers.h"
#include "platform/core/Build.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Tween.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIAnchor.h"
#include "services/AdManager.h"
#include "services/AdTypes.h"
#include "services/BeforeAdPage.h"
#include "settings/SavedKeys.h"
#include "settings/StoreManager.h"

using arena::MassChange;
using arena::playerController;
using arena::SpinnerState;
using input::Virtualjoystick;
using services::AdManager;
using services::BeforeAdPage;
using services::PageType;
namespace SavedKeys = settings::SavedKeys;
using settings::StoreManager;

namespace match {

// Puts the mode state back to its defaults: no challenge, spinner 0 and the floating joystick. The
// steering values of playerController are static too and outlive the pieces, so without the last
// two lines a new match would begin with the previous direction.
void GameManager::resetStatics() {
    isOfflineMode = true;
    isForceOfflineMode = false;
    challengeModeType = 0;
    levelNumber = 0;
    selectedFidgetIndex = 0;
    startWithBigSize = false;
    joyStickType = 2;
    myPlayerMass = 0;
    playerNo = 0;
    FinishPageType = 0;
    ShowVideoInResultPage = false;
    playerController::isStartMoving = false;
    playerController::joystickVector = {};
}

void GameManager::awake() {
    mee = this;
    publish(this);
    plat::log::info("------------ GameManager challengeModeType=" + std::to_string(challengeModeType));
    isTargetReached = false;
    const int resume = SavedKeys::playedCountForResume();
    // The stored count runs 1, 2, 3 and then back to 1; a stored 0 becomes 1.
    SavedKeys::setPlayedCountForResume(resume > 2 ? 1 : resume + 1);
    ShowVideoInResultPage = false;
    IsPauseYesClicked = false;
    IsOpenResultPageCalled = false;
    // Fills in the targets and the introduction's text before the pop-up is shown and before any
    // target test can run.
    if (challengeModeType != 0) setChallengeType();
    // The short page before an end page belongs to the kit, which outlives the match scene.
    if (!mybeforeadpage && BeforeAdPage::instance) mybeforeadpage = &BeforeAdPage::instance->object();
    // A match without a challenge is open for play at once. A challenge stays closed until
    // challengeIntroduction, started in start(), opens it.
    switch (challengeModeType) {
        case 0:
            isStartGamePlay = true;
            showParent(challengeModeInfoPop, false);
            showParent(playTimeDisplay, false);
            showParent(challengeModeInfo, false);
            break;
        default:
            isStartGamePlay = false;
            showParent(challengeModeInfoPop, true);
            showParent(playTimeDisplay, true);
            showParent(challengeModeInfo, true);
            if (challengeModeType == 2) build::setText(playTimeDisplay.get(), "Size: 0");
            if (challengeModeType == 3) build::setText(playTimeDisplay.get(), "Kills: " + std::to_string(enemiesKilledCount));
            break;
    }
    playerNo = 0;
    dummyPlayers.clear();
    // The ghosts are the children the scene placed under this parent; they are switched off and
    // gathered here as a list to draw from.
    if (dummyPlayersParent) {
        for (plat::SceneObject* ghost : dummyPlayersParent->children()) {
            ghost->setActive(false);
            dummyPlayers.emplace_back(ghost);
        }
    }
    dummyPlayerIndex = -1;
    if (blastParticles) blastParticles->setActive(false);
    buildNameLists();
    enemiesKilledCount = 0;
    coinsCollectedCount = 0;
    if (noNetPopObj) noNetPopObj->setActive(false);
    // The signal is shared by the spinners, opponents included, so the handler lets only the
    // player's pieces through. The handle is kept for onDestroy.
    pieceMassListener_ = SpinnerState::massChanged.connect([this](SpinnerState& spinner, MassChange cause) {
        if (spinner.isPlayerPiece()) onPieceMassChanged(spinner, cause);
    });
    // Coins the kit pays on an end page (a rating, a video) show at once.
    balanceListener_ = StoreManager::balanceChanged().connect([this](int) { showCoins(); });
    // A running match pauses when the window goes to the background, as on a phone.
    focusListener_ = engine().onFocusChanged([this](bool focused) {
        // Acts on losing focus only, and not when the pause page is already open, so
        // pausedByFocus_ marks just the pauses made here and not one the player asked for.
        if (!focused && canPause() && pausePop && !pausePop->activeSelf()) {
            pauseClick();
            pausedByFocus_ = true;
        }
    });
}

// Switches the parent rather than the object, so whatever else sits under that parent appears and
// disappears with it. An empty reference or an object without a parent is ignored.
void GameManager::showParent(const plat::Ref<plat::SceneObject>& obj, bool shown) {
    if (obj && obj->parent()) obj->parent()->setActive(shown);
}

// startAI picks its starting index from the sizes of these copies, so they have to be filled
// before it runs.
void GameManager::buildNameLists() {
    AIOnlinePlayrNames = onlinePlayerNamesList;
    AIOfflinePlayrNames = offlinePlayerNamesList;
    plat::log::info("onlinePlayerNamesListNew length=" + std::to_string(AIOnlinePlayrNames.size()));
    plat::log::info("offlinePlayerNamesListNew length=" + std::to_string(AIOfflinePlayrNames.size()));
}

void GameManager::start() {
    // The joystick takes the player's hand; the split button goes on the other side.
    if (Virtualjoystick* stick = Virtualjoystick::mee) stick->hand = joyStickType;
    // It keeps the height the layout wrote, not the one its anchor holds it at in this window.
    if (const std::optional<float> x = Virtualjoystick::oppositeX(joyStickType); x && splitBtn)
        plat::UIAnchor::place(*splitBtn, {*x, plat::UIAnchor::layoutPosition(*splitBtn).y, 0});
    if (auto* audio = plat::AudioPlayers::current()) audio->stopMusic();
    if (AdManager::instance) AdManager::instance->RunActions(static_cast<int>(PageType::InGame), levelNumber, 0);
    // The clock starts from zero here, but it advances only once the introduction has finished.
    currentPlayTime = 0;
    if (challengeModeType != 0) startRoutine(challengeIntroduction());
    ChangeBGColor();
}

void GameManager::update() { advanceSurviveClock(); }

// The three listeners capture this object, while the engine, the spinner signal and the store's
// signal can outlive it. Each must be removed here, or a later event would call into a destroyed
// manager.
void GameManager::onDestroy() {
    withdraw(this);
    engine().removeFocusListener(focusListener_);
    SpinnerState::massChanged.disconnect(pieceMassListener_);
    StoreManager::balanceChanged().disconnect(balanceListener_);
    if (mee == this) mee = nullptr;
}

void GameManager::showCoins() { build::setText(myCoinsTxt.get(), std::to_string(StoreManager::GetCoins())); }

// Draws one colour and gives it to every child that has a sprite, so the background keeps a single
// tint. An empty colour list leaves the scene's own colours.
void GameManager::ChangeBGColor() {
    if (!BackGroundParent || BGColorList.empty()) return;
    const plat::Color c = BGColorList[static_cast<size_t>(plat::Random::range(0, static_cast<int>(BGColorList.size())))];
    for (plat::SceneObject* child : BackGroundParent->children())
        if (auto* sprite = child->get<plat::SpriteRenderer>()) sprite->setTint(c);
}

void GameManager::timeOutNGoBackToMenu() {
    if (loadingImg) loadingImg->setActive(false);
    if (noNetPopObj) {
        noNetPopObj->setActive(true);
        noNetPopObj->setLocalPosition({0, 0, 0});
    }
    if (noNetPop) {
        // Stops a slide still running from an earlier call, which would otherwise move the pop-up
        // at the same time as the new one.
        plat::Tween::stopAll(noNetPop.get());
        plat::Tween::moveLocalY(noNetPop.get(), -1000, 0.5f).from().ease(plat::Ease::Spring);
    }
    // The slide takes 0.5 of these 2 seconds; the rest leaves the message readable before the
    // scene changes.
    invoke("loadMenu", 2.0f, [this] { loadMenu(); });
}

void GameManager::loadMenu() { engine().loadScene("Menu"); }

void GameManager::startAI() {
    // The balance listener reports changes only, so the starting balance has to be written once
    // here.
    showCoins();
    const int opponents = static_cast<int>(AIPlayers.size());
    if (!isForceOfflineMode) {
        // Leaves room for one name per opponent after the starting index: 40 names and 10
        // opponents give an upper bound of 30. The list needs more names than there are opponents,
        // or the bound falls to zero or below.
        AIPlayerNameIndex = plat::Random::range(0, static_cast<int>(AIOfflinePlayrNames.size()) - opponents);
        for (auto& ai : AIPlayers)
            if (ai) ai->setActive(true);
    } else {
        AIPlayerNameIndex = plat::Random::range(0, static_cast<int>(AIOnlinePlayrNames.size()) - opponents - 5);
        // The last five entries are not activated in this branch: of 15 opponents, indexes 0 to 9
        // come on, and with five or fewer none do.
        for (int i = 0; i < opponents - 5; ++i)
            if (AIPlayers[static_cast<size_t>(i)]) AIPlayers[static_cast<size_t>(i)]->setActive(true);
    }
    invokeRepeating("setPlayersLB", 1.0f, 1.0f, [this] { setPlayersLB(); });
}

}  // namespace match
