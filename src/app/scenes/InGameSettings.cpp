#include "app/scenes/InGameSettings.h"

using app::SceneConfig;

namespace scenes {

InGameSettings InGameSettings::read(const SceneConfig& cfg) {
    InGameSettings s;
    cfg.read("Min", s.Min);
    cfg.read("Max", s.Max);
    cfg.read("scaleIncrementValue", s.scaleIncrementValue);
    cfg.read("maxScaleValue", s.maxScaleValue);
    cfg.read("minScale", s.playerMinScale);
    cfg.read("maxSpeed", s.playerMaxSpeed);
    cfg.read("bigStartMass", s.bigStartMass);
    cfg.read("opponentMinScale", s.opponentMinScale);
    cfg.read("opponentMaxScale", s.opponentMaxScale);
    cfg.read("opponentMinSpeed", s.opponentMinSpeed);
    cfg.read("opponentMaxSpeed", s.opponentMaxSpeed);
    cfg.read("coinValue", s.coinValue);
    cfg.read("foodScaleRange", s.foodScaleRange);
    cfg.read("zoomOutMass", s.zoomOutMass);
    cfg.read("zoomOutSize", s.zoomOutSize);
    cfg.read("zoomOutStep", s.zoomOutStep);
    cfg.read("fidgetInitialSpeed", s.fidgetInitialSpeed);
    cfg.read("maxFoodToGenerateAtDie", s.maxFoodToGenerateAtDie);
    cfg.read("splitCombineCount", s.splitCombineCount);
    cfg.read("wallMargin", s.wallMargin);
    cfg.read("cameraMargin", s.cameraMargin);
    cfg.read("flightMargin", s.flightMargin);
    cfg.read("scatterMargin", s.scatterMargin);
    cfg.read("splitActiveCount", s.splitActiveCount);
    cfg.read("cameraStartSize", s.cameraStartSize);
    cfg.read("foodCount", s.foodCount);
    cfg.read("coinCount", s.coinCount);
    cfg.read("boosterCount", s.boosterCount);
    cfg.read("opponentCount", s.opponentCount);
    cfg.read("ghostCount", s.ghostCount);
    cfg.read("scatteredPoolSize", s.scatteredPoolSize);
    cfg.read("joystickSidecount", s.joystickSidecount);
    cfg.read("leaderboardRows", s.leaderboardRows);
    cfg.read("BGColorList", s.BGColorList);
    cfg.read("videoOfferSpinners", s.videoOfferSpinners);
    s.videoOfferLooks.read(cfg, "videoOffer");
    return s;
}

}  // namespace scenes
