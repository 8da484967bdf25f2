// A frames-per-second readout on the text of its own object (a UI text or a world text label):
// every `updateInterval` seconds it shows the mean frame rate since the last refresh as
// "58.37 FPS", in red below 30 frames per second and in black otherwise. Without a text on its
// object it logs one line and switches itself off. (Our canvas has no automatic layout pass,
// so there is nothing to switch off when it is created.)
#pragma once

#include "platform/core/Component.h"

namespace util {

class FPSHUD : public plat::Component {
public:
    PLAT_COMPONENT(FPSHUD)

    /// Seconds between refreshes of the readout.
    float updateInterval = 0.5f;

    /// Checks for the text and starts the first interval.
    void start() override;
    /// Accumulates this frame's rate and refreshes the readout when the interval is over.
    void update() override;

private:
    void show(float fps);

    float accum = 0;     // sum of the frame rates since the last refresh
    int frames = 0;      // frames since the last refresh
    float timeleft = 0;  // seconds to the next refresh
};

}  // namespace util
