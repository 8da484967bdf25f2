// The first scene's settings: the simulated services, the kit's advert pacing, rewards and
// links, the remote configuration's switches before a fetch, and the loading bars. One struct,
// its defaults the shipped values, read once from assets/config/Boot.json when the scene is
// built and handed to the components it configures.
#pragma once

#include <string>
#include <vector>

#include "app/SceneConfig.h"
#include "platform/services/AdNetwork.h"
#include "services/RemoteConfigHandler.h"

namespace scenes {

struct BootSettings {
    // --- the simulated outside services ------------------------------------------------------
    /// Load time and fill chance of each kind of advert, the close button's delay and the
    /// rewarded countdown ("<kind>LoadSeconds", "<kind>Fill", "interstitialCloseDelay",
    /// "rewardedSeconds" in the file).
    plat::AdNetworkSettings adNetwork;
    /// Whether the consent service asks before adverts are personalised.
    bool consentRequired = false;
    /// Seconds a toast stays on screen.
    float toastSeconds = 2.0f;
    /// The game's store identity, for links to its own page.
    std::string packageId = "com.spinnerarena.game";

    // --- the ad manager: pacing, rewards and the levels the popups come after ---------------
    int AdsStartFromSession = 1;
    float LcAdDelay = 1.0f;
    float LfAdDelay = 1.0f;
    float PreLfAdDelay = 0.5f;
    float LsAdDelay = 0.5f;
    float UpgradeAdDelay = 0.5f;
    int RateCoins = 100;
    int ShareCoins = 100;
    int RewardToWatchAnotherVideo = 50;
    std::vector<int> RatingPopInLevels{3, 8, 15};
    std::vector<int> SharingPopInLevels{5, 12};
    std::vector<int> Watchvideoupgradelevelcomplete{2, 4, 6, 9, 12};

    // --- the ad manager's links ----------------------------------------------------------------
    std::string ShareUrl = "https://spinner-arena.example/play";
    std::string Privacypolicyurl = "https://spinner-arena.example/privacy";
    std::string Termofserviceurl = "https://spinner-arena.example/terms";
    std::string DeveloperPageUrl = "https://spinner-arena.example/games";
    std::string MgLink = "https://spinner-arena.example/more-games";
    std::string ExitLink = "https://spinner-arena.example/see-you";
    std::string YoutubeUrl = "https://spinner-arena.example/videos";
    std::string TwitterUrl = "https://spinner-arena.example/news";
    std::string FacebookUrl = "https://spinner-arena.example/community";
    std::string InstagramUrl = "https://spinner-arena.example/pictures";

    // --- cross-promotion: the menu advert page, the more-games list and panel ------------------
    /// The menu advert pictures (generated art) and the links they open; which pages open the
    /// menu advert page (entries: menu, level selection, upgrade, level complete, level fail).
    std::vector<std::string> MenuAdTextures{"promo/menuAd1", "promo/menuAd2"};
    std::vector<std::string> MenuAdLinkTo{"https://spinner-arena.example/games/orbit-dash",
                                          "https://spinner-arena.example/games/tile-tumble"};
    std::vector<int> MenuAdInPages{1, 0, 0, 0, 0};
    /// The more-games list's pictures and links.
    std::vector<std::string> MgImgList{"promo/game1", "promo/game2", "promo/game3"};
    std::vector<std::string> MgLinkToList{"https://spinner-arena.example/games/orbit-dash",
                                          "https://spinner-arena.example/games/tile-tumble",
                                          "https://spinner-arena.example/games/pixel-pond"};
    /// The more-games XML document (remote-config.json may replace it under the same key; empty:
    /// no document, so nothing is downloaded) and the page opened while the panel is not ready.
    std::string moreGamesXmlUrl;
    std::string moreGamesUrl = "https://spinner-arena.example/more-games";

    // --- social slot, reminders, event reporting -------------------------------------------------
    int FBRewardCoins = 100;
    int YoutubeRewardCoins = 100;
    int TwitterRewardCoins = 100;
    int InstagramRewardCoins = 100;
    /// One text per reminder (3 h, 1, 2, 3, 5, 7, 15, 22 and 30 days after the last start).
    std::vector<std::string> Allnotificaiontexts{
        "Your spinner misses you! Come back for a quick match.",
        "A new day, new rivals: can you top the leaderboard?",
        "Your daily reward is waiting in the arena.",
        "Grow bigger than ever: one more match?",
        "New challenges are ready for you.",
        "A week without spinning! Your rivals grew while you were away.",
        "Unlock a new spinner design today.",
        "The arena is busy: jump back in and eat them all.",
        "We saved your spot in the arena. Come spin again!"};
    /// The base link of the event reporting endpoint.
    std::string EventURL = "https://spinner-arena.example/event?ref=";

    // --- the remote configuration ------------------------------------------------------------
    /// Which adverts may show until a fetch says otherwise (each under its own name in the file).
    services::AdSwitches adSwitches;
    /// When true the fetched values are ignored.
    bool remoteConfigTestMode = false;

    // --- the kit's flow ------------------------------------------------------------------------
    /// Off: the advertiser also starts three seconds after start, without waiting for consent.
    bool use_AdsFlowControl = true;
    /// Whether an app-open advert is preloaded once the advertiser has started.
    bool useAppOpenAd = true;
    /// Seconds the start-up bar and the fake loading bar take to fill.
    float startupFillingTime = 2.0f;
    float fakeLoadingFillingTime = 5.0f;

    /// The settings in `cfg`, each missing or mistyped value at its default.
    static BootSettings read(const app::SceneConfig& cfg);
    bool operator==(const BootSettings&) const = default;
};

}  // namespace scenes
