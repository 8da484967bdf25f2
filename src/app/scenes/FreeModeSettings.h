// The free spin scene's settings: how fast the spinner starts and how quickly it slows down.
// Defaults are the shipped values; read once from assets/config/FreeMode.json when the scene
// is built.
#pragma once

#include "app/SceneConfig.h"

namespace scenes {

struct FreeModeSettings {
    /// The spin's starting speed, in degrees per frame.
    float speed = 24.0f;
    /// The slow-down step in degrees per frame while the spinner is not held.
    float reduceSpeed = 0.01f;

    /// The settings in `cfg`, each missing or mistyped value at its default.
    static FreeModeSettings read(const app::SceneConfig& cfg);
    bool operator==(const FreeModeSettings&) const = default;
};

}  // namespace scenes
