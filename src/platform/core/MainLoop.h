// The windowed game's frame loop. On the desktop it runs frames back to back (the renderer
// waits for the display's refresh); in the browser the page calls a frame on each of its
// animation frames, since a loop that never returns would freeze the tab.
#pragma once

#include <functional>

namespace plat {

class Engine;

/// Runs `engine` one frame after another, with the measured time between frames, until it asks
/// to quit; returns the program's exit code. In the browser it returns at once and the frames
/// go on from the page's animation frames. `afterFirstFrame`, when given, is called once, right
/// after the first frame was shown (for start-up work that need not delay that frame).
int runMainLoop(Engine& engine, std::function<void()> afterFirstFrame = {});

}  // namespace plat
