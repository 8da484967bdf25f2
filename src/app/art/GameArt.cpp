#include "app/art/GameArt.h"

#include "app/art/ArenaArt.h"
#include "app/art/IconArt.h"
#include "app/art/InterfaceArt.h"
#include "app/art/PickupArt.h"
#include "app/art/SpinnerArt.h"

namespace art {

int spinnerDesignCount() { return kSpinnerDesignCount; }

std::vector<NamedImage> drawGameArt() {
    std::vector<NamedImage> all;
    auto add = [&](std::string name, plat::Image image) { all.push_back({std::move(name), std::move(image)}); };
    for (int i = 1; i <= kSpinnerDesignCount; ++i) {
        add("spinner/" + std::to_string(i), drawSpinner(i));
        add("head/" + std::to_string(i), drawSpinnerHead(i));
    }
    for (int i = 0; i < kFoodColorCount; ++i) add("food/" + std::to_string(i), drawFood(i));
    add("coin", drawCoin());
    for (int level = 1; level <= 3; ++level) add("booster/" + std::to_string(level), drawBooster(level));
    add("arrow/heading", drawHeadingRing());
    add("arrow/direction", drawDirectionArrow());
    add("blast/particle", drawBlastParticle());
    add("blast/spark", drawBlastSpark());
    add("background/tile", drawFloorTile());
    add("background/border", drawWallTile());
    add("joystick/base", drawJoystickBase());
    add("joystick/knob", drawJoystickKnob());
    add("ui/panel", drawPanel());
    add("ui/button", drawButton());
    add("ui/circle", drawCircle());
    add("ui/ring", drawRing());
    add("ui/shade", drawShade());
    add("ui/glow", drawGlow());
    for (NamedImage& icon : drawIcons()) all.push_back(std::move(icon));
    add("logo", drawLogo());
    return all;
}

}  // namespace art
