// Pictures of the arena around the spinners: the heading ring and direction arrow, the blast
// effects, the floor and wall tiles, and the emblem behind the game title.
#pragma once

#include <cstddef>  // platform/Image.h uses size_t

#include "platform/render/Image.h"

namespace art {

/// A thin white ring with an arrowhead notch pointing along +x, drawn around a spinner, 256 x 256.
plat::Image drawHeadingRing();
/// A white dart pointing along +x with a soft dark edge, 128 x 128.
plat::Image drawDirectionArrow();
/// A soft white glow dot for blast particles, 64 x 64.
plat::Image drawBlastParticle();
/// A white four-pointed spark with a glow, 64 x 64.
plat::Image drawBlastSpark();
/// The arena floor: light hexagon cells on a grey grout, tiling without seams, 256 x 256.
plat::Image drawFloorTile();
/// The arena wall: diagonal grey stripes on white, tiling without seams, 64 x 64.
plat::Image drawWallTile();
/// The title emblem: a spinner circled by a swoosh with sparkles, 512 x 256.
plat::Image drawLogo();

}  // namespace art
