// Teaches the automation console the game's user-interface controls: which of them have a
// text, an interactable flag or a fill, where they are pressed and how text is typed.
#pragma once

#include "app/console/ConsoleControls.h"

namespace app {

void teachConsoleControls(console::ConsoleControls& controls);

}  // namespace app
