/*
 * Fills the spin settings from the configuration, starting from the struct's defaults.
 */
#include "app/scenes/FreeModeSettings.h"

using app::SceneConfig;

namespace scenes {

FreeModeSettings FreeModeSettings::read(const SceneConfig& cfg) {
    FreeModeSettings s;
    cfg.read("speed", s.speed);
    cfg.read("reduceSpeed", s.reduceSpeed);
    return s;
}

}  // namespace scenes
