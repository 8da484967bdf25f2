/*
 * Fills a settings struct from a scene config, one key per field. The struct starts with its own
 * initialisers and a read replaces a value only when the config holds a usable one, so a config
 * may list just what it changes.
 */
#include "app/scenes/MenuSettings.h"

using app::SceneConfig;

namespace scenes {

MenuSettings MenuSettings::read(const SceneConfig& cfg) {
    MenuSettings s;
    cfg.read("onlineLoadDelay", s.onlineLoadDelay);
    cfg.read("computerLoadDelay", s.computerLoadDelay);
    cfg.read("challengeLoadDelay", s.challengeLoadDelay);
    cfg.read("videoOfferAfterMatches", s.videoOfferAfterMatches);
    cfg.read("minNicknameLength", s.minNicknameLength);
    cfg.read("nicknameCharacterLimit", s.nicknameCharacterLimit);
    cfg.read("fidgetPulseDelay", s.fidgetPulseDelay);
    cfg.read("menuPulseDelay", s.menuPulseDelay);
    cfg.read("menuBtns", s.menuBtns);
    cfg.read("leaderboardRows", s.leaderboardRows);
    cfg.read("upgradeAtLevel", s.upgradeAtLevel);
    cfg.read("upgradeAtLevelCount", s.upgradeAtLevelCount);
    cfg.read("upgradeAfterMatches", s.upgradeAfterMatches);
    cfg.read("firstSpinnerPrice", s.firstSpinnerPrice);
    cfg.read("spinnerPriceStep", s.spinnerPriceStep);
    cfg.read("dayLabels", s.dayLabels);
    // The prefix gives the keys "dailyRewardTitles" and "dailyRewardColors". The lists are read
    // apart, so five configured titles without colours still make three looks, as many as the
    // default colours.
    s.dailyRewardLooks.read(cfg, "dailyReward");
    cfg.read("privacyPolicyUrl", s.privacyPolicyUrl);
    return s;
}

}  // namespace scenes
