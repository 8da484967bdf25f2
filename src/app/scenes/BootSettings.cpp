/*
 * Fills a BootSettings from the first scene's configuration. It starts from a struct holding the
 * defaults and offers each field to the configuration under a key, so a key that is missing or of
 * the wrong type leaves that field's default standing. The reads do not depend on one another. A
 * new setting needs both a field with a default and a read here, or the file's value has no
 * effect.
 */
#include "app/scenes/BootSettings.h"

using app::SceneConfig;

namespace scenes {

// Works on a local copy and returns it whole, so the caller never sees a half-read struct.
BootSettings BootSettings::read(const SceneConfig& cfg) {
    BootSettings s;
    for (int i = 0; i < plat::kAdKindCount; ++i) {
        // The key is built from the advert kind's name, so renaming a kind also renames its two
        // keys in the file. The same index selects the kind's slot in both the load time and the
        // fill table.
        const std::string kind = plat::adKindName(static_cast<plat::AdKind>(i));
        const auto at = static_cast<std::size_t>(i);
        cfg.read(kind + "LoadSeconds", s.adNetwork.loadSeconds[at]);
        cfg.read(kind + "Fill", s.adNetwork.fill[at]);
    }
    // These two keys differ from the names of the fields they fill, so searching for the field
    // name will not find the key.
    cfg.read("interstitialCloseDelay", s.adNetwork.closeButtonDelay);
    cfg.read("rewardedSeconds", s.adNetwork.rewardSeconds);
    cfg.read("consentRequired", s.consentRequired);
    cfg.read("toastSeconds", s.toastSeconds);
    cfg.read("packageId", s.packageId);

    cfg.read("AdsStartFromSession", s.AdsStartFromSession);
    cfg.read("LcAdDelay", s.LcAdDelay);
    cfg.read("LfAdDelay", s.LfAdDelay);
    cfg.read("PreLfAdDelay", s.PreLfAdDelay);
    cfg.read("LsAdDelay", s.LsAdDelay);
    cfg.read("UpgradeAdDelay", s.UpgradeAdDelay);
    cfg.read("RateCoins", s.RateCoins);
    cfg.read("ShareCoins", s.ShareCoins);
    cfg.read("RewardToWatchAnotherVideo", s.RewardToWatchAnotherVideo);
    cfg.read("RatingPopInLevels", s.RatingPopInLevels);
    cfg.read("SharingPopInLevels", s.SharingPopInLevels);
    cfg.read("Watchvideoupgradelevelcomplete", s.Watchvideoupgradelevelcomplete);

    cfg.read("ShareUrl", s.ShareUrl);
    cfg.read("Privacypolicyurl", s.Privacypolicyurl);
    cfg.read("Termofserviceurl", s.Termofserviceurl);
    cfg.read("DeveloperPageUrl", s.DeveloperPageUrl);
    cfg.read("MgLink", s.MgLink);
    cfg.read("ExitLink", s.ExitLink);
    cfg.read("YoutubeUrl", s.YoutubeUrl);
    cfg.read("TwitterUrl", s.TwitterUrl);
    cfg.read("FacebookUrl", s.FacebookUrl);
    cfg.read("InstagramUrl", s.InstagramUrl);

    // Pictures and links are paired lists read independently: a file that replaces one has to
    // replace the other to match.
    cfg.read("MenuAdTextures", s.MenuAdTextures);
    cfg.read("MenuAdLinkTo", s.MenuAdLinkTo);
    cfg.read("MenuAdInPages", s.MenuAdInPages);
    cfg.read("MgImgList", s.MgImgList);
    cfg.read("MgLinkToList", s.MgLinkToList);
    cfg.read("moreGamesXmlUrl", s.moreGamesXmlUrl);
    cfg.read("moreGamesUrl", s.moreGamesUrl);
    cfg.read("FBRewardCoins", s.FBRewardCoins);
    cfg.read("YoutubeRewardCoins", s.YoutubeRewardCoins);
    cfg.read("TwitterRewardCoins", s.TwitterRewardCoins);
    cfg.read("InstagramRewardCoins", s.InstagramRewardCoins);
    cfg.read("Allnotificaiontexts", s.Allnotificaiontexts);
    cfg.read("EventURL", s.EventURL);

    // Starting values only; they hold until a fetch of the remote configuration says otherwise.
    cfg.read("BannerAd", s.adSwitches.BannerAd);
    cfg.read("InterstitialAd", s.adSwitches.InterstitialAd);
    cfg.read("RewardedAd", s.adSwitches.RewardedAd);
    cfg.read("RewardedInterstitialAd", s.adSwitches.RewardedInterstitialAd);
    cfg.read("AppOpenAd", s.adSwitches.AppOpenAd);
    cfg.read("MRECAd", s.adSwitches.MRECAd);
    cfg.read("remoteConfigTestMode", s.remoteConfigTestMode);

    cfg.read("use_AdsFlowControl", s.use_AdsFlowControl);
    cfg.read("useAppOpenAd", s.useAppOpenAd);
    cfg.read("startupFillingTime", s.startupFillingTime);
    cfg.read("fakeLoadingFillingTime", s.fakeLoadingFillingTime);
    return s;
}

}  // namespace scenes
