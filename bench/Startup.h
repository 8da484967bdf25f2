// The game's start-up time, measured on the game binary itself: launched in a window (SDL's
// dummy video driver, so no display is needed; the software renderer draws every frame) and
// offline (no advert in the way), timed from the launch to its first interactive menu frame,
// which comes when both the splash movie and the start-up loading bar have ended. The time those
// two wait on purpose (their stretches on the clock, overlapping or not) is taken off: what is
// left is the work of starting. The first frame is timed on a launch of its own, whose dummy
// video driver writes each shown frame to a file: the first file marks it.
#pragma once

#include <string>

namespace bench {

struct StartupTiming {
    bool ok = false;
    std::string error;
    double toMenu = 0;   // launch to the first interactive menu frame, seconds
    double waited = 0;   // of which the splash and the loading bar waited
    double firstFrame = 0;  // launch to the splash's first frame
    double waitsEnd = 0;    // when the waits were due to end: the splash's start plus its length, or the bar's end
    double seconds() const { return toMenu - waited; }
    /// How long after the waits were due to end the menu became interactive.
    double afterWaits() const { return toMenu - waitsEnd; }
};

/// Launches `binary` once and times its start-up.
StartupTiming measureStartup(const std::string& binary, double loadingBarSeconds);

}  // namespace bench
