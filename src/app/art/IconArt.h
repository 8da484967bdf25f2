// The icons of the user interface, 128 x 128: white on transparent with a faint drop shadow so
// they can be tinted by code, except "icon/coin" and "icon/heart", which are in full colour.
//
//   for (art::PictureMaker& icon : art::iconMakers()) ...   // "icon/pause", "icon/gift", ...
#pragma once

#include <vector>

#include "app/art/GameArt.h"

namespace art {

/// How to draw every icon, named "icon/<what>".
std::vector<PictureMaker> iconMakers();

}  // namespace art
