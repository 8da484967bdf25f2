// The free spin mode: the chosen spinner as a big button in the middle of the "FreeMode"
// scene. Each press speeds it up by 0.5 degrees per frame; released, it slows down by a fixed
// step every frame (and once at the release itself); held, it keeps its speed. Every fifth
// press pays 5 coins, also when presses arrive together. Above 30 degrees per frame the button locks (and the count of presses
// starts again) until the spinner has slowed down. The turning is per frame, whatever the
// frame's length. A back control returns to the menu; there is no goal, timer or end.
//
//   auto* loop = obj->add<FreeModeLoop>();
//   loop->Fidget = spinnerButton;     // an image and a button whose press and release call
//   loop->speed = 20;                 // fidgetspiner and reducespiner
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Sprite.h"

namespace match {

class FreeModeLoop : public plat::Component {
public:
    PLAT_COMPONENT(FreeModeLoop)

    /// The live loop.
    static inline FreeModeLoop* mee = nullptr;

    /// The speed above which the button locks, in degrees per frame.
    static constexpr float kLockSpeed = 30.0f;
    /// What a press adds while the button is unlocked.
    static constexpr float kPressSpeed = 0.5f;
    /// Presses per payout, and the payout comes from the wallet's tap coins.
    static constexpr int kPressesPerPayout = 5;

    /// The spinner that is pressed and turned (an image and a button).
    plat::Ref<plat::SceneObject> Fidget;
    /// One picture per spinner, indexed by the spinner's number counted from 0.
    std::vector<plat::Sprite> fidgetImgs;
    /// The coin balance, refreshed every frame.
    plat::Ref<plat::SceneObject> coinsText;
    /// The turning speed in degrees per frame (the layout gives the starting value).
    float speed = 0;
    /// The slow-down step in degrees per frame.
    float reduceSpeed = 0;
    /// What the next press adds: 0.5 while unlocked, 0 while locked.
    float previousSpeed = 0;
    /// Presses since the last payout or lock, 0 to 4 after each frame.
    int tapCount = 0;
    /// True while the spinner is held down.
    bool check = false;

    void awake() override;
    /// Shows the chosen spinner's picture.
    void start() override;
    /// One frame of turning, locking and paying.
    void update() override;
    void onDestroy() override;

    /// The spinner is pressed.
    void fidgetspiner();
    /// The spinner is released.
    void reducespiner();
    /// The back control: loads the menu.
    void pause();
};

}  // namespace match
