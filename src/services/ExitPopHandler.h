// The exit popup: the device's back key opens it and, pressed again, closes it (the back key
// reaches it through BackKeyListener, in every scene). Yes leaves the game through the
// engine's quit path with every setting saved; no closes it.
//
//   services::ExitPopHandler::instance->BackKeyDown();
//   services::ExitPopHandler::LeaveGame();
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "util/Page.h"

namespace services {

class ExitPopHandler : public util::Page<ExitPopHandler> {
public:
    PLAT_COMPONENT(ExitPopHandler)

    static inline ExitPopHandler*& instance = live;
    /// What holds the game's time while the popup is up.
    static constexpr const char* kTimeHold = "exit popup";

    plat::Ref<plat::SceneObject> PopUp;
    plat::Ref<plat::SceneObject> YesBtn;
    plat::Ref<plat::SceneObject> NoBtn;

    /// The back key went down: closes the popup when it is up, else opens it.
    void BackKeyDown();
    /// Hides the popup and lets time run again.
    void NoClick();
    /// Lets time run again if the popup held it.
    void onDestroy() override;
    /// Leaves the game.
    void YesClick();

    /// Writes what the store has not saved yet, then asks the device to end the game (the
    /// engine's quit path, so every component gets its last calls and the exit code is 0).
    static void LeaveGame();

private:
    /// The popup is up.
    bool isNativeExtiOpened = false;
};

}  // namespace services
