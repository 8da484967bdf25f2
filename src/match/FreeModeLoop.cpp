#include "match/FreeModeLoop.h"

#include <cmath>

#include <fmt/format.h>

#include "match/GameManager.h"
#include "platform/core/Build.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "settings/StoreManager.h"

using settings::StoreManager;

namespace match {

namespace {

// Turns the spinner clockwise by `degrees` about the screen's normal.
void turn(plat::SceneObject* fidget, float degrees) {
    if (!fidget) return;
    const plat::Vec3 e = fidget->localEuler();
    // Keeps the stored angle within -180 to 180 however long the spin lasts: -170 turned by 20
    // gives -190, stored as 170.
    fidget->setLocalEuler({e.x, e.y, std::remainder(e.z - degrees, 360.0f)});
}

}  // namespace

void FreeModeLoop::awake() { mee = this; }

void FreeModeLoop::onDestroy() {
    if (mee == this) mee = nullptr;
}

void FreeModeLoop::start() {
    auto* img = Fidget ? Fidget->get<plat::UIImage>() : nullptr;
    if (!img || fidgetImgs.empty()) return;
    int chosen = GameManager::selectedFidgetIndex;
    if (chosen < 0 || chosen >= static_cast<int>(fidgetImgs.size())) {
        plat::log::warning(fmt::format("free spin: there is no spinner design {}; the first is shown", chosen));
        chosen = 0;
    }
    img->sprite = fidgetImgs[static_cast<std::size_t>(chosen)];
}

void FreeModeLoop::update() {
    plat::SceneObject* fidget = Fidget.get();
    if (check) {
        turn(fidget, speed);
    } else {
        speed -= reduceSpeed;
    }
    if (speed < 0) speed = 0;
    auto* button = fidget ? fidget->get<plat::UIButton>() : nullptr;
    if (speed > kLockSpeed) {
        if (button) button->interactable = false;
        tapCount = 0;
        previousSpeed = 0;
    } else {
        if (button) button->interactable = true;
        previousSpeed = kPressSpeed;
    }
    turn(fidget, speed);
    // Presses that arrive together (two fingers in one frame) can carry the count past a
    // payout; each full five pays and what is left over counts towards the next one.
    while (tapCount >= kPressesPerPayout) {
        tapCount -= kPressesPerPayout;
        StoreManager::AddTapCoins();
    }
    build::setText(coinsText.get(), fmt::format("{}", StoreManager::GetCoins()));
}

void FreeModeLoop::fidgetspiner() {
    check = true;
    tapCount += 1;
    speed += previousSpeed;
}

void FreeModeLoop::reducespiner() {
    check = false;
    // The first step of the slowdown; update() carries on with it each frame while check is false.
    speed -= reduceSpeed;
}

void FreeModeLoop::pause() { engine().loadScene("Menu"); }

}  // namespace match
