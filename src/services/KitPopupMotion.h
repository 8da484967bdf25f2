// The entrance every kit popup makes: its panel slides up from below to its place.
//
//   services::slideInKitPopup(PopUp.get());
#pragma once

#include "platform/core/SceneObject.h"
#include "util/PageMotion.h"

namespace services {

/// How long a kit popup's panel takes to slide in.
inline constexpr float kPopupSlideSeconds = 0.4f;

/// Puts the panel at its place (the popup's centre) and slides it there from below.
inline plat::TweenHandle slideInKitPopup(plat::SceneObject* popUp) {
    return util::slideIn(popUp, {0, 0, 0}, util::below({0, 0, 0}), kPopupSlideSeconds);
}

}  // namespace services
