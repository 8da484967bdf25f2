// Pieces of the user interface: the on-screen joystick and the white shapes the pages are built
// from (panels, buttons, circles, rings, the dimming shade and a glow). The white pieces are
// tinted by the code that draws them.
//
// Stretching: "ui/panel" keeps its rounded corners inside its outer 24 px and "ui/button" inside
// its outer 32 px, so both can be drawn as nine slices at any size.
#pragma once

#include <cstddef>  // platform/Image.h uses size_t

#include "platform/render/Image.h"

namespace art {

/// A translucent white ring around a faint inner disc with four direction marks, 256 x 256.
plat::Image drawJoystickBase();
/// A glossy white disc, 128 x 128.
plat::Image drawJoystickKnob();
/// A white rounded rectangle with a soft grey border, 128 x 128.
plat::Image drawPanel();
/// A white pill with a grey lower lip, 128 x 64.
plat::Image drawButton();
/// A filled white circle, 128 x 128.
plat::Image drawCircle();
/// A thick white ring filling the picture, 256 x 256 (countdown rings).
plat::Image drawRing();
/// An orange round step button with a white chevron pointing right (mirror it for left).
plat::Image drawStepButton();
/// Plain white, 8 x 8 (dimming backdrops).
plat::Image drawShade();
/// A soft white radial glow fading to nothing at the edge, 256 x 256.
plat::Image drawGlow();

}  // namespace art
