// Whether the screen may dim and sleep while the game runs. A game keeps it awake during play,
// as a phone game sets its sleep timeout to "never".
//
//   plat::ScreenSleep::keepAwake();
#pragma once

namespace plat {

class ScreenSleep {
public:
    /// Stops the screen from dimming or sleeping (the screen saver, on a desktop).
    static void keepAwake();
    /// True once keepAwake was called.
    static bool isKeptAwake();
};

}  // namespace plat
