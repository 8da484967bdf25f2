// The layouts of the kit's popups and pages on the kit's canvas: rating, share, coins claim,
// exit, welcome, the menu advert page, the more-games panel and list. Each builds its root object, named after its
// component, hidden until opened; Boot lists them in the order they lie on the canvas.
//
//   scenes::buildRatePopup(engine, kitCanvas);
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace scenes {

/// "RatePopHandler": five stars (StarClick1..StarClick5), the rate and thank-you answers.
void buildRatePopup(plat::Engine& e, plat::SceneObject* canvas);
/// "SharePopHandler": the share button and a close button that grows in late.
void buildSharePopup(plat::Engine& e, plat::SceneObject* canvas);
/// "CoinsClaimPopHandler": the thank-you line, the reward line and the close button.
void buildCoinsClaimPopup(plat::Engine& e, plat::SceneObject* canvas);
/// "ExitPopHandler": yes and no.
void buildExitPopup(plat::Engine& e, plat::SceneObject* canvas);
/// "WelcomePageHandler": accept, terms, privacy and leave.
void buildWelcomePage(plat::Engine& e, plat::SceneObject* canvas);
/// "MenuAdPageHandler": the full-screen advert picture and its close button.
void buildMenuAdPage(plat::Engine& e, plat::SceneObject* canvas);
/// "MoreGamePanel": the more-games panel, a tile for each game of the kit's document
/// ("MoreGameObject1", ... each pressed through "OnGameClick<N>"), and its BackButton.
void buildMoreGamesPanel(plat::Engine& e, plat::SceneObject* canvas);
/// "MoreGamesHandler": the more-games list, a tile for each of the ad manager's cross-promotion
/// pictures ("MGBtnClick0", ...), one shown at a time; the ad manager must be configured first.
void buildMoreGamesList(plat::Engine& e, plat::SceneObject* canvas);

}  // namespace scenes
