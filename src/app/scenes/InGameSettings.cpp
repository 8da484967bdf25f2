#include "app/scenes/InGameSettings.h"

using app::SceneConfig;

namespace scenes {

InGameSettings InGameSettings::read(const SceneConfig& cfg) {
    const InGameSettings d;
    InGameSettings s;
    s.Min = cfg.getVec2("Min", d.Min);
    s.Max = cfg.getVec2("Max", d.Max);
    s.scaleIncrementValue = cfg.getFloat("scaleIncrementValue", d.scaleIncrementValue);
    s.maxScaleValue = cfg.getFloat("maxScaleValue", d.maxScaleValue);
    s.playerMinScale = cfg.getFloat("minScale", d.playerMinScale);
    s.playerMaxSpeed = cfg.getFloat("maxSpeed", d.playerMaxSpeed);
    s.fidgetInitialSpeed = cfg.getInt("fidgetInitialSpeed", d.fidgetInitialSpeed);
    s.maxFoodToGenerateAtDie = cfg.getInt("maxFoodToGenerateAtDie", d.maxFoodToGenerateAtDie);
    s.splitCombineCount = cfg.getInt("splitCombineCount", d.splitCombineCount);
    s.cameraMargin = cfg.getVec2("cameraMargin", d.cameraMargin);
    s.flightMargin = cfg.getVec2("flightMargin", d.flightMargin);
    s.scatterMargin = cfg.getVec2("scatterMargin", d.scatterMargin);
    s.splitActiveCount = cfg.getInt("splitActiveCount", d.splitActiveCount);
    s.cameraStartSize = cfg.getFloat("cameraStartSize", d.cameraStartSize);
    s.arenaHalfSize = cfg.getFloat("arenaHalfSize", d.arenaHalfSize);
    s.foodCount = cfg.getInt("foodCount", d.foodCount);
    s.coinCount = cfg.getInt("coinCount", d.coinCount);
    s.boosterCount = cfg.getInt("boosterCount", d.boosterCount);
    s.opponentCount = cfg.getInt("opponentCount", d.opponentCount);
    s.ghostCount = cfg.getInt("ghostCount", d.ghostCount);
    s.scatteredPoolSize = cfg.getInt("scatteredPoolSize", d.scatteredPoolSize);
    s.joystickSidecount = cfg.getInt("joystickSidecount", d.joystickSidecount);
    s.leaderboardRows = cfg.getInt("leaderboardRows", d.leaderboardRows);
    s.BGColorList = cfg.getColorList("BGColorList", d.BGColorList);
    return s;
}

}  // namespace scenes
