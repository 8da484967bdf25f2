// The cross-promotion pictures: the menu advert posters ("promo/menuAd1", "promo/menuAd2") and
// the more-games tiles ("promo/game1" to "promo/game3"), each a bright backdrop with rings and
// discs in its own colours, so the kit's pages have pictures of our own to show.
#pragma once

#include <cstddef>  // platform/Image.h uses size_t

#include "platform/render/Image.h"

namespace art {

/// Menu advert poster `n` (1 or 2), 640 x 360.
plat::Image drawMenuAdPoster(int n);
/// More-games tile `n` (1 to 3), 256 x 256.
plat::Image drawPromoTile(int n);

}  // namespace art
