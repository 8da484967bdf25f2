/*
 * Pairs titles with colours by index up to the shorter list, so an index below the count fits
 * both.
 */
#include "app/scenes/PopupLooks.h"

#include <algorithm>

using app::SceneConfig;

namespace scenes {

int PopupLooks::count() const { return static_cast<int>(std::min(titles.size(), colours.size())); }

void PopupLooks::read(const SceneConfig& cfg, const std::string& prefix) {
    cfg.read(prefix + "Titles", titles);
    cfg.read(prefix + "Colors", colours);
}

}  // namespace scenes
