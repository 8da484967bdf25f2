/*
 * Runs the countdown in which a player can earn a continue. One tween drives FillBar from 0 to 1,
 * and reaching 1 opens the result page. Asking for the video holds that tween and remembers its
 * progress; a video closed early resumes it, and an earned one stops it for good and resets the
 * match. Each way out of the countdown must stop the tween first, or it would still run to 1 and
 * open the result page.
 */
#include "pages/ResumePage.h"

#include <memory>
#include <string>

#include "match/GameManager.h"
#include "pages/ResultPage.h"
#include "platform/audio/AudioPlayers.h"
#include "platform/core/Build.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/UIImage.h"
#include "services/AD_Wrapper.h"
#include "services/RewardedVideo.h"
#include "sound/AudioClipManager.h"
#include "util/PageMotion.h"

using match::GameManager;
using services::AD_Wrapper;
using sound::AudioClipManager;

namespace pages {

void ResumePage::awake() {
    Page::awake();
    mygamemanger = GameManager::mee;
    // Open fades the backdrop to 0 and back to this value. If BG has no image, the default of 1
    // remains.
    if (BG)
        if (auto* image = BG->get<plat::UIImage>()) bgAlpha_ = image->tint().a;
}

GameManager* ResumePage::manager() {
    // Looks the driver up again if it was not there yet when awake ran; the result can still be
    // null, so callers check it.
    if (!mygamemanger) mygamemanger = GameManager::mee;
    return mygamemanger.get();
}

void ResumePage::stopTimer() {
    timer_.stop();
    plat::Tween::stopAll(&object());
}

void ResumePage::Open() {
    engine().audio().pauseMusic();
    if (!IsWatchToContinueClicked) openPage();
    build::setText(timeCount.get(), "5");
    if (timerRing)
        if (auto* ring = timerRing->get<plat::UIImage>()) ring->fillAmount = 0;
    if (BG) {
        // A quick dip that ignores the time scale, then the backdrop fades in to its own
        // strength (a see-through shade keeps the arena visible behind the page).
        plat::Tween::alpha(BG.get(), 0, 0.1f).unscaled();
        plat::Tween::alpha(BG.get(), bgAlpha_, 0.4f);
    }
    util::slideIn(popUp.get(), {0, 50, 0}, util::below({0, 50, 0}), 0.5f, 0.4f);
    plat::Ref<ResumePage> self(this);
    util::popIn(Continue.get(), util::kPopSeconds, 0.8f, {1, 1, 1}, [self] {
        if (self) self->animateWatchBtn();
    });
    fillValue_ = 0;
    timerHeld_ = false;
    // The ring stays empty and the number stays at 5 for kTimerDelay before the filling starts.
    startTimer(0, kTimerDelay);
    if (Heart) {
        // Ends the pulse of an earlier opening and restores full size, so the new pulse does not
        // start from a half-shrunk heart.
        plat::Tween::stopAll(Heart.get());
        Heart->setLocalScale(1);
        util::pulse(Heart.get(), {0.9f, 0.9f}, 0.5f);
    }
}

void ResumePage::FillBar(float value) {
    fillValue_ = value;
    if (timerRing)
        if (auto* ring = timerRing->get<plat::UIImage>()) ring->fillAmount = value;
    // The cast cuts off the fraction, so a number stays up until its whole second has passed: 0.5
    // gives 5 - 2 = 3, and only a full 1 shows 0.
    build::setText(timeCount.get(), std::to_string(5 - static_cast<int>(5 * value)));
    if (value >= 1) {
        plat::log::error("---Open GameOverpage");
        OpenGameOverPage();
    }
}

void ResumePage::OpenGameOverPage() {
    GameManager::FinishPageType = 1;
    const char* text = "------ result page open call restricted from ResumePage 22222222";
    plat::log::info(text);
    if (GameManager* gm = manager())
        if (gm->myresultpage)
            if (auto* result = gm->myresultpage->get<ResultPage>()) result->Open();
    plat::log::error(text);
}

void ResumePage::NoThanksClick() {
    AudioClipManager::PlayButton();
    plat::log::error("NoThanksClick");
    timerHeld_ = false;
    // Stopped before the result page opens; otherwise the countdown would reach 1 behind it and
    // open it a second time.
    stopTimer();
    if (ResultPage::mee) ResultPage::mee->Open();
}

void ResumePage::ContinueClick() {
    AudioClipManager::PlayButton();
    if (!AD_Wrapper::instance) return;
    plat::Ref<ResumePage> self(this);
    // Shared with the callback, which can outlive this method. It tells whether the answer already
    // came during the call itself.
    auto answered = std::make_shared<bool>(false);
    // The wrapper's rewarded advert; the reward calls Reward. The countdown waits while the
    // advert plays, so it cannot run out under a video that is being watched.
    services::showRewardedVideo([self, answered](bool earned) {
        *answered = true;
        if (!self) return;
        if (earned) self->Reward(true);
        else self->resumeTimer();
    });
    // Holds only while an answer is pending. Holding after an immediate refusal would freeze the
    // countdown, since no later callback would resume it.
    if (!*answered) holdTimer();
}

void ResumePage::holdTimer() {
    // A countdown that is not running is not marked as held, so resumeTimer cannot start one that
    // had already ended.
    if (!timer_.running()) return;
    timerHeld_ = true;
    stopTimer();
}

void ResumePage::resumeTimer() {
    if (!timerHeld_) return;
    timerHeld_ = false;
    startTimer(fillValue_, 0);
}

// Plays the rest of the countdown at an unchanged pace: from 0.4 it takes 5 * 0.6 = 3 seconds. The
// old tween is stopped first so that two never drive FillBar together.
void ResumePage::startTimer(float from, float delay) {
    stopTimer();
    plat::Ref<ResumePage> self(this);
    timer_ = plat::Tween::value(from, 1, kTimerSeconds * (1 - from)).delay(delay).onUpdate([self](float v) {
        if (self) self->FillBar(v);
    });
}

void ResumePage::Reward(bool /*completed*/) {
    plat::log::info("ContinueClick");
    IsWatchToContinueClicked = true;
    // Clearing the hold keeps a later resumeTimer from restarting a countdown that the reward has
    // ended.
    timerHeld_ = false;
    stopTimer();
    cancelInvoke("OpenGameOverPage");
    if (GameManager* gm = manager()) gm->ResetGame();
    engine().audio().resumeMusic();
    closePage();
}

void ResumePage::Close() {
    AudioClipManager::PlayButton();
    closePage();
}

void ResumePage::animateWatchBtn() { plat::log::error("--- animateWatchBtn"); }

}  // namespace pages
