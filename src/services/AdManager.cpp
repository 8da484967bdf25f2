/*
 * Directs the game's start-up and decides, page by page, which promotions and adverts are due. At
 * start it opens the welcome page or the menu scene, counts the session and puts both advert
 * rotations on their first usable slot. Pages then report to RunActions, which opens menu advert
 * pictures through menuAdGate and schedules requests and shows. Requests and shows share the
 * session test and LastAdShownTime, and a show that passes also moves the interstitial rotation
 * on. Links and toasts go through WebViewController.
 */
#include "services/AdManager.h"

#include <charconv>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/MoviePlayer.h"
#include "platform/services/Network.h"
#include "platform/services/ScreenSleep.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Prefs.h"
#include "services/AllAdsHandler.h"
#include "services/KitPopups.h"
#include "services/WebViewController.h"
#include "settings/SavedKeys.h"

namespace SavedKeys = settings::SavedKeys;

namespace services {

namespace {

double clockNow() { return plat::Time::time(); }

// A whole number written as text; anything else throws std::invalid_argument.
int parseWholeNumber(const std::string& text) {
    int value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // The number must fill the whole text: "12" gives 12, while "12a", " 12", an empty text or a
    // number too large for int throws. A leading minus is accepted.
    if (ec != std::errc() || ptr != end || text.empty())
        throw std::invalid_argument("\"" + text + "\" is not a whole number");
    return value;
}

// One rotation advance: skips slots whose code is 0, at most one lap.
void advanceRotation(const std::vector<int>& list, int& index, int& count) {
    // The caller sets index and count. With {0, 2, 3}, index -1 and count 0, the first step lands
    // on code 0 and goes on, and the second stops at index 1 with count 2. When all codes are 0,
    // count ends the loop. An empty list stops after one step with index 0, so users of the index
    // must still check it against the list's size.
    const int size = static_cast<int>(list.size());
    do {
        ++count;
        ++index;
        if (index >= size) index = 0;
    } while (!(list.empty() || list[static_cast<size_t>(index)] != 0 || count >= size));
}

}  // namespace

// --- life cycle -----------------------------------------------------------------------------

void AdManager::awake() {
    plat::log::error("------- AdManager Awake");
    instance = this;
    // -1 stands for no picture chosen yet; start() and menuAdGate both test for it.
    CurrentMenuAdIndex = -1;
    IsMoreGamesOn = 0;
    Sessionpopupopened = false;
    // Puts the end of the first waiting time at 0 on the clock, so the gap between adverts does
    // not hold back the first one.
    LastAdShownTime = static_cast<float>(-AdDelay);
    plat::MoviePlayer::playFullScreen("SplashVideo.mp4", plat::Color::black(), plat::MovieControlMode::Hidden,
                                      plat::MovieScalingMode::AspectFit);
    plat::ScreenSleep::keepAwake();
    // The store logs why; the player hears it once for each spell of failing writes.
    engine().prefs().setTroubleListener([](const std::string&) {
        // The listener looks up the live manager when it is called instead of holding this one,
        // and does nothing when there is none.
        if (instance) instance->ShowToast(kProgressNotSavedToast);
    });
}

void AdManager::onEnable() {
    plat::log::error("------- AdManager OnEnable");
    sceneListener_ = engine().onSceneLoaded([this](const std::string& scene) { onSceneLoaded(scene); });
}

void AdManager::onDisable() {
    // The listener holds a bare pointer to this object, so it has to go when the object is
    // disabled. The handle 0 means that none is registered.
    if (sceneListener_) engine().removeSceneLoadedListener(sceneListener_);
    sceneListener_ = 0;
}

void AdManager::onDestroy() {
    // Only the current manager clears the shared pointer and the store's listener; destroying one
    // that has been replaced must not cut off its successor.
    if (instance != this) return;
    instance = nullptr;
    engine().prefs().setTroubleListener(nullptr);
}

void AdManager::start() {
    if (Loading) Loading->setActive(true);
    OpenWelcomeOrMenu();
    // The raised count is saved first and then read back, so SessionCount holds what the store
    // returns. The advert tests compare it with AdsStartFromSession.
    SavedKeys::setSessionCount(SavedKeys::nextCount(SavedKeys::sessionCount(SavedKeys::kSessionCountStartDefault)));
    SessionCount = SavedKeys::sessionCount(SavedKeys::kSessionCountStartDefault);
    object().setName("AdManager");
    SetInitialAdIndex(false);
    // The menu advert pictures come with the scene's settings: choose the first one to show.
    if (CurrentMenuAdIndex == -1) SetCurrentMenuAdIndex();
    DailyRewardStartFromSessionCount = 2;
    PlayServicesStartFrom = 2;
    Allpopups.clear();
    if (Canvasobj) {
        // Adding 3 to i avoids subtracting from an unsigned size, which would wrap round on a
        // canvas with fewer than three children. With five children, 0 and 1 are taken as popups.
        const auto& children = Canvasobj->children();
        // The last three children of the kit's canvas are its overlays, not popups.
        for (size_t i = 0; i + 3 < children.size(); ++i) Allpopups.emplace_back(children[i]);
    }
}

void AdManager::onSceneLoaded(const std::string& scene) {
    plat::log::info("OnSceneLoaded: " + scene + " mode=Single");
    // Scene 1 is the menu scene that OpenMenuScene loads; the loading screen stays as it is for
    // other scenes.
    if (engine().activeSceneIndex() != 1) return;
    if (Loading) Loading->setActive(false);
    plat::log::info(fmt::format("Adinpages00={}:::IsMenuAdOpened={}", AdInPages[0], IsMenuadloaded));
}

// --- scenes ----------------------------------------------------------------------------------

void AdManager::LoadFirstScene() {
    plat::log::info("------- LoadFirstScene");
    if (Loading) Loading->setActive(false);
    // Once the menu scene has been loaded, a further call just hides the loading screen.
    if (IsMenuLoaded) return;
    plat::log::info("------OpenMenuScene");
    if (Loading) Loading->setActive(true);
    plat::log::info(fmt::format("--- OpenMenuScene from xmldataloaded MenuAdInPages[0]={}", MenuAdInPages[0]));
    startRoutine(OpenMenuScene(0, false));
}

void AdManager::OpenWelcomeOrMenu() {
    WelcomePage* welcome = services::find<WelcomePage>();
    // The menu loads directly when there is no welcome page or its gift has been taken. Otherwise
    // the welcome page opens and this method leaves the menu unloaded.
    if (!welcome || SavedKeys::isTrue(SavedKeys::isGotWelcomeGift())) {
        LoadFirstScene();
        return;
    }
    if (Loading) Loading->setActive(false);
    welcome->Open();
}

plat::Routine AdManager::OpenMenuScene(float waitTime, bool /*IsFromXml*/) {
    plat::log::error("--------- Open Menu Scene");
    co_await plat::seconds(waitTime);
    // Tested again after the wait, because another call may have loaded the menu in the meantime;
    // a second load would restart the scene.
    if (IsMenuLoaded) {
        plat::log::error("--------- Open Menu Scene menu loaded break");
        co_return;
    }
    cancelInvoke("OpenMenuScene");
    engine().loadScene(1);
    IsMenuLoaded = true;
}

void AdManager::GoToPush() { engine().loadScene("PushController"); }

// --- page reports ----------------------------------------------------------------------------

void AdManager::RunActions(int page, int LvlNo, int /*score*/) {
    const auto type = static_cast<PageType>(page);
    plat::log::info(fmt::format("----- RunActions pageType={} Currentlevelnumber{}::CurrentPageName{}",
                                pageTypeName(type), LvlNo, CurrentPageName));
    // An entry of AdInPages is on when it holds its own index plus 1, such as A[3] == 4 for the LC
    // report. Entries of MenuAdInPages are on when they hold 1.
    const auto& A = AdInPages;
    const auto& M = MenuAdInPages;
    const bool onlyOnce = IsMenuAdOnlyOnce == 1;
    switch (type) {
        case PageType::Menu:
            if (SessionCount >= PlayServicesStartFrom) plat::log::info("------------ Call PlayServices CheckAutoSignIn");
            plat::log::info(fmt::format("IsMenuAdOnlyOnce={}:::CurrentMenuAdIndex={}:::count={}", IsMenuAdOnlyOnce,
                                        CurrentMenuAdIndex, MenuAdTextures.size()));
            menuAdGate(M[0], IsMenuAdOpenedInMenu, onlyOnce);
            // Asks for an advert ahead of time when the level selection or the upgrade page is set
            // to show one.
            if (A[1] == 2 || A[2] == 3) RequestAd();
            invoke("Opensessionbasedpopups", PopUpDelayTime, [this] { Opensessionbasedpopups(); });
            RequestRewardVideo();
            break;
        case PageType::LvlSelection:
            plat::log::info(fmt::format("LvlSelection currentMenuAdIndex={}", CurrentMenuAdIndex));
            CurrentPageName = "LevelSelection";
            RequestRewardVideo();
            // The show is delayed, and ShowAd makes its session and time tests when it fires, not
            // when the page reports.
            if (A[1] == 2) {
                plat::log::info("--- LS Ad");
                invoke("ShowAd", LsAdDelay, [this] { ShowAd(); });
            }
            menuAdGate(M[1], IsMenuAdOpenedInLvlSelection, onlyOnce);
            break;
        case PageType::Upgrade:
            RequestRewardVideo();
            if (A[2] == 3) {
                plat::log::info("--- upgrade Ad");
                invoke("ShowAd", UpgradeAdDelay, [this] { ShowAd(); });
            }
            menuAdGate(M[2], IsMenuAdOpenedInUpgrade, onlyOnce);
            break;
        case PageType::InGame:
            RequestRewardVideo();
            // One request during the match serves the three reports at its end (LC, PreLF and LF),
            // if at least one of them is set to show an advert.
            if (A[3] == 4 || A[4] == 5 || A[5] == 6) invoke("RequestAd", AdCallDelay, [this] { RequestAd(); });
            break;
        case PageType::LC:
            CurrentPageName = "Complete";
            // The list is hidden on this report and comes back with LCPage, when the match-end
            // page itself is shown.
            HideLCMoreGames();
            CheckAndDisplayPopUp(LvlNo);
            if (A[3] == 4) {
                plat::log::info("--- LC Ad");
                invoke("ShowAd", LcAdDelay, [this] { ShowAd(); });
            }
            break;
        case PageType::LF:
            CurrentPageName = "Fail";
            if (A[5] == 6) {
                plat::log::info("--- LF Ad");
                invoke("ShowAd", LfAdDelay, [this] { ShowAd(); });
            }
            break;
        case PageType::PreLF:
            if (A[4] == 5) {
                plat::log::info("--- PLF Ad");
                invoke("ShowAd", PreLfAdDelay, [this] { ShowAd(); });
            }
            break;
        case PageType::LCPage:
            CurrentPageName = "Complete";
            // The flag is set here whatever IsMenuAdOnlyOnce says, so the picture does not open
            // again on this page while the flag stands.
            menuAdGate(M[3], IsMenuAdOpenedInLC, true);
            ShowLCMoreGames();  // beside the match-end page until it is left
            break;
        case PageType::LFPage:
            CurrentPageName = "Fail";
            menuAdGate(M[4], IsMenuAdOpenedInLF, true);
            break;
        case PageType::PLFToLF:
        case PageType::PLFToGame:
        case PageType::PauseReset:
            break;
    }
}

// `opened` is the reporting page's own flag, passed by reference. With setFlag false it is left
// alone, and the picture can open again at the page's next report. The flag is set after Open(),
// so a missing picture or page does not use up the one showing.
void AdManager::menuAdGate(int entry, bool& opened, bool setFlag) {
    if (entry != 1 || CurrentMenuAdIndex == -1 || opened) return;
    if (CurrentMenuAdIndex < 0 || CurrentMenuAdIndex >= static_cast<int>(MenuAdTextures.size())) return;
    const std::string& picture = MenuAdTextures[static_cast<size_t>(CurrentMenuAdIndex)];
    if (picture.empty()) return;
    MenuAdPage* page = services::find<MenuAdPage>();
    if (!page) return;
    page->SetAdPicture(picture);
    page->Open();
    if (setFlag) opened = true;
}

bool AdManager::isMenuAdOpenedIn(PageType page) const {
    switch (page) {
        case PageType::Menu: return IsMenuAdOpenedInMenu;
        case PageType::LvlSelection: return IsMenuAdOpenedInLvlSelection;
        case PageType::Upgrade: return IsMenuAdOpenedInUpgrade;
        case PageType::LCPage: return IsMenuAdOpenedInLC;
        case PageType::LFPage: return IsMenuAdOpenedInLF;
        default: return false;
    }
}

// --- interstitial pacing ---------------------------------------------------------------------

void AdManager::RequestAd() {
    plat::log::info("-------AdManager RequestAd");
    if (!isWifi_OR_Data_Availble()) return;
    // Drops a request that is still waiting, so repeated page reports do not pile up several of
    // them.
    cancelInvoke("RequestAdWithDelay");
    // The request goes out halfway through the remaining wait, to be ready before a show is
    // allowed. With the last advert at 100, a delay of 60 and the clock at 120, the show is due at
    // 160 and the request fires after 20.
    const double due = static_cast<double>(LastAdShownTime) + AdDelay;
    const double now = clockNow();
    if (now < due)
        invoke("RequestAdWithDelay", static_cast<float>((due - now) * 0.5), [this] { RequestAdWithDelay(); });
    else
        RequestAdWithDelay();
}

bool AdManager::adsDueThisSession() {
    // Also refreshes SessionCount from the store, so callers that log it after this call print the
    // current value.
    SessionCount = SavedKeys::sessionCount(SavedKeys::kSessionCountReadDefault);
    return SessionCount >= AdsStartFromSession;
}

void AdManager::RequestAdWithDelay() {
    plat::log::info(fmt::format("--- Request AdWith Delay SessionCount={}::AdsStartFromSession={}", SessionCount,
                                AdsStartFromSession));
    if (!adsDueThisSession()) return;
    if (AllAdsHandler::instance) AllAdsHandler::instance->RequestNextAdInFail = 0;
    if (RotationAdsList.empty()) return;
    try {
        // An index outside the list makes at() throw, and the handler below logs it instead of
        // letting it reach the caller.
        const int code = RotationAdsList.at(static_cast<size_t>(AdIndexAtRAdsList));
        (void)code;  // the request to that network belongs here; the simulated networks need none
    } catch (const std::exception& e) {
        plat::log::info(std::string("Request Ad With Delay exception=") + e.what());
    }
}

void AdManager::RequestRewardVideo() {
    plat::log::info("Reward ad request");
    try {
        for (size_t i = 0; i < RotationVideoAdsList.size(); ++i) (void)RotationVideoAdsList.at(i);
    } catch (const std::exception& e) {
        plat::log::info(std::string("Request Ad With Delay exception=") + e.what());
    }
}

void AdManager::ShowAd() {
    plat::log::info(fmt::format("------------ Show Ad ----------- AdIndexAtRAdsList={}", AdIndexAtRAdsList));
    const bool adsDue = adsDueThisSession();
    plat::log::info(fmt::format("-- ShowAd SessionCount={}:::AdsStartFromSession={}", SessionCount, AdsStartFromSession));
    if (!adsDue) return;
    const double now = clockNow();
    const double due = static_cast<double>(LastAdShownTime) + AdDelay;
    plat::log::info(fmt::format(" ShowAd time={}ReqTime To AdDisplay={}:::Adindex={}:::count={}", now, due,
                                AdIndexAtRAdsList, RotationAdsList.size()));
    // Needed because an empty rotation still leaves the index at 0, which would read past the end
    // of the list.
    const bool indexValid = AdIndexAtRAdsList >= 0 && AdIndexAtRAdsList < static_cast<int>(RotationAdsList.size());
    // All three must hold: the clock has reached AdStartdelay, the slot exists, and AdDelay has
    // passed since the last show. With the last one at 100 and a delay of 60, a call at 150 is
    // refused and one at 160 passes.
    if (now >= AdStartdelay && indexValid && now >= due) {
        const int code = RotationAdsList[static_cast<size_t>(AdIndexAtRAdsList)];
        if (code == 2) plat::log::info("----- Show Admobe Interstitial Ad");
        if (code == 3) plat::log::info("----- Show FB Interstitial Ad");
        // Starts the next waiting time. A refused call leaves both the time and the rotation as
        // they were.
        LastAdShownTime = static_cast<float>(now);
        // The count goes back to 0 so that the search for the next slot may go a full lap; a count
        // left from before would end it early.
        RotationAdCheckCount = 0;
        setNextInterstitialAdIndex();
    } else {
        plat::log::error("------- Wait for addelay or Ads Not Activated");
    }
}

void AdManager::ShowRewardVideo(int coins, RewardType type) {
    plat::log::info(fmt::format("------------ ShowRewardVideo Ad ----------- AdIndexAtVideoRAdsList={}",
                                AdIndexAtVideoRAdsList));
    VideoRewardCoins = coins;
    VideoRewardType = type;
}

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback /*SuccessCallback*/) {
    plat::log::info(fmt::format("------------ ShowRewardVideoWithCallback Ad ----------- AdIndexAtVideoRAdsList={}",
                                AdIndexAtVideoRAdsList));
}

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
    // The callback is taken out and the member cleared before the call, so it runs at most once
    // and may itself store a new callback without losing it.
    RewardVideoCallback cb = std::move(RewardSuccessEvent);
    RewardSuccessEvent = nullptr;
    if (cb) cb(isRewarded);
}

// --- rotation ----------------------------------------------------------------------------------

void AdManager::setNextInterstitialAdIndex() { advanceRotation(RotationAdsList, AdIndexAtRAdsList, RotationAdCheckCount); }

void AdManager::setNextVideoAdIndex() {
    advanceRotation(RotationVideoAdsList, AdIndexAtVideoRAdsList, RotationVideoAdCheckCount);
}

void AdManager::SetInitialAdIndex(bool /*IsGotXmlData*/) {
    plat::log::info("---- SetInitialAdIndex");
    // Starting at -1 makes the first advance land on slot 0, or on the first later slot whose code
    // is not 0. Both rotations are reset, each with its own count.
    AdIndexAtRAdsList = -1;
    AdIndexAtVideoRAdsList = -1;
    RotationAdCheckCount = 0;
    setNextInterstitialAdIndex();
    RotationVideoAdCheckCount = 0;
    setNextVideoAdIndex();
    // The start-up of the network with code 3 belongs here; the simulated networks need none.
}

void AdManager::SetAdsList(const std::vector<std::string>& RotationType,
                           const std::vector<std::string>& RotationRewardType, bool IsGotXmlData) {
    // An empty argument keeps the list already in use; a filled one replaces it. The texts must be
    // whole numbers, since parseWholeNumber's exception is not caught here.
    if (!RotationType.empty()) {
        RotationAdsList.clear();
        for (const std::string& s : RotationType) RotationAdsList.push_back(parseWholeNumber(s));
    }
    if (!RotationRewardType.empty()) {
        RotationVideoAdsList.clear();
        for (const std::string& s : RotationRewardType) RotationVideoAdsList.push_back(parseWholeNumber(s));
    }
    // The old positions may not fit the new lists, so both rotations start over: {"0", "2"} gives
    // the interstitial index 1.
    SetInitialAdIndex(IsGotXmlData);
}

void AdManager::SetCurrentMenuAdIndex() {
    for (;;) {
        bool anyPresent = false;
        // Checked before stepping, because with no picture at all the loop would never end. The
        // index then keeps its value, -1 after awake().
        for (const std::string& t : MenuAdTextures) anyPresent = anyPresent || !t.empty();
        if (!anyPresent) return;
        // Steps on with wrap-around past empty entries: from -1, with an empty first entry and a
        // filled second, it goes to 0, then stops at 1.
        CurrentMenuAdIndex += 1;
        if (CurrentMenuAdIndex >= static_cast<int>(MenuAdTextures.size())) CurrentMenuAdIndex = 0;
        const bool missing = MenuAdTextures[static_cast<size_t>(CurrentMenuAdIndex)].empty();
        if (missing) plat::log::error("MenuAdTexture null");
        plat::log::warning(fmt::format("CurrentMenuAdIndex={}", CurrentMenuAdIndex));
        if (!missing) return;
    }
}

void AdManager::SetDefaultValues() {
    IsMoreGamesOn = 0;
    CurrentMenuAdIndex = -1;
    Sessionpopupopened = false;
    // As in awake(), this lets the next advert show without waiting out the gap.
    LastAdShownTime = static_cast<float>(-AdDelay);
}

void AdManager::SetInitialValues() {
    DailyRewardStartFromSessionCount = 2;
    PlayServicesStartFrom = 2;
}

// --- small services ------------------------------------------------------------------------------

bool AdManager::isWifi_OR_Data_Availble() const { return plat::Network::isReachable(); }

void AdManager::ShowToast(const std::string& msg) {
    // With no live controller the message goes straight to the plugin through the static call, so
    // a toast does not depend on that object.
    if (WebViewController::instance) WebViewController::instance->ShowToastMsg(msg);
    else WebViewController::CallPlugin("ShowToastMessage", {msg});
}

bool AdManager::openLink(const std::string& link) { return WebViewController::OpenURL(link); }

void AdManager::Privacypolicybuttonfunction() {
    plat::log::info("privacypolicy button click url=" + Privacypolicyurl);
    openLink(Privacypolicyurl);
}

void AdManager::Termsofserviceuttonfunction() {
    plat::log::info("Termsofservice button click url=" + Termofserviceurl);
    openLink(Termofserviceurl);
}

void AdManager::ShowMoreGames() { openLink(DeveloperPageUrl); }

void AdManager::ShowSocialBtns() {
    if (auto* p = services::find<SocialButtons>()) p->Open();
}
void AdManager::HideSocialBtns() {
    if (auto* p = services::find<SocialButtons>()) p->Close();
}
void AdManager::ShowLCMoreGames() {
    if (auto* p = services::find<MoreGamesList>()) p->Open();
}
void AdManager::HideLCMoreGames() {
    if (auto* p = services::find<MoreGamesList>()) p->Close();
}

// The games service is not part of this game; these are kept for the pages that call them.
void AdManager::SubmitScore(int /*score*/) {}
void AdManager::ShowLeaderBoards() {}
void AdManager::ShowAchievements() {}
void AdManager::UnlockAchievements(int /*LvlNo*/) {}

std::vector<std::string> AdManager::PagesShownNow() const {
    std::vector<std::string> names;
    if (!Canvasobj) return names;
    // The canvas itself is visited first, so it is listed too if its name matches one of its
    // components.
    std::vector<plat::SceneObject*> stack{Canvasobj.get()};
    // Depth first in child order; a page's root is named after its component.
    while (!stack.empty()) {
        plat::SceneObject* o = stack.back();
        stack.pop_back();
        // Skipping an inactive object also leaves out everything below it, since its children are
        // not pushed.
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (!c->isDestroyed() && o->name() == c->typeName()) {
                // An object is listed once at most, even if several of its components match.
                names.push_back(o->name());
                break;
            }
        const auto& ch = o->children();
        // Pushed in reverse, so that the first child is on top of the stack and is visited next.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    }
    return names;
}

}  // namespace services
