#include "match/GameManager.h"

#include <string>

#include "arena/SpinnerModel.h"
#include "arena/camFallower.h"
#include "arena/foodPickUpType2.h"
#include "arena/playerController.h"
#include "platform/AudioPlayers.h"
#include "platform/Build.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tween.h"
#include "platform/UIText.h"
#include "progression/StoreManager.h"
#include "services/AD_Wrapper.h"
#include "services/AdManager.h"
#include "services/BeforeAdPage.h"
#include "services/AdTypes.h"
#include "settings/SavedKeys.h"

namespace {

void showParent(const plat::Ref<plat::SceneObject>& obj, bool shown) {
    if (obj && obj->parent()) obj->parent()->setActive(shown);
}

}  // namespace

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
    plat::log::info("------------ GameManager challengeModeType=" + std::to_string(challengeModeType));
    isTargetReached = false;
    const int resume = SavedKeys::playedCountForResume();
    SavedKeys::setPlayedCountForResume(resume > 2 ? 1 : resume + 1);
    ShowVideoInResultPage = false;
    IsPauseYesClicked = false;
    IsOpenResultPageCalled = false;
    if (challengeModeType != 0) setChallengeType();
    // The short page before an end page belongs to the kit, which outlives the match scene.
    if (!mybeforeadpage && BeforeAdPage::instance) mybeforeadpage = &BeforeAdPage::instance->object();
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
    // A running match pauses when the window goes to the background, as on a phone.
    focusListener_ = engine().onFocusChanged([this](bool focused) {
        if (!focused && !isPlayerBlasted && !isTargetReached && pausePop && !pausePop->activeSelf()) pauseClick();
    });
}

void GameManager::buildNameLists() {
    AIOnlinePlayrNames = onlinePlayerNamesList;
    AIOfflinePlayrNames = offlinePlayerNamesList;
    plat::log::info("onlinePlayerNamesListNew length=" + std::to_string(AIOnlinePlayrNames.size()));
    plat::log::info("offlinePlayerNamesListNew length=" + std::to_string(AIOfflinePlayrNames.size()));
}

void GameManager::start() {
    if (auto* audio = plat::AudioPlayers::current()) audio->stopMusic();
    if (AdManager::instance) AdManager::instance->RunActions(static_cast<int>(PageType::InGame), levelNumber, 0);
    currentPlayTime = 0;
    if (challengeModeType != 0) startRoutine(challengeIntroduction());
    ChangeBGColor();
}

void GameManager::onDestroy() {
    engine().removeFocusListener(focusListener_);
    if (mee == this) mee = nullptr;
}

plat::Routine GameManager::challengeIntroduction() {
    co_await plat::seconds(0);
    if (challengeModeInfoPop) {
        plat::SceneObject* pop = challengeModeInfoPop.get();
        pop->setLocalPosition({0, 0, 0});
        const plat::Vec3 place = pop->position();
        plat::Tween::move(pop, {place.x, -1000, place.z}, 0.5f).from().world().ease(plat::Ease::Spring);
    }
    co_await plat::seconds(2);
    if (challengeModeInfoPop) {
        plat::SceneObject* pop = challengeModeInfoPop.get();
        const plat::Vec3 place = pop->position();
        plat::Tween::move(pop, {place.x, -1000, place.z}, 0.5f).world().ease(plat::Ease::EaseInBack);
    }
    co_await plat::seconds(0.5f);
    showParent(challengeModeInfoPop, false);
    isStartGamePlay = true;
}

void GameManager::generateFoodForDie(plat::SceneObject& obj) {
    const int count = arena::foodToScatter(obj.localScale().x, maxFoodToGenerateAtDie);
    generateFoodCount = count;
    for (int i = 0; i < count; ++i) {
        plat::SceneObject* item = plat::ObjectPool::spawn("food_Die");
        if (!item) return;
        if (!dotSprites.empty()) {
            if (auto* sprite = item->get<plat::SpriteRenderer>())
                sprite->sprite = dotSprites[static_cast<size_t>(plat::Random::range(0, static_cast<int>(dotSprites.size())))];
        }
        if (auto* scattered = item->get<foodPickUpType2>()) scattered->setPosition(obj);
    }
}

void GameManager::setCamearaSize() {
    if (myPlayerMass > 400 && camFallower::mee) camFallower::mee->isZoomOut = true;
}

void GameManager::checkSplitBtnActive() {
    if (!splitBtn) return;
    bool allowed = false;
    if (myPlayerList.size() == 1 && myPlayerList.front()) {
        if (auto* piece = myPlayerList.front()->get<playerController>()) allowed = piece->mass >= splitActiveCount;
    }
    splitBtn->setActive(allowed);
}

void GameManager::showCoins() { build::setText(myCoinsTxt.get(), std::to_string(StoreManager::GetCoins())); }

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
        plat::Tween::stopAll(noNetPop.get());
        plat::Tween::moveLocalY(noNetPop.get(), -1000, 0.5f).from().ease(plat::Ease::Spring);
    }
    invoke("loadMenu", 2.0f, [this] { loadMenu(); });
}

void GameManager::loadMenu() { engine().loadScene("Menu"); }

void GameManager::startAI() {
    showCoins();
    const int opponents = static_cast<int>(AIPlayers.size());
    if (!isForceOfflineMode) {
        AIPlayerNameIndex = plat::Random::range(0, static_cast<int>(AIOfflinePlayrNames.size()) - opponents);
        for (auto& ai : AIPlayers)
            if (ai) ai->setActive(true);
    } else {
        AIPlayerNameIndex = plat::Random::range(0, static_cast<int>(AIOnlinePlayrNames.size()) - opponents - 5);
        for (int i = 0; i < opponents - 5; ++i)
            if (AIPlayers[static_cast<size_t>(i)]) AIPlayers[static_cast<size_t>(i)]->setActive(true);
    }
    invokeRepeating("setPlayersLB", 1.0f, 1.0f, [this] { setPlayersLB(); });
}

void GameManager::pauseClick() {
    plat::Time::setTimeScale(0);
    if (pausePop) pausePop->setActive(true);
}

void GameManager::pauseYesClick() {
    if (AD_Wrapper::instance) AD_Wrapper::instance->ShowFakeLoading(false);
    IsPauseYesClicked = true;
    plat::Time::setTimeScale(1);
    if (pausePop) pausePop->setActive(false);
    engine().loadScene("Menu");
}

void GameManager::pauseNoClick() {
    IsPauseYesClicked = false;
    if (pausePop) pausePop->setActive(false);
    plat::Time::setTimeScale(1);
}
