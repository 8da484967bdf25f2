// A popup's looks, shown one at a time in turn across openings: a title and a colour each, read
// from a scene's settings under "<prefix>Titles" and "<prefix>Colors".
//
//   PopupLooks looks{{"DAILY REWARD"}, {plat::Color::hex(0xFF9500)}};
//   looks.read(cfg, "dailyReward");
#pragma once

#include <string>
#include <vector>

#include "app/SceneConfig.h"
#include "platform/core/Math.h"

namespace scenes {

struct PopupLooks {
    std::vector<std::string> titles;
    std::vector<plat::Color> colours;

    /// Titles and colours pair up side by side; one without the other makes no look.
    int count() const;
    /// Reads "<prefix>Titles" and "<prefix>Colors", each left as it is when missing or mistyped.
    void read(const app::SceneConfig& cfg, const std::string& prefix);
    bool operator==(const PopupLooks&) const = default;
};

}  // namespace scenes
