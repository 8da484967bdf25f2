#include "app/scenes/BootScene.h"

#include <string>
#include <vector>

#include "app/SceneConfig.h"
#include "app/scenes/BootSettings.h"
#include "app/scenes/KitPopupLayouts.h"
#include "app/art/Palette.h"
#include "platform/core/Build.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UITouchBlocker.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "platform/services/ConsentService.h"
#include "platform/services/DevicePlugin.h"
#include "platform/services/Notifications.h"
#include "platform/services/RemoteConfig.h"
#include "services/AD_Wrapper.h"
#include "services/AdManager.h"
#include "services/AllAdsHandler.h"
#include "services/BackKeyListener.h"
#include "services/BeforeAdPage.h"
#include "services/FakeLoading.h"
#include "services/GDPRAndATT.h"
#include "services/IAPCallbacksHandler.h"
#include "services/Firebasecrashlyticsinit.h"
#include "services/ImageFillControllernew.h"
#include "services/KeptAcrossLoads.h"
#include "services/Notifynow.h"
#include "services/PhpEventHandler.h"
#include "services/RemoteConfigHandler.h"
#include "services/WebViewController.h"
#include "services/XmlLoader.h"

using app::SceneConfig;
using services::AD_Wrapper;
using services::AdManager;
using services::AdSwitches;
using services::AllAdsHandler;
using services::BeforeAdPage;
using services::FakeLoading;
using services::Firebasecrashlyticsinit;
using services::FirstLoadOption;
using services::GDPRAndATT;
using services::IAPCallbacksHandler;
using services::ImageFillControllernew;
using services::KeptAcrossLoads;
using services::Notifynow;
using services::PhpEventHandler;
using services::RemoteConfigHandler;
using services::WebViewController;
using services::XmlLoader;

namespace scenes {
namespace {

namespace pal = art::palette;
// The size of a full-screen page in canvas units. The pages, shades and backdrops share it, so
// each covers the whole canvas from its centre.
constexpr plat::Vec2 kScreen{1280, 720};
// Above every scene canvas (they use order 0).
constexpr int kKitCanvasOrder = 10;

// A root object of the kit, kept across loads, named after its component.
plat::SceneObject* keptRoot(plat::Engine& engine, const std::string& name) {
    plat::SceneObject* o = build::object(engine, name, nullptr);
    o->add<KeptAcrossLoads>();
    return o;
}

// The simulated outside services, first, so the kit's components find them when created.
void buildServices(plat::Engine& engine, const BootSettings& settings, plat::SceneObject* canvas) {
    // The six services share this one object, so they are kept or destroyed together.
    plat::SceneObject* services = keptRoot(engine, "Services");
    auto* network = services->add<plat::AdNetwork>();
    // Settings are assigned after add has returned, here and for the other components, so a
    // component's constructor cannot rely on them.
    network->settings = settings.adNetwork;
    network->canvas = canvas;
    auto* consent = services->add<plat::ConsentService>();
    consent->required = settings.consentRequired;
    consent->canvas = canvas;
    services->add<plat::RemoteConfig>();
    services->add<plat::Analytics>();
    services->add<plat::Notifications>();
    auto* plugin = services->add<plat::DevicePlugin>();
    plugin->canvas = canvas;
    plugin->toastSeconds = settings.toastSeconds;
    plugin->packageId = settings.packageId;
}

// Where an overlay's caption and loading bar sit, landscape and upright. Upright there is room
// above and below the medium rectangle (500 units in the middle) an advert may show.
struct OverlayPlaces {
    float captionY;
    float barY;
    int captionSize;
};
constexpr float kUprightCaptionY = 330, kUprightBarY = -320;
// A loading screen without an advert box: the caption above the middle, the bar below it.
constexpr OverlayPlaces kPlainOverlay{200, -190, 56};
// A loading screen around the medium rectangle: in landscape the only room is the band between
// the box's top (250) and the window's, so the caption and the bar share it.
constexpr OverlayPlaces kAroundAdvertBox{324, 270, 44};

// A full-screen overlay with a caption. Its backdrop takes every touch, so nothing under a
// loading screen can be pressed while it is shown.
plat::SceneObject* overlay(plat::Engine& engine, plat::SceneObject* canvas, const std::string& name,
                           const std::string& caption, const OverlayPlaces& at = kPlainOverlay) {
    plat::SceneObject* o = build::fitWhole(build::panel(engine, name, canvas, {0, 0, 0}, kScreen),
                                           plat::PageShapes::LandscapeAndPortrait);
    build::stretch(build::image(engine, "Backdrop", o, {0, 0, 0}, kScreen, "ui/shade", pal::kPanelDark))
        ->add<plat::UITouchBlocker>();
    const plat::Vec2 box{900, static_cast<float>(at.captionSize) + 24};
    build::portrait(build::text(engine, "Caption", o, {0, at.captionY, 0}, box, caption, at.captionSize, pal::kWhite,
                                true),
                    {0, kUprightCaptionY, 0}, plat::Vec2{700, box.y});
    return o;
}

// A loading bar under `parent`; returns the bar's fill image.
plat::SceneObject* loadingBar(plat::Engine& engine, plat::SceneObject* parent, const OverlayPlaces& at = kPlainOverlay) {
    build::portrait(build::image(engine, "BarBack", parent, {0, at.barY, 0}, {640, 40}, "ui/panel", pal::kNavy),
                    {0, kUprightBarY, 0});
    plat::SceneObject* bar = build::image(engine, "fillImage", parent, {0, at.barY, 0}, {624, 28}, "ui/panel", pal::kGold);
    build::portrait(bar, {0, kUprightBarY, 0});
    bar->get<plat::UIImage>()->fillMethod = plat::FillMethod::Horizontal;
    bar->get<plat::UIImage>()->fillAmount = 0;
    return bar;
}

// The short page before a match-end page.
void buildBeforeAdPage(plat::Engine& engine, plat::SceneObject* canvas) {
    plat::SceneObject* before = build::fitWhole(build::panel(engine, "BeforeAdPage", canvas, {0, 0, 0}, kScreen),
                                                plat::PageShapes::LandscapeAndPortrait);
    build::stretch(build::image(engine, "Shade", before, {0, 0, 0}, kScreen, "ui/shade", plat::Color::hex(0x101828, 0.6f)))
        ->add<plat::UITouchBlocker>();
    plat::SceneObject* popUp = build::image(engine, "PopUp", before, {0, 0, 0}, {640, 320}, "ui/panel", pal::kPanel);
    plat::SceneObject* result = build::text(engine, "ResulType", popUp, {0, 0, 0}, {600, 80}, "Match over", 52,
                                            pal::kText, true);
    plat::SceneObject* target = build::text(engine, "TargetType", popUp, {0, 0, 0}, {600, 80}, "Target reached!",
                                            52, pal::kText, true);
    auto* page = before->add<BeforeAdPage>();
    page->ResulType = result;
    page->TargetType = target;
    page->PopUp = popUp;
}

// The kit's popups, each laid out by its own function, in the order they lie on the canvas. A
// new popup is its layout function and one line here. The more-games list lies lowest: every
// popup covers it.
constexpr util::PageLayout kKitPopups[] = {buildMoreGamesList, buildBeforeAdPage, buildRatePopup,
                                           buildSharePopup,    buildCoinsClaimPopup, buildWelcomePage,
                                           buildMenuAdPage,    buildMoreGamesPanel, buildExitPopup};

// The kit's pages. Popups come first; the last three children are the overlays, which the
// ad manager leaves out of its popup registry.
void buildKitPages(plat::Engine& engine, const BootSettings& settings, plat::SceneObject* canvas) {
    for (util::PageLayout layout : kKitPopups) layout(engine, canvas);

    // Overlays: the menu-loading overlay, the start-up bar, the fake loading overlay.
    overlay(engine, canvas, "Loading", "Loading...");
    plat::SceneObject* startup = overlay(engine, canvas, "ImageFillControllernew", "Spinner Arena");
    auto* bar = startup->add<ImageFillControllernew>();
    bar->fillImage = loadingBar(engine, startup);
    bar->fillingTime = settings.startupFillingTime;

    plat::SceneObject* fake = overlay(engine, canvas, "FakeLoading", "Loading...", kAroundAdvertBox);
    auto* fakeLoading = fake->add<FakeLoading>();
    fakeLoading->fillSlider = loadingBar(engine, fake, kAroundAdvertBox);
    fakeLoading->fillingTime = settings.fakeLoadingFillingTime;
    fakeLoading->RectBannerPosition = plat::AdPosition::Center;
    fakeLoading->Action = [fakeLoading] {
        if (fakeLoading->ShowInterOnDisable && AD_Wrapper::instance) AD_Wrapper::instance->ShowInterstitial();
    };
    fake->setActive(false);
}

void configureAdManager(AdManager& ads, const BootSettings& settings) {
    ads.AdsStartFromSession = settings.AdsStartFromSession;
    ads.LcAdDelay = settings.LcAdDelay;
    ads.LfAdDelay = settings.LfAdDelay;
    ads.PreLfAdDelay = settings.PreLfAdDelay;
    ads.LsAdDelay = settings.LsAdDelay;
    ads.UpgradeAdDelay = settings.UpgradeAdDelay;
    ads.RateCoins = settings.RateCoins;
    ads.ShareCoins = settings.ShareCoins;
    ads.RewardToWatchAnotherVideo = settings.RewardToWatchAnotherVideo;
    ads.RatingPopInLevels = settings.RatingPopInLevels;
    ads.SharingPopInLevels = settings.SharingPopInLevels;
    ads.Watchvideoupgradelevelcomplete = settings.Watchvideoupgradelevelcomplete;
    ads.ShareUrl = settings.ShareUrl;
    ads.Privacypolicyurl = settings.Privacypolicyurl;
    ads.Termofserviceurl = settings.Termofserviceurl;
    ads.DeveloperPageUrl = settings.DeveloperPageUrl;
    ads.MgLink = settings.MgLink;
    ads.ExitLink = settings.ExitLink;
    ads.YoutubeUrl = settings.YoutubeUrl;
    ads.TwitterUrl = settings.TwitterUrl;
    ads.FacebookUrl = settings.FacebookUrl;
    ads.InstagramUrl = settings.InstagramUrl;
    ads.MenuAdTextures = settings.MenuAdTextures;
    ads.MenuAdLinkTo = settings.MenuAdLinkTo;
    // Entries the file leaves out stay off.
    for (std::size_t i = 0; i < ads.MenuAdInPages.size(); ++i)
        ads.MenuAdInPages[i] = i < settings.MenuAdInPages.size() ? settings.MenuAdInPages[i] : 0;
    ads.MgImgList = settings.MgImgList;
    ads.MgLinkToList = settings.MgLinkToList;
}

// The kit's single-instance components, each on its own kept object.
void buildKitComponents(plat::Engine& engine, const BootSettings& settings, plat::SceneObject* canvas) {
    auto* remote = keptRoot(engine, "RemoteConfigHandler")->add<RemoteConfigHandler>();
    static_cast<AdSwitches&>(*remote) = settings.adSwitches;
    remote->isTestMode = settings.remoteConfigTestMode;

    auto* wrapper = keptRoot(engine, "AD_Wrapper")->add<AD_Wrapper>();
    wrapper->useAppOpenAd = settings.useAppOpenAd;
    wrapper->fakeLoading = canvas->findDescendant("FakeLoading");

    auto* consent = keptRoot(engine, "GDPRAndATT")->add<GDPRAndATT>();
    consent->use_AdsFlowControl = settings.use_AdsFlowControl;
    consent->firstLoadOption = FirstLoadOption::GDPR;

    keptRoot(engine, "AllAdsHandler")->add<AllAdsHandler>();
    keptRoot(engine, "BackKeyListener")->add<services::BackKeyListener>();
    auto* web = keptRoot(engine, "WebViewController")->add<WebViewController>();
    web->packageId = settings.packageId;
    keptRoot(engine, "IAPCallbacksHandler")->add<IAPCallbacksHandler>();

    auto* reminders = keptRoot(engine, "Notifynow")->add<Notifynow>();
    reminders->Allnotificaiontexts = settings.Allnotificaiontexts;
    keptRoot(engine, "PhpEventHandler")->add<PhpEventHandler>()->EventURL = settings.EventURL;
    keptRoot(engine, "Firebasecrashlyticsinit")->add<Firebasecrashlyticsinit>();
    auto* moreGames = keptRoot(engine, "XmlLoader")->add<XmlLoader>();
    moreGames->moreGamesXmlUrl = settings.moreGamesXmlUrl;
    moreGames->moreGamesUrl = settings.moreGamesUrl;
}

}  // namespace

void buildBoot(plat::Engine& engine) {
    const BootSettings settings = BootSettings::read(SceneConfig::load("Boot"));
    plat::SceneObject* canvas = build::canvas(engine, "AdManagerCanvas", kKitCanvasOrder);
    canvas->add<KeptAcrossLoads>();
    buildServices(engine, settings, canvas);

    // Created after the services and before the pages. The manager is configured at once, but its
    // Loading link has to wait until buildKitPages has made that overlay.
    plat::SceneObject* adObject = keptRoot(engine, "AdManager");
    auto* ads = adObject->add<AdManager>();
    configureAdManager(*ads, settings);
    ads->Canvasobj = canvas;

    buildKitPages(engine, settings, canvas);
    ads->Loading = canvas->findDescendant("Loading");
    buildKitComponents(engine, settings, canvas);
}

}  // namespace scenes
