/*
 * Polls the back key and toggles the exit popup; a press is dropped while no popup is live.
 */
#include "services/BackKeyListener.h"

#include "platform/core/Engine.h"
#include "platform/ui/Input.h"
#include "services/ExitPopHandler.h"

namespace services {

void BackKeyListener::update() {
    if (!engine().input().backPressed()) return;
    if (ExitPopHandler* exit = ExitPopHandler::instance) exit->BackKeyDown();
}

}  // namespace services
