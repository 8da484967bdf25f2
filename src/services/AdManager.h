// The ad manager: the one component through which the game's pages talk to the advertising and
// services kit. It sits in the first scene, is reached through `AdManager::instance`, and is
// kept across every scene load. It counts sessions, opens the menu scene once, takes a report
// from every page that opens (RunActions) and decides what follows: an interstitial after a
// page-specific delay (paced by a start delay, a minimum gap and the first session with
// adverts, walking round-robin through a rotation of network codes), the menu advert page, the
// share popup, the daily reward. It holds at most one pending callback of each check and runs
// it exactly once (the checks, coin rewards, social actions and popup registry are in
// AdManagerChecks.cpp), and offers toasts, links and a connectivity test. When the preference
// store cannot save what the player earns, it says so in a toast, once for each spell.
//
//   AdManager::instance->RunActions(static_cast<int>(PageType::LCPage), level, 0);
//   AdManager::instance->ShowRatePopWithCallback(level, [this] { showContent(); });
//   if (!AdManager::instance->isWifi_OR_Data_Availble()) AdManager::instance->ShowToast("...");
//
// The kit's own advert operations keep the pacing and rotation bookkeeping and their log
// lines; the adverts the player sees go through AD_Wrapper.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "services/AdTypes.h"

namespace services {

class AdManager : public plat::Component {
public:
    PLAT_COMPONENT(AdManager)

    // --- settings and state (scene values are set by the Boot layout from Boot.json) ------
    plat::Ref<plat::SceneObject> Loading;
    float menuAdDelay = 1.0f;
    std::vector<int> RatingPopInLevels;
    std::vector<int> SharingPopInLevels;
    std::vector<int> Watchvideoupgradelevelcomplete;
    std::string ShareUrl;
    std::string Privacypolicyurl;
    std::string Termofserviceurl;
    /// The maker's developer page in the app store (ShowMoreGames) and social pages.
    std::string DeveloperPageUrl;
    std::string YoutubeUrl;
    std::string TwitterUrl;
    std::string FacebookUrl;
    std::string InstagramUrl;
    int SessionCount = 0;
    int RewardToWatchAnotherVideo = 0;
    std::array<int, 6> AdInPages{1, 0, 0, 4, 0, 6};
    std::array<int, 5> MenuAdInPages{1, 0, 0, 0, 0};
    int AdsStartFromSession = 1;
    int IsMoreGamesOn = 0;
    std::vector<int> RotationAdsList{1, 2, 3};
    std::vector<int> RotationVideoAdsList{1, 2, 3};
    int AdDelay = 90;
    int AdStartdelay = 60;
    /// Seconds between a match-end page and its follow-up video.
    static constexpr float kDefaultLcAdDelay = 1.0f;
    float LcAdDelay = kDefaultLcAdDelay;
    float LfAdDelay = 1.0f;
    float PreLfAdDelay = 0.5f;
    float LsAdDelay = 0.5f;
    float UpgradeAdDelay = 0.5f;
    float AdCallDelay = 0.5f;
    int RateCoins = 0;
    int ShareCoins = 0;
    int VideoRewardCoins = 0;
    RewardType VideoRewardType = RewardType::WelcomeGift;
    float LastAdShownTime = -90.0f;
    /// Menu advert pictures (texture names; "" = a picture that is missing) and their links.
    std::vector<std::string> MenuAdTextures;
    std::vector<std::string> MenuAdLinkTo;
    int CurrentMenuAdIndex = -1;
    std::string MgLink;
    std::string ExitLink;
    bool IsMenuLoaded = false;
    /// Cross-promotion pictures (texture names) and links.
    std::vector<std::string> MgImgList;
    std::vector<std::string> MgLinkToList;
    int DailyRewardStartFromSessionCount = 2;
    int PlayServicesStartFrom = 2;
    int IsMenuAdOnlyOnce = 1;

    static inline AdManager* instance = nullptr;

    RewardVideoCallback RewardSuccessEvent;
    RatePopupCallback RateSuccessEvent;
    UpgradeUnlockCallback UpgradeSuccessEvent;
    bool Sessionpopupopened = false;
    bool IsMenuadloaded = false;
    plat::Ref<plat::SceneObject> Canvasobj;
    std::vector<plat::Ref<plat::SceneObject>> Allpopups;
    std::string CurrentPageName;

    // --- life cycle -------------------------------------------------------------------
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

    // --- core operations --------------------------------------------------------------
    /// A page's report: the per-page decisions (interstitial, menu advert, share, session popup;
    /// the more-games list opens with a match-end page and closes when it is left).
    void RunActions(int page, int LvlNo, int score);
    /// Interstitial gate and rotation step.
    void ShowAd();
    /// Early request of the next interstitial, paced by the gap.
    void RequestAd();
    /// Session gate and the network request hook.
    void RequestAdWithDelay();
    /// Adverts begin from the session AdsStartFromSession: re-reads "SessionCount" (1 when it is
    /// absent) into SessionCount and tells whether this session is that one or a later one.
    bool adsDueThisSession();
    /// Logs the request and reads every slot of the video rotation.
    void RequestRewardVideo();
    /// Stores the reward of the next video (no video is shown by the kit itself).
    void ShowRewardVideo(int coins, RewardType type);
    /// Logs the request; the kit shows no video and neither keeps nor runs the callback (the
    /// pages reach the player's videos through AD_Wrapper::ShowRewarded).
    void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback);
    /// Runs and empties RewardSuccessEvent if set.
    void VideoWatchedSuccessfully(bool isRewarded);
    /// Replaces the rotation lists from text, then SetInitialAdIndex. Throws
    /// std::invalid_argument on an entry that is not a whole number.
    void SetAdsList(const std::vector<std::string>& RotationType, const std::vector<std::string>& RotationRewardType,
                    bool IsGotXmlData);
    /// Both rotation indices back to their first usable slot.
    void SetInitialAdIndex(bool IsGotXmlData);
    /// One rotation advance of the interstitial (video) list.
    void setNextInterstitialAdIndex();
    void setNextVideoAdIndex();
    /// Moves CurrentMenuAdIndex to the next menu advert picture that exists.
    void SetCurrentMenuAdIndex();
    /// Opens the menu scene once.
    void LoadFirstScene();
    /// The first start's way to the menu: the welcome page while its gift has not been
    /// accepted (it goes on to the menu when closed), else the menu at once.
    void OpenWelcomeOrMenu();
    /// Timed routine: waits, then loads the menu scene unless the kit already did.
    plat::Routine OpenMenuScene(float waitTime, bool IsFromXml);
    void SetDefaultValues();
    void SetInitialValues();
    /// True when the device reaches the internet (carrier data or local network).
    bool isWifi_OR_Data_Availble() const;
    /// A short toast through the device bridge.
    void ShowToast(const std::string& msg);
    /// The toast shown when the preference store cannot save what the player has earned.
    static constexpr const char* kProgressNotSavedToast = "Your progress cannot be saved right now";
    void Privacypolicybuttonfunction();
    void Termsofserviceuttonfunction();
    /// Opens the maker's developer page in the app store.
    void ShowMoreGames();
    void ShowSocialBtns();
    void HideSocialBtns();
    /// Opens or closes the more-games list (one cross-promotion tile at a time).
    void ShowLCMoreGames();
    void HideLCMoreGames();
    /// Loads the scene "PushController".
    void GoToPush();
    void SubmitScore(int score);
    void ShowLeaderBoards();
    void ShowAchievements();
    void UnlockAchievements(int LvlNo);

    // --- checks and rewards (AdManagerChecks.cpp) --------------------------------------
    /// Stores the callback, then the rating check; the callback runs exactly once: at once when
    /// no rating popup is due, else when the rating popup closes.
    void ShowRatePopWithCallback(int LvlNo, RatePopupCallback SuccessCallback);
    /// Offers the rating popup (true) or runs the pending rating callback (false).
    bool CheckAndDisplayRatePopUp(int LvlNo);
    /// Runs and empties RateSuccessEvent if set.
    void RatePopupCheckDone();
    /// Offers the share popup (true) or nothing (false).
    bool CheckAndDisplayPopUp(int LvlNo);
    /// Stores the callback, then offers the video upgrade offer or runs the callback at once.
    void CheckUpgradeUnlockPopup(int LvlNo, UpgradeUnlockCallback SuccessCallback);
    /// Runs and empties UpgradeSuccessEvent if set.
    void UpgradeUnlockPopupCheckDone();
    /// Opens the rating popup (runs the pending rating callback when there is none).
    void ShowRatePopUp();
    /// Opens the share popup.
    void ShowSharePopUp();
    /// The session popup rule: the daily reward once per run from the second session on.
    void Opensessionbasedpopups();
    /// Shares through the plug-in, then the delayed coin reward. Plug-in failures propagate.
    void FacebookShare(int rewardCoins);
    /// The plug-in's "shareIt" with the sharing description kind.
    void ShareIT();
    void YoutubeSubscribe(int rewardCoins);
    void TwitterFollow(int rewardCoins);
    void FBLike(int rewardCoins);
    void InstagramFollow(int rewardCoins);
    /// Timed routine: after `waitTime`, IAPCallbacksHandler::AddCoins(coins, TypeofDesc, Coins).
    plat::Routine AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc);
    /// Seconds between a rating, share or social action and its coin reward.
    static constexpr float kCoinRewardDelay = 2.0f;
    /// The delayed coin reward: `coins` (when above 0) credited kCoinRewardDelay seconds from
    /// now, with the coins-claim popup.
    void RewardCoinsLater(int coins, RewardDescType TypeofDesc);
    /// Hides every registered popup that is shown (closing the rating popup properly).
    static void CloseAllactivepopups();
    /// True when any registered popup is shown.
    static bool Checkanyactivepopupmethod();

    // --- for tools ----------------------------------------------------------------------
    /// The component names of the kit's pages and popups shown now, in hierarchy order.
    std::vector<std::string> PagesShownNow() const;
    int adIndexAtRAdsList() const { return AdIndexAtRAdsList; }
    int adIndexAtVideoRAdsList() const { return AdIndexAtVideoRAdsList; }
    float popUpDelayTime() const { return PopUpDelayTime; }
    bool isMenuAdOpenedIn(PageType page) const;

private:
    void onSceneLoaded(const std::string& scene);
    void menuAdGate(int entry, bool& opened, bool setFlag);
    bool openLink(const std::string& link);
    void socialAction(const std::string& link, void (*markUsed)(std::string_view), int rewardCoins);
    static bool contains(const std::vector<int>& list, int value);

    bool IsMenuAdOpenedInMenu = false;
    bool IsMenuAdOpenedInLvlSelection = false;
    bool IsMenuAdOpenedInUpgrade = false;
    bool IsMenuAdOpenedInLC = false;
    bool IsMenuAdOpenedInLF = false;
    float PopUpDelayTime = 1.0f;
    int AdIndexAtRAdsList = -1;
    int AdIndexAtVideoRAdsList = -1;
    int RotationAdCheckCount = 0;
    int RotationVideoAdCheckCount = 0;
    int sceneListener_ = 0;
};

}  // namespace services
