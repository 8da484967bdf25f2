// The continue page: opened by the match driver when the player's spinner is destroyed for the
// first time in a match. A ring fills over five seconds while a number counts down from 5 to 0;
// a rewarded video brings the spinner back (once per match), declining or running out opens
// the result page.
//
//   page->Open();            // the match driver, 2 s after the loss
//   page->ContinueClick();   // the continue button: rewarded video, then Reward
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Tween.h"
#include "util/Page.h"

namespace match { class GameManager; }

namespace pages {

class ResumePage : public util::Page<ResumePage> {
public:
    PLAT_COMPONENT(ResumePage)

    /// Seconds the ring takes to fill, and the wait before it starts.
    static constexpr float kTimerSeconds = 5.0f;
    static constexpr float kTimerDelay = 1.0f;

    plat::Ref<plat::SceneObject> popUp;
    plat::Ref<plat::SceneObject> BG;
    plat::Ref<plat::SceneObject> Continue;
    /// The ring (an image whose fill amount runs from 0 to 1).
    plat::Ref<plat::SceneObject> timerRing;
    /// The seconds left, 5 down to 0.
    plat::Ref<plat::SceneObject> timeCount;
    plat::Ref<plat::SceneObject> Heart;
    plat::Ref<match::GameManager> mygamemanger;
    /// Set once the continue has been earned; stays set for the rest of the match.
    bool IsWatchToContinueClicked = false;

    /// Hides the page and finds the match driver.
    void awake() override;

    /// Shows the page, pauses the music and starts the timer and the entrance.
    void Open();
    /// Moves the ring and the countdown to `value` in [0, 1]; at 1 opens the result page.
    void FillBar(float value);
    /// The continue button: asks for the rewarded video whose reward calls Reward; the
    /// countdown waits while the video plays and goes on if it is closed early.
    void ContinueClick();
    /// Gives the continue: the match driver puts the spinner back, the page hides.
    void Reward(bool completed);
    /// The no-thanks button: stops the timer and opens the result page at once.
    void NoThanksClick();
    /// The same as the timer running out: opens the result page.
    void OpenGameOverPage();
    /// Hides the page only.
    void Close();
    /// End of the continue button's pop-in.
    void animateWatchBtn();

    /// True while the countdown runs (for tools and tests).
    bool timerRunning() const { return timer_.running(); }

private:
    plat::TweenHandle timer_;
    float fillValue_ = 0;
    float bgAlpha_ = 1;       // the backdrop's alpha as laid out
    bool timerHeld_ = false;  // stopped while the continue video plays
    match::GameManager* manager();
    void startTimer(float from, float delay);
    void stopTimer();
    void holdTimer();
    void resumeTimer();
};

}  // namespace pages
