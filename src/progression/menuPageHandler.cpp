/*
 * Runs the main menu, from its entrance to the start of a match. At scene start it notes where the
 * elements rest, follows the wallet and fills in the next match's level, design and joystick hand.
 * Each opening refreshes the texts and replays the entrance from those resting places. The three
 * match buttons share one path, play(), which checks the nickname and, for online, the connection,
 * sets the mode, and then either loads the match after a delay or opens the video offer.
 */
#include "progression/menuPageHandler.h"

#include <fmt/format.h>

#include "arena/playerController.h"
#include "match/MatchRequest.h"
#include "platform/audio/AudioPlayers.h"
#include "platform/core/Build.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/ui/UIAnchor.h"
#include "platform/services/Network.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIInputField.h"
#include "progression/SavedProgress.h"
#include "progression/watchVideoPop2.h"
#include "services/AdManager.h"
#include "services/PageCalls.h"
#include "settings/SETTINGUTILS.h"
#include "settings/SavedKeys.h"
#include "settings/StoreManager.h"
#include "sound/AudioClipManager.h"
#include "util/PageMotion.h"

using arena::playerController;
using services::AdManager;
using services::PageType;
namespace SavedKeys = settings::SavedKeys;
using settings::SETTINGUTILS;
using settings::StoreManager;
using sound::AudioClipManager;

namespace progression {

namespace {

using plat::Tween;
using util::popIn;

// Puts an object at a local start at once and moves it to where it rests after a delay (so
// nothing shows at its place before its turn comes).
void moveIn(plat::SceneObject* obj, plat::Vec3 from, float seconds, float delay) {
    // The target is the place the object has at this moment, so it must already be at rest when
    // this is called; playEntrance puts it there first.
    if (obj) util::slideIn(obj, obj->localPosition(), from, seconds, delay);
}

}  // namespace

// --- life cycle ------------------------------------------------------------------------------

void menuPageHandler::awake() {
    Page::awake();
    // The menu runs at normal speed whatever state a match left the game's time in.
    plat::Time::setTimeScale(1);
    SETTINGUTILS::GetSaved_SoundStatus();
    SETTINGUTILS::GetSaved_MusicStatus();
    // Where the layout wrote them: an anchor or a turn of the window may move them later.
    if (title) titlePos = plat::UIAnchor::layoutPosition(*title);
    // Has to happen before the first entrance moves anything, because playEntrance returns every
    // element to these places.
    captureRestPlaces();
    if (leaderBoardObj) leaderBoardObj->setActive(false);
    // Coins a popup over the menu pays (a reward, a daily gift) show at once.
    balanceListener_ = StoreManager::balanceChanged().connect([this](int) { showCoins(); });
}

void menuPageHandler::onDestroy() {
    // The listener holds a plain pointer to this menu, so a balance change after destruction would
    // call into a dead object if it stayed connected.
    StoreManager::balanceChanged().disconnect(balanceListener_);
    balanceListener_ = 0;
    Page::onDestroy();
}

void menuPageHandler::start() {
    plat::log::info(fmt::format("----- Menu Played count for video={}", SavedKeys::playedCountForVideo()));
    if (AudioClipManager* clips = AudioClipManager::Instance()) {
        clips->Play(AudioClipManager::MenuSounds::BG);
        engine().audio().setMusicVolume(1.0f);
    }
    if (nameEntryObj)
        if (auto* field = nameEntryObj->get<plat::UIInputField>())
            field->setText(SavedKeys::myName(SavedKeys::kMyNameFieldDefault));
    const int lastMass = match::takeLastFinalSize();
    build::setText(finalScore.get(), fmt::format("Your final size was: {}", lastMass));
    build::setText(bestScore.get(), fmt::format("Your best size ever was: {}", SavedKeys::bestScore(lastMass)));
    // Fills in what is known before a button is pressed; the mode is added by requestMode in
    // play().
    match::amendRequest([this](match::MatchRequest& next) {
        next.level = SavedKeys::playedCount();
        // A stored choice that is not one of the designs falls back to the first.
        next.design = progression::chosenSpinner(spinnerDesignCount);
        next.hand = SavedKeys::joystickType();
        // Cleared whenever the menu starts, so a big start from an earlier match does not carry
        // over into the next one.
        next.bigStart = false;
    });
    // Comes after the request is amended, so the reported level is that of the coming match.
    services::reportPage(PageType::Menu, match::requested().level);
    clearLeaderBoard();
    playerController::isStartMoving = false;
    // Also depends on the amended request, since the picture is chosen from its design.
    showChosenSpinner();
}

void menuPageHandler::showChosenSpinner() {
    auto* img = fidgetImg ? fidgetImg->get<plat::UIImage>() : nullptr;
    if (!img) return;
    const int chosen = match::requested().design;
    // Designs count from 0 and pictures from 1: with five designs, design 2 shows "spinner/3",
    // while 7 or -1 shows "spinner/1".
    const int design = chosen >= 0 && chosen < spinnerDesignCount ? chosen + 1 : 1;
    img->sprite = plat::Sprites::get(fmt::format("spinner/{}", design));
}

void menuPageHandler::onDisable() {
    for (const auto& b : menuBtns) {
        if (!b) continue;
        // Stopping a pulse midway leaves the button at whatever scale it had reached, hence the
        // reset to 1 that follows.
        Tween::stopAll(b.get());
        b->setLocalScale(1.0f);
    }
}

void menuPageHandler::captureRestPlaces() {
    // Starts afresh so that a repeated capture would not list an element twice. The title is not
    // in this list; its place is held in titlePos.
    restPlaces_.clear();
    for (const plat::Ref<plat::SceneObject>& r : {playOnlineBtn, playAIBtn, playChallengeBtn, playFreeMode, MGBtn,
                                                  changeFidget, settings, rate, share, details})
        if (r) restPlaces_.push_back({r, plat::UIAnchor::layoutPosition(*r)});
}

void menuPageHandler::clearLeaderBoard() {
    // Rows are only switched off, not removed, so they stay in the content object, and the loading
    // notice takes their place.
    if (leaderBoardContent)
        for (plat::SceneObject* row : leaderBoardContent->children()) row->setActive(false);
    if (myLeaderBoardObj) myLeaderBoardObj->setActive(false);
    if (leaderBoardLoading) leaderBoardLoading->setActive(true);
}

// --- showing ---------------------------------------------------------------------------------

void menuPageHandler::open() {
    openPage();
    build::setText(PlayerLevelTxt.get(), fmt::format("Level {}", SavedKeys::playerLevel()));
    showCoins();
    showChosenSpinner();
    playEntrance();
    // Both pulses wait for the entrance. The change-spinner button finishes sliding at 0.8 + 0.4 =
    // 1.2 seconds, before the default 1.3; the last button to pop in finishes at 1.0 + 0.5 = 1.5,
    // before the default 1.6. Longer entrance times need longer delays here.
    invoke("animateFidgetBtn", fidgetPulseDelay, [this] { animateFidgetBtn(); });
    invoke("AnimateAnyMenuBtn", menuPulseDelay, [this] { AnimateAnyMenuBtn(); });
}

void menuPageHandler::close() { closePage(); }

void openMenu() {
    if (menuPageHandler::mee) menuPageHandler::mee->open();
}

void menuPageHandler::showCoins() { build::setText(myCoinsTxt.get(), fmt::format("{}", StoreManager::GetCoins())); }

void menuPageHandler::playEntrance() {
    // Every element starts from where it rests, so an entrance cut short by another opening
    // never shifts the layout.
    for (const RestPlace& r : restPlaces_)
        if (r.obj) {
            // A move still running from the previous entrance would otherwise go on changing the
            // position set on the next line.
            Tween::stopAll(r.obj.get());
            // The stored place leaves out what the anchor adds; restingPlace works it out for the
            // window as it is now, so the element rests correctly after the window has turned or
            // changed size.
            r.obj->setLocalPosition(plat::UIAnchor::restingPlace(*r.obj, r.position));
        }
    if (title) {
        Tween::stopAll(title.get());
        title->setLocalPosition(plat::UIAnchor::restingPlace(*title, titlePos));
        moveIn(title.get(), {-1000, -400, titlePos.z}, 0.7f, 0);
    }
    popIn(playOnlineBtn.get(), 0.5f, 0.6f);
    popIn(playAIBtn.get(), 0.5f, 0.8f);
    popIn(playChallengeBtn.get(), 0.5f, 1.0f);
    popIn(playFreeMode.get(), 0.5f, 0.6f);
    // Keeps x and z and replaces only y, so the element travels straight up or down to its place.
    // It reads the current position, which the loop above has just put at rest.
    auto fromY = [](const plat::Ref<plat::SceneObject>& o, float y, float delay) {
        if (o) moveIn(o.get(), {o->localPosition().x, y, o->localPosition().z}, 0.4f, delay);
    };
    fromY(MGBtn, 500, 0.7f);
    fromY(changeFidget, 500, 0.8f);
    fromY(settings, 500, 0.9f);
    if (rate) {
        // Read at every opening, so the button disappears at the first opening after the player
        // has rated.
        const bool rated = SavedKeys::isTrue(SavedKeys::isRated());
        rate->setActive(!rated);
        if (!rated) fromY(rate, -500, 0.7f);
    }
    fromY(share, -500, 0.8f);
    if (details) moveIn(details.get(), {1000, details->localPosition().y, details->localPosition().z}, 0.4f, 0.7f);
}

void menuPageHandler::animateFidgetBtn() {
    util::pulse(changeFidget.get(), {1.1f, 1.1f}, 0.5f);
}

void menuPageHandler::AnimateAnyMenuBtn() {
    // Rebuilt for each pulse because buttons may have become interactable, or stopped being so,
    // since the last one.
    RemMenuBtns.clear();
    for (const auto& b : menuBtns) {
        if (!b) continue;
        const plat::UIButton* button = b->get<plat::UIButton>();
        if (button && button->interactable) RemMenuBtns.push_back(b);
    }
    // With no candidate there is no valid index to draw, and the element access below would be out
    // of bounds.
    if (RemMenuBtns.empty()) return;
    // Relies on the upper bound being excluded: three candidates give 0, 1 or 2.
    randomIndex = plat::Random::range(0, static_cast<int>(RemMenuBtns.size()));
    plat::SceneObject* chosen = RemMenuBtns[static_cast<size_t>(randomIndex)].get();
    plat::log::info(fmt::format("Anim Obj1 randomIndex={}:: name={}", randomIndex, chosen->name()));
    util::pulse(chosen, {0.9f, 0.9f}, 0.4f);
}

// --- play buttons ----------------------------------------------------------------------------

void menuPageHandler::playOnline() { play({match::MatchMode::Online, 0, false, true, onlineLoadDelay}); }

// Here and in challenge mode the fake loading notice is asked for and no connection is needed;
// online play is the other way round.
void menuPageHandler::playAgainstAI() { play({match::MatchMode::Computer, 0, true, false, computerLoadDelay}); }

void menuPageHandler::playChallengeMode() {
    play({match::MatchMode::Challenge, SavedKeys::challengeType(), true, false, challengeLoadDelay});
}

void menuPageHandler::play(const PlayMode& mode) {
    if (mode.fakeLoading) services::fakeLoading(true);
    AudioClipManager::PlayButton();
    // A refused name ends the attempt before the match request or the video count is touched.
    if (!acceptNickname()) return;
    if (mode.connectionCheck) {
        // The kit answers when it is there; without it the device's own reachability does.
        const bool online = AdManager::instance ? AdManager::instance->isWifi_OR_Data_Availble()
                                                : plat::Network::isReachable();
        if (!online) {
            services::toast("Please check your internet connection..");
            return;
        }
    }
    // Set before the two ways part, because the video offer loads the match itself and needs the
    // mode in place by then.
    match::requestMode(mode.mode, mode.challengeType);

    // With the default of 3, counts 0, 1 and 2 load the match after the button's delay. At 3 the
    // count returns to 0 and the offer opens; if the scene has no offer popup, the match loads
    // after the same delay.
    if (SavedKeys::playedCountForVideo() < videoOfferAfterMatches) {
        invoke("delaySceneLoad", mode.delay, [this] { delaySceneLoad(); });
        if (matchLoading) matchLoading->setActive(true);
    } else {
        // Every match button offers the big start once enough matches have finished; the offer
        // loads the match itself, with or without the video.
        SavedKeys::setPlayedCountForVideo(0);
        if (watchVideoPop2::instance) watchVideoPop2::instance->open();
        else invoke("delaySceneLoad", mode.delay, [this] { delaySceneLoad(); });
    }
    if (mode.mode == match::MatchMode::Challenge)
        plat::log::info(fmt::format("------------ menupage challenge mode={}", mode.challengeType));
}

bool menuPageHandler::acceptNickname() {
    const plat::UIInputField* field = nameEntryObj ? nameEntryObj->get<plat::UIInputField>() : nullptr;
    // A missing field reads as an empty name, which the default minimum of 3 refuses.
    const std::string name = field ? field->text() : std::string();
    // Counts characters, not bytes, so a three-letter name with an accented letter passes although
    // it takes four bytes. Exactly the minimum length is accepted.
    if (plat::utf8Length(name) < minNameLength) {
        services::toast("Please Enter Nickname");
        return false;
    }
    SavedKeys::setMyName(name);
    return true;
}

void menuPageHandler::delaySceneLoad() { engine().loadScene("InGame"); }

void menuPageHandler::Freemode() {
    // The scene may be left out of a build; the menu then stays as it is. This button does not go
    // through play(), so neither the nickname nor the match request matters here.
    if (!engine().hasScene("FreeMode")) {
        plat::log::warning("free spin mode is not in this build");
        return;
    }
    engine().loadScene("FreeMode");
}

// --- small buttons ---------------------------------------------------------------------------

void menuPageHandler::changeFidgetClick() {
    plat::log::info("chagneFidget Click");
    AudioClipManager::PlayButton();
    services::fakeLoading(false);
    // Calling an empty std::function throws, so the hook is tested first. The menu is not closed
    // here, unlike for the settings page.
    if (openUpgradePage) openUpgradePage();
}

void menuPageHandler::settingsClick() {
    plat::log::info("settings Click");
    AudioClipManager::PlayButton();
    services::fakeLoading(false);
    // The menu gives way to the settings page; without one it stays.
    if (!openSettingsPage) return;
    openSettingsPage();
    // settingsPage::close opens the live menu again, which replays the entrance and refreshes the
    // texts.
    close();
}

void menuPageHandler::rateClick() {
    plat::log::info("rate Click");
    services::rateButton();
}

void menuPageHandler::shareClick() {
    plat::log::info("share Click");
    services::shareButton();
}

void menuPageHandler::showMoreGames() { services::moreGamesButton(); }

void menuPageHandler::leaderBoardClick() {
    AudioClipManager::PlayButton();
    if (leaderBoardObj) leaderBoardObj->setActive(true);
    // Changes together with the panel here and in hideLeaderBoard; code that shows or hides the
    // panel elsewhere must keep the flag in step.
    isOpenLB = true;
}

void menuPageHandler::hideLeaderBoard() {
    AudioClipManager::PlayButton();
    isOpenLB = false;
    if (leaderBoardObj) leaderBoardObj->setActive(false);
}

void menuPageHandler::OpenUnLockPage() {
    AudioClipManager::PlayButton();
    if (openUnlockPage) openUnlockPage();
}


}  // namespace progression
