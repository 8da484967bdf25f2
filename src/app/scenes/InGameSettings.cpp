/*
 * Fills the match scene's settings from a config, one key per field. It starts from a struct that
 * already holds the defaults and lets each usable key overwrite its own field, so a partial config
 * is enough and the order of the reads does not matter. Two nested groups go through small helpers
 * that write into the same struct, which is returned by value.
 */
#include "app/scenes/InGameSettings.h"

using app::SceneConfig;

namespace scenes {
namespace {

// The opponents' limits, under the keys "opponentMinScale" ... "opponentMaxSpeed".
void readOpponentLimits(const SceneConfig& cfg, arena::SpinnerLimits& limits) {
    // The prefix in these keys keeps the opponents' limits apart from the player's, which come
    // from the same config under the bare keys "minScale" and "maxSpeed".
    cfg.read("opponentMinScale", limits.minScale);
    cfg.read("opponentMaxScale", limits.maxScale);
    cfg.read("opponentMinSpeed", limits.minSpeed);
    cfg.read("opponentMaxSpeed", limits.maxSpeed);
}

// The camera's widening, under the keys "zoomOutMass", "zoomOutSize" and "zoomOutStep".
void readZoomOut(const SceneConfig& cfg, arena::CameraZoom& zoom) {
    cfg.read("zoomOutMass", zoom.afterMass);
    cfg.read("zoomOutSize", zoom.size);
    cfg.read("zoomOutStep", zoom.step);
}

}  // namespace

InGameSettings InGameSettings::read(const SceneConfig& cfg) {
    InGameSettings s;
    cfg.read("Min", s.Min);
    cfg.read("Max", s.Max);
    cfg.read("scaleIncrementValue", s.scaleIncrementValue);
    cfg.read("maxScaleValue", s.maxScaleValue);
    // Here and on the next line the key is shorter than the field. The field can be renamed
    // freely, but changing the key string would make existing configs fall back to the default
    // without notice.
    cfg.read("minScale", s.playerMinScale);
    cfg.read("maxSpeed", s.playerMaxSpeed);
    cfg.read("bigStartMass", s.bigStartMass);
    readOpponentLimits(cfg, s.opponents);
    cfg.read("coinValue", s.coinValue);
    cfg.read("foodScaleRange", s.foodScaleRange);
    readZoomOut(cfg, s.zoomOut);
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
