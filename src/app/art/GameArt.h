// The front door of the game's art: every picture the game shows is drawn here by code at start,
// into plain RGBA images kept in memory (nothing is loaded from or saved to files).
//
//   for (art::NamedImage& p : art::drawGameArt())
//       textures.add(p.name, p.image);            // "spinner/1", "coin", "icon/pause", ...
//   for (art::PictureMaker& m : art::gameArtMakers())
//       textures.addMade(m.name, m.make);         // drawn when first wanted
//
// Names: "spinner/1".."spinner/N" and "head/1".."head/N" (N = spinnerDesignCount()), "food/0".."food/7",
// "coin", "booster/<level>" for each picture level the booster kinds name (arena/BoosterKinds.h),
// "arrow/heading", "arrow/direction", "blast/particle", "blast/spark", "background/tile",
// "background/border", "joystick/base", "joystick/knob", "ui/panel", "ui/button", "ui/circle",
// "ui/ring", "ui/step", "ui/shade", "ui/glow", "icon/...", "logo", and the cross-promotion
// pictures "promo/menuAd1", "promo/menuAd2", "promo/game1".."promo/game3". White pictures are
// meant to be tinted by the code that draws them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <cstddef>  // platform/Image.h uses size_t

#include "platform/render/Image.h"

namespace art {

/// One picture and the name the game looks it up by.
struct NamedImage {
    std::string name;
    plat::Image image;
};

/// One picture's name and how to draw it.
struct PictureMaker {
    std::string name;
    std::function<plat::Image()> make;
};

/// How to draw every picture of the game, in the order they are registered. Each maker draws
/// its own picture only, so they may run on any thread.
std::vector<PictureMaker> gameArtMakers();

/// Draws every picture of the game. Deterministic: the same pixels every call.
std::vector<NamedImage> drawGameArt();

/// The number of spinner designs drawn (at least 30).
int spinnerDesignCount();

}  // namespace art
