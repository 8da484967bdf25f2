/*
 * Builds the whole menu scene once: buildMenu reads the settings, makes one canvas, lays out the
 * backdrop and then the pages on it, and ends with the object that holds the menu's sound clips.
 * The page builders here add a handler component to their page's root, store the objects it works
 * on in its fields, and wire the buttons' presses back to its methods. After that control runs
 * through those callbacks, not through this code. Pages don't hold each other directly: the menu
 * opens the upgrade, settings and unlock pages through hooks that look up the page when they are
 * called.
 */
#include "app/scenes/MenuScene.h"

#include <string>
#include <vector>

#include "app/SceneConfig.h"
#include "app/art/GameArt.h"
#include "app/art/Palette.h"
#include "app/scenes/MenuSettings.h"
#include "app/scenes/MenuWidgets.h"
#include "app/scenes/RewardPopups.h"
#include "app/scenes/SocialSlot.h"
#include "app/scenes/SpinnerPages.h"
#include "app/sound/GameClips.h"
#include "platform/core/Build.h"
#include "platform/render/Contrast.h"
#include "platform/services/AdNetwork.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIInputField.h"
#include "platform/ui/UIText.h"
#include "progression/UnlockPage.h"
#include "progression/menuPageHandler.h"
#include "progression/settingsPage.h"
#include "progression/startPage.h"
#include "progression/upgradePage.h"
#include "progression/watchVideoPop2.h"
#include "services/KitPopups.h"
#include "services/RateBtnHandler.h"
#include "services/SocialButtonHandlers.h"
#include "services/XmlLoader.h"
#include "sound/AudioClipManager.h"
#include "util/loopRotate.h"

using app::SceneConfig;
using progression::menuPageHandler;
using progression::settingsPage;
using progression::startPage;
using progression::UnlockPage;
using progression::upgradePage;
using progression::watchVideoPop2;
using sound::AudioClipManager;
using util::loopRotate;

namespace scenes {
namespace {

namespace pal = art::palette;
const plat::Color kInk = pal::kText;
// Upright, the height of the bottom row's centres: as far above the banner's strip at the bottom
// edge as they stand above the edge in landscape, their captions clear of it.
constexpr float kAboveBanner = plat::CanvasFit::kPortraitReferenceBox.min.y + plat::AdSize::banner().height + 65;

// A big play button: a pill with an icon at the left and a two-line caption.
plat::SceneObject* playButton(plat::Engine& e, const std::string& name, plat::SceneObject* parent, plat::Vec3 at,
                              const std::string& caption, const std::string& hint, const std::string& icon,
                              plat::Color tint, std::function<void()> onClick) {
    // The button gets an empty caption because its two lines are separate children: the caption 12
    // above the centre and the hint 24 below it. Both sit 40 to the right of the middle to leave
    // the left end to the badge. At 280 wide they span -100 to 180, inside the pill's half width
    // of 190, and start just right of the badge's edge at -105.
    const plat::Vec2 size{380, 92};
    plat::SceneObject* b = build::button(e, name, parent, at, size, "", std::move(onClick), tint);
    plat::SceneObject* badge = build::image(e, name + "Badge", b, {-140, 0}, {70, 70}, "ui/circle",
                                            art::darken(tint, 0.25f));
    // The icon is a child of the badge, so {0, 0} centres it there and it follows if the badge is
    // moved.
    build::image(e, name + "Icon", badge, {0, 0}, {40, 40}, icon);
    rimmedLabel(e, name + "Txt", b, {40, 12}, {280, 40}, caption, 34);
    // The hint's colour starts from a light shade of the button's own tint and goes through
    // readableOn with the text contrast, so a new tint needs no hand-picked hint colour.
    label(e, name + "Hint", b, {40, -24}, {280, 24}, hint, 18, plat::readableOn(tint, art::lighten(tint, 0.8f), plat::kTextContrast),
          false);
    return b;
}

// buildMenu calls this before any page, and the objects go straight onto the canvas with no
// handler holding them. Nothing here takes presses.
void buildBackdrop(plat::Engine& e, plat::SceneObject* canvas) {
    build::stretch(build::image(e, "Background", canvas, {0, 0}, kScreen, "", pal::kSky));
    build::image(e, "BackgroundGlow", canvas, {0, 60}, {1400, 1000}, "ui/glow", plat::Color::hex(0xFFFFFF, 0.45f));
    // Faint spinners turning in the corners.
    const plat::Vec3 spots[] = {{-560, -250}, {580, 260}, {520, -300}, {-600, 200}};
    // The index picks both the picture and the turn: i = 0 to 3 gives designs 3, 7, 11 and 15,
    // with speeds 40, -40, 40 and -40, so neighbours in the list turn opposite ways. The bound 4
    // must match the length of spots.
    for (int i = 0; i < 4; ++i) {
        plat::SceneObject* s = build::image(e, "BackgroundSpinner" + std::to_string(i), canvas, spots[i],
                                            {260, 260}, "spinner/" + std::to_string(3 + i * 4),
                                            plat::Color::hex(0xFFFFFF, 0.22f));
        s->add<loopRotate>()->speed = (i % 2 ? -1.0f : 1.0f) * 40.0f;
        // The anchor corner comes from the signs of the position: {-560, -250} gives {0, 0}, {580,
        // 260} gives {1, 1}, {520, -300} gives {1, 0} and {-600, 200} gives {0, 1}. A spot moved
        // across an axis therefore changes its corner without another edit.
        build::anchor(s, {spots[i].x < 0 ? 0.0f : 1.0f, spots[i].y < 0 ? 0.0f : 1.0f});
    }
}

// The callbacks in this and the other menu builders capture the handler by reference. That holds
// because it is a component of the menu root, which is also the ancestor of the buttons; a button
// placed outside that root could outlive what it calls.
void buildTopBar(plat::Engine& e, plat::SceneObject* root, menuPageHandler& m) {
    plat::SceneObject* coinBar = build::image(e, "coinBar", root, {-505, 315}, {230, 64}, "ui/button",
                                              plat::Color::hex(0xFFFFFF, 0.92f));
    build::anchor(coinBar, plat::Anchor::TopLeft);
    build::image(e, "coinIcon", coinBar, {-82, 0}, {54, 54}, "icon/coin");
    // The "0" here and "Level 1" below are only starting texts. The labels are stored in the
    // handler so that it can write the player's real values into them.
    m.myCoinsTxt = label(e, "myCoinsTxt", coinBar, {22, 0}, {150, 50}, "0", 32, kInk);
    plat::SceneObject* levelBar = build::image(e, "levelBar", root, {-530, 245}, {180, 56}, "ui/button", pal::kPurple);
    build::anchor(levelBar, plat::Anchor::TopLeft);
    build::image(e, "levelIcon", levelBar, {-62, 0}, {40, 40}, "icon/star", pal::kYellow);
    m.PlayerLevelTxt = rimmedLabel(e, "PlayerLevelTxt", levelBar, {18, 0}, {130, 50}, "Level 1", 28);

    // Top right: more games and settings drop in from above.
    m.MGBtn = roundButton(e, "MGBtn", root, {450, 300}, 78, "icon/more", "More games", pal::kViolet,
                          [&m] { m.showMoreGames(); });
    build::anchor(m.MGBtn.get(), plat::Anchor::TopRight);
    m.settings = roundButton(e, "settings", root, {580, 300}, 78, "icon/settings", "Settings", pal::kSteel,
                             [&m] { m.settingsClick(); });
    build::anchor(m.settings.get(), plat::Anchor::TopRight);
}

void buildTitle(plat::Engine& e, plat::SceneObject* root, menuPageHandler& m) {
    // build::anchor hands back the object it was given, which lets the panel be created, anchored
    // and kept in one expression. The position is the landscape one; build::portrait then adds the
    // upright one.
    plat::SceneObject* title = build::anchor(build::panel(e, "title", root, {20, 262}, {640, 170}), plat::Anchor::Top);
    build::portrait(title, {20, 430});
    build::image(e, "logo", title, {-270, 0}, {140, 140}, "logo");
    rimmedLabel(e, "titleTxt", title, {60, 18}, {640, 80}, "Spinner Arena", 60);
    label(e, "titleTagline", title, {60, -42}, {640, 30}, "Eat. Grow. Conquer.", 24, pal::kNavy);
    m.title = title;
}

void buildShowcase(plat::Engine& e, plat::SceneObject* root, menuPageHandler& m) {
    plat::SceneObject* stand = build::anchor(build::panel(e, "fidgetStand", root, {-390, -10}, {300, 360}), plat::Anchor::Left);
    build::portrait(stand, {-185, 160});  // upright: at the left under the title, the record beside it
    // Glow, ring and spinner share the centre {0, 30} and shrink from 320 to 250 to 220, so each
    // outer one shows as a rim around the next. Move all three together.
    build::image(e, "fidgetGlow", stand, {0, 30}, {320, 320}, "ui/glow", plat::Color::hex(0xFFF6B0, 0.9f));
    build::image(e, "fidgetRing", stand, {0, 30}, {250, 250}, "ui/ring", plat::Color::hex(0xFFFFFF, 0.8f));
    plat::SceneObject* spinner = build::image(e, "fidgetImg", stand, {0, 30}, {220, 220}, "spinner/1");
    spinner->add<loopRotate>()->speed = 120;
    // The handler keeps the image itself, so the chosen design can replace the starting
    // "spinner/1" while the rotation component stays on the same object.
    m.fidgetImg = spinner;
    m.changeFidget = build::button(e, "changeFidget", stand, {0, -150}, {250, 70}, "", [&m] { m.changeFidgetClick(); },
                                   pal::kButtonOrange);
    build::image(e, "changeFidgetIcon", m.changeFidget.get(), {-90, 0}, {42, 42}, "icon/gift");
    rimmedLabel(e, "changeFidgetTxt", m.changeFidget.get(), {24, 0}, {190, 40}, "Spinners", 30);
}

void buildPlayColumn(plat::Engine& e, plat::SceneObject* root, menuPageHandler& m, const MenuSettings& settings) {
    plat::SceneObject* field = build::image(e, "nameEntryObj", root, {0, 120}, {380, 70}, "ui/button", pal::kWhite);
    auto* input = field->add<plat::UIInputField>();
    input->placeholder = "Enter your nickname";
    // The upper limit on the nickname is enforced by the field as the player types. The lower
    // limit is a separate setting, which buildMenuPage gives to the handler as minNameLength.
    input->characterLimit = settings.nicknameCharacterLimit;
    input->fontSize = 30;
    m.nameEntryObj = field;

    // The column of modes in the middle; upright, the same column lower, under the showcase.
    m.playOnlineBtn = playButton(e, "playOnlineBtn", root, {0, 25}, "ONLINE", "Battle players worldwide", "icon/play",
                                 pal::kButtonGreen, [&m] { m.playOnline(); });
    m.playAIBtn = playButton(e, "playAIBtn", root, {0, -80}, "VS COMPUTER", "Play offline against bots",
                             "icon/kills", pal::kButtonBlue, [&m] { m.playAgainstAI(); });
    m.playChallengeBtn = playButton(e, "playChallengeBtn", root, {0, -185}, "CHALLENGE", "Beat a target, level up",
                                    "icon/trophy", pal::kButtonOrange, [&m] { m.playChallengeMode(); });
    // Upright, the column also packs tighter. The buttons are 92 high: in landscape they are 105
    // apart, which leaves gaps of 13, while here they are 100 apart, which leaves 8. The 70-high
    // field at -90 ends at -125, and the first button at -180 starts at -134, a gap of 9. A taller
    // button needs new steps in both layouts.
    build::portrait(field, {0, -90});
    build::portrait(m.playOnlineBtn.get(), {0, -180});
    build::portrait(m.playAIBtn.get(), {0, -280});
    build::portrait(m.playChallengeBtn.get(), {0, -380});
}

// The free spin button, at the right under the record panel: clear of the bottom row of round
// buttons and of the banner's strip in the middle.
void buildFreeSpinButton(plat::Engine& e, plat::SceneObject* root, menuPageHandler& m) {
    // The vertical places depend on the record panel from buildDetails. In landscape that panel
    // ends at 40 - 100 = -60 and this button starts at -140 + 35 = -105. Upright, the panel ends
    // at 140 and the button starts at 105. Resizing the panel means checking both.
    m.playFreeMode = build::button(e, "playFreeMode", root, {420, -140}, {270, 70}, "", [&m] { m.Freemode(); },
                                   pal::kMagenta);
    build::anchor(m.playFreeMode.get(), plat::Anchor::Right);
    build::portrait(m.playFreeMode.get(), {180, 70});  // upright: under the record
    build::image(e, "playFreeModeIcon", m.playFreeMode.get(), {-95, 0}, {40, 40}, "icon/clock");
    rimmedLabel(e, "playFreeModeTxt", m.playFreeMode.get(), {22, 0}, {190, 40}, "FREE SPIN", 30);
}

void buildDetails(plat::Engine& e, plat::SceneObject* root, menuPageHandler& m) {
    plat::SceneObject* details = build::image(e, "details", root, {420, 40}, {330, 200}, "ui/panel",
                                              plat::Color::hex(0xFFFFFF, 0.92f));
    build::anchor(details, plat::Anchor::Right);
    build::portrait(details, {180, 240});  // upright: beside the showcase
    label(e, "detailsTitle", details, {0, 68}, {300, 36}, "Your record", 28, pal::kIndigo);
    build::image(e, "detailsIcon", details, {-130, 68}, {34, 34}, "icon/size", pal::kIndigo);
    // The whole sentence is the label's text, not just the number, so the handler has to write the
    // full line when it fills in a size. The same goes for bestScore.
    m.finalScore = label(e, "finalScore", details, {0, 10}, {300, 56}, "Your final size was: 0", 22, kInk, false);
    m.bestScore = label(e, "bestScore", details, {0, -50}, {300, 56}, "Your best size ever was: 0", 22, kInk, false);
    m.details = details;
}

// Round buttons in the bottom corners; upright, where the banner advert spans nearly the whole
// width, they stand above its strip.
void buildBottomBar(plat::Engine& e, plat::SceneObject* root, menuPageHandler& m) {
    m.rate = roundButton(e, "rate", root, {-580, -295}, 72, "icon/rate", "Rate", pal::kYellow, [&m] { m.rateClick(); });
    build::portrait(build::anchor(m.rate.get(), plat::Anchor::BottomLeft), {-300, kAboveBanner});
    // This component is added besides the press callback given to roundButton, so the rate button
    // has two pieces of behaviour attached: the handler's rateClick and whatever the component
    // does.
    m.rate->add<services::RateBtnHandler>();
    m.share = roundButton(e, "share", root, {-480, -295}, 72, "icon/share", "Share", pal::kCyan,
                          [&m] { m.shareClick(); });
    build::portrait(build::anchor(m.share.get(), plat::Anchor::BottomLeft), {-200, kAboveBanner});
    m.LBBtn = roundButton(e, "LBBtn", root, {470, -295}, 72, "icon/leaderboard", "Leaders", pal::kIndigo,
                          [&m] { m.leaderBoardClick(); });
    build::portrait(build::anchor(m.LBBtn.get(), plat::Anchor::BottomRight), {190, kAboveBanner});
    m.LBBtn->add<services::ShowLBHandler>();  // the games service's leaderboards, which only log
    // Unlike the other three bottom buttons, this one is not stored in a handler field, so its
    // name is the only way to find it later, for instance from the menuBtns setting.
    build::portrait(build::anchor(roundButton(e, "OpenUnLockPage", root, {575, -295}, 72, "icon/lock", "Unlock",
                                              pal::kRed, [&m] { m.OpenUnLockPage(); }),
                                  plat::Anchor::BottomRight),
                    {295, kAboveBanner});
}

// The button of the more-games panel: the panel once every picture of the kit's document is
// in, the more-games web page until then.
void buildMoreGamesButton(plat::Engine& e, plat::SceneObject* root) {
    plat::SceneObject* more = roundButton(e, "MoreGameButton", root, {-580, 150}, 72, "icon/more", "Our games",
                                          pal::kButtonOrange, [] {
                                              // The loader is looked up again on each press and
                                              // not captured, so the button holds no pointer that
                                              // could go stale. With no loader registered, a press
                                              // does nothing.
                                              if (auto* xml = services::find<services::XmlLoader>())
                                                  xml->OnMoreButtonClick();
                                          });
    // At the left beside the showcase, held to the same edge as it is.
    build::anchor(more, plat::Anchor::Left);
    build::portrait(more, {-290, -280});  // upright: left of the computer match button
    // The loader receives the button only if it is already registered when the menu is built. One
    // registered later would still answer presses, but would not know this button.
    if (auto* xml = services::find<services::XmlLoader>()) xml->MoreGameButton = more;
}

void buildLeaderBoard(plat::Engine& e, plat::SceneObject* root, menuPageHandler& m, const MenuSettings& settings) {
    plat::SceneObject* lb = build::image(e, "leaderBoardObj", root, {0, 0}, kScreen, "ui/shade",
                                         plat::Color::hex(0x000000, 0.55f));
    build::stretch(lb);
    plat::SceneObject* panel = build::image(e, "leaderBoardPanel", lb, {0, 0}, {560, 520}, "ui/panel", pal::kWhite);
    build::image(e, "leaderBoardIcon", panel, {-150, 215}, {48, 48}, "icon/leaderboard", pal::kIndigo);
    label(e, "leaderBoardTitle", panel, {20, 215}, {320, 56}, "Leaderboard", 40, kInk);
    plat::SceneObject* content = build::panel(e, "leaderBoardContent", panel, {0, 40}, {500, 300});
    // Row i is centred at 120 - 56 * i: five rows stand at 120, 64, 8, -48 and -104, and the last
    // ends at -128, inside the content's lower edge of -150. A sixth would be centred at -160,
    // outside the content and touching the player's own row, so raising leaderboardRows needs a
    // taller panel. Zero gives an empty list.
    for (int i = 0; i < settings.leaderboardRows; ++i)
        label(e, "leaderBoardRow" + std::to_string(i + 1), content, {0, 120 - 56.0f * i}, {480, 48}, "", 26, kInk)
            ->get<plat::UIText>()->ellipsis = true;  // a long name is cut to the panel
    // The handler gets the container and not the rows, so the number and order of its children are
    // what tie the rows to leaderboard places.
    m.leaderBoardContent = content;
    m.myLeaderBoardObj = label(e, "myLeaderBoardObj", panel, {0, -150}, {480, 48}, "", 26, pal::kIndigo);
    // The loading group covers the same part of the panel as the rows, so the two are meant to be
    // shown in turn. Grouping ring and text under one object lets the handler switch both at once.
    plat::SceneObject* loading = build::panel(e, "leaderBoardLoading", panel, {0, 20}, {400, 200});
    plat::SceneObject* ring = build::image(e, "leaderBoardLoadingRing", loading, {0, 30}, {110, 110}, "ui/ring",
                                           pal::kSky);
    ring->add<loopRotate>()->speed = 240;
    label(e, "leaderBoardLoadingTxt", loading, {0, -60}, {400, 40}, "Loading...", 30, pal::kSteel);
    m.leaderBoardLoading = loading;
    roundButton(e, "hideLeaderBoard", panel, {250, 230}, 64, "icon/close", "", pal::kButtonRed,
                [&m] { m.hideLeaderBoard(); });
    m.leaderBoardObj = lb;
}

void buildMatchLoading(plat::Engine& e, plat::SceneObject* root, menuPageHandler& m) {
    // A notice over the menu while a match load waits; an image, so it takes no presses.
    plat::SceneObject* notice = build::image(e, "matchLoading", root, {0, -335}, {460, 44}, "ui/button",
                                             plat::Color::hex(0x1E2A4A, 0.85f));
    build::anchor(notice, plat::Anchor::Bottom);
    // The upright width of 300 spans -150 to 150, which fits between the share button centred at
    // -200 and the leaderboard button centred at 190. The landscape width of 460 would run over
    // both.
    build::portrait(notice, {0, -500}, plat::Vec2{300, 44});  // upright: between the bottom corners' buttons
    label(e, "matchLoadingTxt", notice, {0, 0}, {440, 36}, "Finding players...", 24, pal::kWhite);
    // Only the notice itself is switched off; its label stays active under it, so one
    // setActive(true) on the stored object shows both.
    notice->setActive(false);
    m.matchLoading = notice;
}

void buildMenuPage(plat::Engine& e, plat::SceneObject* canvas, const MenuSettings& settings) {
    plat::SceneObject* root = build::fitWhole(build::panel(e, "menuPageHandler", canvas, {0, 0}, kScreen),
                                              plat::PageShapes::LandscapeAndPortrait);
    auto* m = root->add<menuPageHandler>();
    // The handler gets copies of the settings before any button exists. Nothing here keeps a
    // reference to the settings, which live only while buildMenu runs.
    m->onlineLoadDelay = settings.onlineLoadDelay;
    m->computerLoadDelay = settings.computerLoadDelay;
    m->challengeLoadDelay = settings.challengeLoadDelay;
    m->videoOfferAfterMatches = settings.videoOfferAfterMatches;
    m->minNameLength = settings.minNicknameLength;
    m->fidgetPulseDelay = settings.fidgetPulseDelay;
    m->menuPulseDelay = settings.menuPulseDelay;
    m->spinnerDesignCount = art::spinnerDesignCount();
    // The three hooks read the page's static pointer when called, not now: buildMenu builds those
    // pages after this one, so a pointer captured here would be too early. While a page doesn't
    // exist, its hook does nothing.
    m->openUpgradePage = [] {
        if (upgradePage::instance) upgradePage::instance->open();
    };
    m->openSettingsPage = [] {
        if (settingsPage::mee) settingsPage::mee->open();
    };
    m->openUnlockPage = [] {
        if (UnlockPage::instance) UnlockPage::instance->Open();
    };

    buildTopBar(e, root, *m);
    buildTitle(e, root, *m);
    buildShowcase(e, root, *m);
    buildPlayColumn(e, root, *m, settings);
    buildFreeSpinButton(e, root, *m);
    buildDetails(e, root, *m);
    buildBottomBar(e, root, *m);
    build::portrait(buildSocialSlot(e, root, {-370, -280}), {290, -280});  // upright: right of the computer match
    buildMoreGamesButton(e, root);
    buildMatchLoading(e, root, *m);
    buildLeaderBoard(e, root, *m, settings);
    // This must stay after all the builders above, because it finds the pulsing buttons by name
    // among the finished descendants. A name with no match is skipped silently, so renaming a
    // button also means changing menuBtns in the settings, or it stops pulsing without any error.
    for (const std::string& name : settings.menuBtns)
        if (plat::SceneObject* b = root->findDescendant(name)) m->menuBtns.emplace_back(b);
}

// One card of the introduction: a picture at the left and a line of text.
plat::SceneObject* introCard(plat::Engine& e, const std::string& name, plat::SceneObject* parent, plat::Vec3 at,
                             const std::string& picture, plat::Color tint, const std::string& line) {
    // The picture covers -300 to -210 and the text -200 to 300 of a card reaching from -320 to
    // 320, so a longer line has to wrap or shrink, as there is no width to spare.
    plat::SceneObject* card = build::image(e, name, parent, at, {640, 110}, "ui/button", plat::Color::hex(0xFFFFFF, 0.95f));
    build::image(e, name + "Picture", card, {-255, 0}, {90, 90}, picture, tint);
    label(e, name + "Txt", card, {50, 0}, {500, 90}, line, 30, kInk);
    return card;
}

void buildStartPage(plat::Engine& e, plat::SceneObject* canvas, const MenuSettings& settings) {
    plat::SceneObject* root = build::stretch(build::image(e, "startPage", canvas, {0, 0}, kScreen, "", pal::kIndigo));
    build::image(e, "startPageGlow", root, {0, 80}, {1300, 900}, "ui/glow", plat::Color::hex(0xFFFFFF, 0.25f));
    auto* page = root->add<startPage>();
    page->upgradeAtLevel = settings.upgradeAtLevel;
    page->upgradeAtLevelCount = settings.upgradeAtLevelCount;
    page->upgradeAfterMatches = settings.upgradeAfterMatches;
    rimmedLabel(e, "startPageTitle", root, {0, 290}, {900, 80}, "How to play", 60);
    // The cards are 110 high and 120 apart (185, 65, -55), which leaves 10 between them. The
    // handler holds each card separately, so it can treat them one by one.
    page->eatObj = introCard(e, "eatObj", root, {0, 185}, "food/3", pal::kWhite, "Eat the dots to grow bigger");
    page->bigObj = introCard(e, "bigObj", root, {0, 65}, "spinner/5", pal::kWhite, "Big spinners eat small ones");
    page->smallObj = introCard(e, "smallObj", root, {0, -55}, "spinner/9", pal::kWhite, "Run from the big ones!");
    startPage* p = page;
    // The callback holds a plain pointer to the page component. It stays valid as long as the
    // button does, since the button is a child of the object that owns the component.
    page->conquerBtn = build::button(e, "conquerBtn", root, {0, -190}, {360, 96}, "CONQUER!", [p] { p->conquerClick(); },
                                     pal::kButtonGreen);
}

void buildBigSizeOffer(plat::Engine& e, plat::SceneObject* canvas) {
    plat::SceneObject* root = build::stretch(build::image(e, "watchVideoPop2", canvas, {0, 0}, kScreen, "ui/shade",
                                                          plat::Color::hex(0x000000, 0.6f)));
    auto* pop = root->add<watchVideoPop2>();
    plat::SceneObject* panel = build::image(e, "popUp", root, {0, 0}, {600, 440}, "ui/panel", pal::kWhite);
    // The handler keeps the panel apart from the shade around it, so the box can be moved or
    // scaled while the dark cover stays still.
    pop->popUp = panel;
    label(e, "popUpTitle", panel, {0, 170}, {520, 60}, "Start BIG!", 48, pal::kButtonOrange);
    plat::SceneObject* spinner = build::image(e, "popUpSpinner", panel, {0, 55}, {150, 150}, "spinner/1");
    spinner->add<loopRotate>()->speed = 160;
    label(e, "popUpTxt", panel, {0, -55}, {520, 60}, "Watch a video and start the match as a giant spinner", 24, kInk,
          false);
    watchVideoPop2* p = pop;
    pop->yesBtn = build::button(e, "yesBtn", panel, {-120, -155}, {220, 80}, "", [p] { p->yesClick(); },
                                pal::kButtonGreen);
    build::image(e, "yesBtnIcon", pop->yesBtn.get(), {-70, 0}, {40, 40}, "icon/video");
    rimmedLabel(e, "yesBtnTxt", pop->yesBtn.get(), {20, 0}, {150, 40}, "Watch", 32);
    pop->noBtn = build::button(e, "noBtn", panel, {120, -155}, {220, 80}, "No thanks", [p] { p->noClick(); },
                               pal::kButtonGrey);
    // The cross calls close directly, while "No thanks" goes through noClick, so a change to what
    // refusing does has to consider both ways out.
    roundButton(e, "close", panel, {275, 195}, 60, "icon/close", "", pal::kButtonRed, [p] { p->close(); });
}

// A joystick hand choice: a tile with the hand and its caption, and the tick shown when chosen.
plat::SceneObject* handChoice(plat::Engine& e, const std::string& name, plat::SceneObject* panel, float x,
                              const std::string& icon, const std::string& caption, const std::string& tickName,
                              plat::Ref<plat::SceneObject>& tick, std::function<void()> onClick) {
    plat::SceneObject* tile = build::button(e, name, panel, {x, -20}, {150, 130}, "", std::move(onClick),
                                            pal::kButtonBlue, "ui/panel");
    build::image(e, name + "Icon", tile, {0, 14}, {70, 70}, icon);
    rimmedLabel(e, name + "Txt", tile, {0, -44}, {140, 30}, caption, 22);
    // The tick's centre at {60, 52} with a size of 46 reaches 83 and 75, past the tile's half
    // sizes of 75 and 65, so it deliberately overhangs the top right corner.
    plat::SceneObject* mark = build::image(e, tickName, tile, {60, 52}, {46, 46}, "ui/circle", pal::kButtonGreen);
    build::image(e, tickName + "Icon", mark, {0, 0}, {30, 30}, "icon/check");
    // The tick goes back through the reference parameter into the page's own field, as the return
    // value is the tile. All three ticks are created active, and the page has to show just the one
    // for the chosen hand.
    tick = mark;
    return tile;
}

void buildSettingsPage(plat::Engine& e, plat::SceneObject* canvas, const MenuSettings& settings) {
    plat::SceneObject* root = screenCover(e, "settingsPage", canvas, plat::Color::hex(0x101828, 0.6f));
    auto* page = root->add<settingsPage>();
    settingsPage* p = page;
    page->privacyPolicyUrl = settings.privacyPolicyUrl;
    plat::SceneObject* panel = build::image(e, "popUp", root, {0, 20}, {640, 520}, "ui/panel", pal::kWhite);
    page->popUp = panel;
    plat::SceneObject* banner = build::image(e, "title", panel, {0, 250}, {360, 84}, "ui/button", pal::kSteel);
    build::image(e, "titleIcon", banner, {-130, 2}, {48, 48}, "icon/settings");
    rimmedLabel(e, "titleTxt", banner, {24, 2}, {260, 60}, "SETTINGS", 42);
    page->title = banner;
    page->CloseBtn = roundButton(e, "CloseBtn", panel, {300, 245}, 66, "icon/close", "", pal::kButtonRed,
                                 [p] { p->close(); });

    // The sound button: its two faces, exactly one at full size.
    label(e, "soundLabel", panel, {-110, 140}, {300, 40}, "Sound & music", 30, pal::kText);
    // The button's own circle has zero alpha, so the player sees only the two faces laid over it.
    // Both have its full 96 by 96 size and the same centre, so the press area is the same
    // whichever face shows.
    plat::SceneObject* sound = build::button(e, "SoundOnOff", panel, {170, 140}, {96, 96}, "",
                                             [p] { p->SoundOnOff(); }, plat::Color::hex(0xFFFFFF, 0.0f), "ui/circle");
    page->soundOn = build::image(e, "soundOn", sound, {0, 0}, {96, 96}, "ui/circle", pal::kButtonGreen);
    build::image(e, "soundOnIcon", page->soundOn.get(), {0, 0}, {56, 56}, "icon/sound_on");
    page->soundOff = build::image(e, "soundOff", sound, {0, 0}, {96, 96}, "ui/circle", pal::kButtonGrey);
    build::image(e, "soundOffIcon", page->soundOff.get(), {0, 0}, {56, 56}, "icon/sound_off");

    label(e, "joystickLabel", panel, {0, 70}, {560, 36}, "Joystick hand", 28, pal::kText);
    // The tiles are 150 wide at -170, 0 and 170, which leaves 20 between them. Each call passes
    // its own tick field; mixing them up would mark the wrong hand while the press still worked.
    handChoice(e, "leftHandToggleClick", panel, -170, "icon/hand_left", "Left", "leftHandTickMark",
               page->leftHandTickMark, [p] { p->leftHandToggleClick(); });
    handChoice(e, "rightHandToggleClick", panel, 0, "icon/hand_right", "Right", "rightHandTickMark",
               page->rightHandTickMark, [p] { p->rightHandToggleClick(); });
    handChoice(e, "floatHandToggleClick", panel, 170, "icon/hand_float", "Floating", "floatingHandTickMark",
               page->floatingHandTickMark, [p] { p->floatHandToggleClick(); });

    pillButton(e, "OpenPrivacy", panel, {-150, -170}, {280, 70}, "icon/shield", "Privacy", pal::kIndigo,
               [p] { p->OpenPrivacy(); });
    pillButton(e, "promoCodeClick", panel, {150, -170}, {280, 70}, "icon/ticket", "Promo code", pal::kButtonOrange,
               [p] { p->promoCodeClick(); });
}

}  // namespace

void buildMenu(plat::Engine& engine) {
    // The settings are local to this call and passed on by reference, so a page must copy whatever
    // its callbacks will need later.
    const MenuSettings settings = MenuSettings::read(SceneConfig::load("Menu"));
    plat::SceneObject* canvas = build::canvas(engine, "Canvas", 0);
    buildBackdrop(engine, canvas);
    buildMenuPage(engine, canvas, settings);
    buildUpgradePage(engine, canvas, settings);
    buildUnlockPage(engine, canvas, settings);
    buildSettingsPage(engine, canvas, settings);
    buildBigSizeOffer(engine, canvas);
    buildDailyReward(engine, canvas, settings.dailyRewardLooks);
    buildStartPage(engine, canvas, settings);

    // The sound object has no parent, so it stands apart from the canvas and hiding a page or the
    // canvas doesn't touch it. Its clip list is filled right after the component is added.
    plat::SceneObject* sounds = build::object(engine, "AudioClipManager", nullptr);
    sounds->add<AudioClipManager>()->Sounds = sound::menuClips();
}

}  // namespace scenes
