/*
 * Lays out the match's four pages on a canvas: resume, result, target complete and level up. Each
 * layout makes a root with a dimmed backdrop, adds the page component, builds a panel of texts and
 * buttons, and stores in the component's fields the pieces it has to reach later. Presses go
 * straight to the page through callbacks that capture its pointer, so the component is added
 * before the buttons. A table lists the layouts, and the one public function runs them in that
 * order.
 */
#include "app/scenes/MatchPages.h"

#include <functional>
#include <string>

#include "app/art/Palette.h"
#include "pages/LevelUpPop.h"
#include "pages/ResultPage.h"
#include "pages/ResumePage.h"
#include "pages/TargetCompletePop.h"
#include "platform/core/Build.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "services/Internaladvertisement.h"
#include "services/RateBtnHandler.h"
#include "util/Page.h"

using pages::LevelUpPop;
using pages::ResultPage;
using pages::ResumePage;
using pages::TargetCompletePop;

namespace scenes {
namespace {

namespace pal = art::palette;

// The pages' design size. Positions are measured from the centre, so the wide layout spans -640 to
// 640 and -360 to 360; places set for upright windows may go lower, down to y = -460 on the result
// page.
constexpr plat::Vec2 kScreen{1280, 720};
const plat::Color kShade = plat::Color::hex(0x101828, 0.62f);
const plat::Color kTileBack = plat::Color::hex(0xEEF3FB);

// A full-screen page root with its dimmed backdrop. The panels on it sit a little above the
// centre, clear of the bottom strip where the kit shows its banner; no wider than an upright
// window, they keep their places there, and what lies beside them moves under them.
plat::SceneObject* pageRoot(plat::Engine& engine, plat::SceneObject* canvas, const std::string& name,
                            const std::string& backdropName = "Shade") {
    // The root is scaled to fit whole into the window, which can leave bands beside or above it.
    // The backdrop is therefore stretched separately, so that it covers the window and not just
    // the page.
    plat::SceneObject* root = build::fitWhole(build::panel(engine, name, canvas, {0, 0, 0}, kScreen),
                                              plat::PageShapes::LandscapeAndPortrait);
    // The backdrop has to stay the root's first child: buildResumePage fetches it with child(0).
    build::stretch(build::image(engine, backdropName, root, {0, 0, 0}, kScreen, "ui/shade", kShade));
    return root;
}

// A page heading.
plat::SceneObject* heading(plat::Engine& engine, const std::string& name, plat::SceneObject* parent, float y,
                           const std::string& value, float size = 50) {
    plat::SceneObject* t = build::text(engine, name, parent, {0, y, 0}, {600, 70}, value, size, pal::kText, true);
    return t;
}

// A button with an icon left of its caption.
plat::SceneObject* iconButton(plat::Engine& engine, const std::string& name, plat::SceneObject* parent,
                              plat::Vec3 position, plat::Vec2 size, const std::string& caption,
                              const std::string& icon, plat::Color tint, std::function<void()> onClick) {
    // The button's own caption is left empty because the text must sit right of the icon; it is
    // added below as a piece of its own.
    plat::SceneObject* b = build::button(engine, name, parent, position, size, "", std::move(onClick), tint);
    // The icon and the text scale with the button's height. A 360 by 90 button gets an icon of
    // 50.4 centred at x = -180 + 55.8 = -124.2, and a text box 261 wide, centred at x = 27, with
    // letters of size 37.8.
    const float iconSize = size.y * 0.56f;
    // With no caption the icon goes to the middle of the button, and no text object is made.
    const float iconX = caption.empty() ? 0 : -size.x / 2 + size.y * 0.62f;
    // The icon is built before the caption; videoButton counts on this order when it takes the
    // caption as the second child.
    build::image(engine, name + "Icon", b, {iconX, 0, 0}, {iconSize, iconSize}, icon);
    if (!caption.empty()) {
        plat::SceneObject* t = build::text(engine, name + "Txt", b, {size.y * 0.3f, 0, 0},
                                           {size.x - size.y * 1.1f, size.y}, caption, size.y * 0.42f,
                                           plat::Color::white(), true);
        t->get<plat::UIText>()->shadow = true;
    }
    return b;
}

// A round button showing only an icon.
plat::SceneObject* roundButton(plat::Engine& engine, const std::string& name, plat::SceneObject* parent,
                               plat::Vec3 position, float size, const std::string& icon, plat::Color tint,
                               std::function<void()> onClick) {
    plat::SceneObject* b = build::button(engine, name, parent, position, {size, size}, "", std::move(onClick), tint,
                                         "ui/circle");
    build::image(engine, name + "Icon", b, {0, 0, 0}, {size * 0.55f, size * 0.55f}, icon);
    return b;
}

// The video button: a video icon, "+1000" and a coin.
plat::SceneObject* videoButton(plat::Engine& engine, plat::SceneObject* parent, plat::Vec3 position,
                               std::function<void()> onClick) {
    plat::SceneObject* b = iconButton(engine, "watchVideoBtn", parent, position, {420, 84}, "+1000",
                                      "icon/video", pal::kButtonOrange, std::move(onClick));
    build::image(engine, "watchVideoCoin", b, {110, 0, 0}, {50, 50}, "icon/coin");
    // The caption is child 1, after the icon. iconButton put it at x = 84 * 0.3 = 25.2; moving it
    // back to the centre makes room for the coin, which covers x = 85 to 135. Adding a piece ahead
    // of the caption in iconButton would make this move the wrong object.
    if (plat::SceneObject* t = b->child(1)) t->setLocalPosition({0, 0, 0});
    return b;
}

// One figure of the result page: an icon, the value and its label on a light tile.
plat::SceneObject* statTile(plat::Engine& engine, plat::SceneObject* parent, float x, const std::string& field,
                            const std::string& icon, plat::Color iconTint, const std::string& label) {
    // `field` is the base of all the names: the number's object is called just that, and the tile,
    // icon and label add a suffix.
    plat::SceneObject* tile = build::image(engine, field + "Tile", parent, {x, 70, 0}, {200, 180}, "ui/panel",
                                           kTileBack);
    build::image(engine, field + "Icon", tile, {0, 50, 0}, {60, 60}, icon, iconTint);
    // This text is what the function returns, not the tile, because the page component keeps it to
    // write the figure into. "0" stands there until then.
    plat::SceneObject* value = build::text(engine, field, tile, {0, -10, 0}, {190, 60}, "0", 48, pal::kText, true);
    build::text(engine, field + "Label", tile, {0, -62, 0}, {190, 34}, label, 24, pal::kSteel, true);
    return value;
}

void buildResumePage(plat::Engine& engine, plat::SceneObject* canvas) {
    plat::SceneObject* root = pageRoot(engine, canvas, "ResumePage", "BG");
    auto* page = root->add<ResumePage>();
    // Relies on pageRoot making the backdrop as the first child and nothing else before it.
    page->BG = root->child(0);
    plat::SceneObject* popUp = build::image(engine, "popUp", root, {0, 50, 0}, {560, 500}, "ui/panel", pal::kPanel);
    page->popUp = popUp;
    heading(engine, "continueTitle", popUp, 190, "Continue?");
    page->Heart = build::image(engine, "Heart", popUp, {-170, 190, 0}, {64, 64}, "icon/heart");
    build::image(engine, "timerRingBack", popUp, {0, 45, 0}, {220, 220}, "ui/ring", pal::kLightGrey);
    plat::SceneObject* ring = build::image(engine, "timerRing", popUp, {0, 45, 0}, {220, 220}, "ui/ring", pal::kCoral);
    auto* ringImage = ring->get<plat::UIImage>();
    // The coral ring has the same place and size as the grey one under it, so the grey shows
    // wherever the ring is not filled. It starts at 0, that is with no coral visible.
    ringImage->fillMethod = plat::FillMethod::Radial360;
    ringImage->fillAmount = 0;
    page->timerRing = ring;
    page->timeCount = build::text(engine, "timeCount", popUp, {0, 45, 0}, {160, 110}, "5", 92, pal::kText, true);
    page->Continue = iconButton(engine, "Continue", popUp, {0, -105, 0}, {360, 90}, "Continue", "icon/video",
                                pal::kButtonGreen, [page] { page->ContinueClick(); });
    build::button(engine, "NoThanksClick", popUp, {0, -200, 0}, {220, 60}, "No thanks", [page] { page->NoThanksClick(); },
                  pal::kButtonGrey);
}

void buildResultPage(plat::Engine& engine, plat::SceneObject* canvas) {
    plat::SceneObject* root = pageRoot(engine, canvas, "ResultPage");
    auto* page = root->add<ResultPage>();
    plat::SceneObject* popUp = build::image(engine, "popUp", root, {0, 40, 0}, {720, 540}, "ui/panel", pal::kPanel);
    page->popUp = popUp;
    heading(engine, "resultTitle", popUp, 205, "Match Over", 54);
    page->rateBtn = roundButton(engine, "rateBtn", popUp, {-290, 205, 0}, 84, "icon/star", pal::kGold,
                                [page] { page->RateClick(); });
    page->rateBtn->add<services::RateBtnHandler>();
    page->shareBtn = roundButton(engine, "shareBtn", popUp, {290, 205, 0}, 84, "icon/share", pal::kButtonBlue,
                                 [page] { page->shareClick(); });
    // The three tiles are 200 wide and 225 apart, which leaves gaps of 25. The outer edges reach x
    // = -325 and 325, inside the panel's 360.
    page->sizeCount = statTile(engine, popUp, -225, "sizeCount", "icon/size", pal::kSky, "Size");
    page->enemiesCollectedCount = statTile(engine, popUp, 0, "enemiesCollectedCount", "icon/kills", pal::kCoral, "Kills");
    page->coinsTxt = statTile(engine, popUp, 225, "coinsTxt", "icon/coin", plat::Color::white(), "Coins");
    page->watchVideoBtn = videoButton(engine, popUp, {0, -95, 0}, [page] { page->watchVideoBtnClick(); });
    page->homeBtn = iconButton(engine, "homeBtn", popUp, {-150, -210, 0}, {260, 84}, "Home", "icon/home",
                               pal::kButtonBlue, [page] { page->homeBtnClick(); });
    // The field is nextBtn, as on the target page, but here the button reads "Play" and calls
    // playClick, not nextClick.
    page->nextBtn = iconButton(engine, "nextBtn", popUp, {150, -210, 0}, {260, 84}, "Play", "icon/play",
                               pal::kButtonGreen, [page] { page->playClick(); });
    // A child of the root, not of the panel, because it stands beside it: the panel ends at x =
    // 360. Upright there is no room at the side, so the button moves below the panel, whose bottom
    // edge is at y = -230.
    page->moreGamesImg = roundButton(engine, "moreGamesImg", root, {560, -290, 0}, 100, "icon/more", pal::kPurple,
                                     [page] { page->moreGamesIconClick(); });
    build::portrait(page->moreGamesImg.get(), {250, -330, 0});
    // Promotion slots (the match never fills them; they stay hidden).
    const std::function<void()> promoClicks[] = {[page] { page->promoType1Click(); },
                                                 [page] { page->promoType2Click(); },
                                                 [page] { page->promoType3Click(); }};
    // Runs parallel to promoClicks: entry i of both belongs to the same slot, so a new slot needs
    // a line in each and a higher loop bound.
    plat::Ref<plat::SceneObject>* promos[] = {&page->promoType1, &page->promoType2, &page->promoType3};
    // In a wide window the slots form a column at the left with y = 120, -10 and -140.
    for (int i = 0; i < 3; ++i) {
        const std::string name = "promoType" + std::to_string(i + 1);
        *promos[i] = roundButton(engine, name, root, {-560, 120.0f - 130 * i, 0}, 100, "icon/gift", pal::kPink,
                                 promoClicks[i]);
        // The row runs from x = -250 through -125 to 0, which leaves gaps of 25 between buttons
        // 100 wide.
        build::portrait(promos[i]->get(), {-250.0f + 125 * i, -460, 0});  // upright: a row under the buttons
        (*promos[i])->setActive(false);
    }
    // The cross-promotion button under the slots: its picture and press come from the kit, which
    // hides it while cross-promotion buttons are off.
    plat::SceneObject* crossPromo = build::button(engine, "Advertisementgamesbuttonclicked", root, {-560, -290, 0},
                                                  {110, 110}, "", [] {}, plat::Color::white(), "promo/game1");
    build::portrait(crossPromo, {-250, -330, 0});
    // The component sits on the button and is also given that same button as the image it manages.
    // The empty callback above is only there because the button needs one when it is built.
    crossPromo->add<services::Internaladvertisement>()->Gameimage = crossPromo;
}

// The looks of a popup that celebrates: its panel, its heading and a glowing picture.
struct Celebration {
    const char* name;  // prefix of the pieces' names
    // Both popups fill this struct by position, without field names. Moving or inserting a field
    // here means changing both lists, and two swapped numbers would still compile.
    plat::Vec2 size;
    float titleY;
    const char* title;
    float titleSize;
    // Shared by the glow and the picture, so that the glow stays centred behind it. Both heights
    // are measured from the panel's centre.
    float pictureY;
    float glowSize;
    const char* picture;
    float pictureSize;
};

// The celebrating panel "popUp" on `root`.
plat::SceneObject* celebrationPanel(plat::Engine& engine, plat::SceneObject* root, const Celebration& c) {
    plat::SceneObject* popUp = build::image(engine, "popUp", root, {0, 50, 0}, c.size, "ui/panel", pal::kPanel);
    // Made a std::string so that the suffixes can be joined on; two plain character pointers
    // cannot be added.
    const std::string name = c.name;
    heading(engine, name + "Title", popUp, c.titleY, c.title, c.titleSize);
    // Built before the picture so that it lies behind it, and made larger so that a rim shows: 200
    // against 130 on the target page.
    build::image(engine, name + "Glow", popUp, {0, c.pictureY, 0}, {c.glowSize, c.glowSize}, "ui/glow", pal::kYellow);
    build::image(engine, name + "Picture", popUp, {0, c.pictureY, 0}, {c.pictureSize, c.pictureSize}, c.picture,
                 pal::kGold);
    return popUp;
}

void buildTargetCompletePop(plat::Engine& engine, plat::SceneObject* canvas) {
    plat::SceneObject* root = pageRoot(engine, canvas, "TargetCompletePop");
    auto* page = root->add<TargetCompletePop>();
    plat::SceneObject* popUp = celebrationPanel(
        engine, root, {"target", {640, 600}, 238, "Target Complete!", 50, 130, 200, "icon/trophy", 130});
    page->popUp = popUp;
    // Built empty; the page holds the text object and supplies the wording.
    page->challengeResultTxt = build::text(engine, "challengeResultTxt", popUp, {0, 10, 0}, {560, 70}, "", 46,
                                           pal::kText, true);
    page->watchVideoBtn = videoButton(engine, popUp, {0, -110, 0}, [page] { page->watchVideoBtnClick(); });
    page->homeBtn = iconButton(engine, "homeBtn", popUp, {-150, -265, 0}, {250, 80}, "Home", "icon/home",
                               pal::kButtonBlue, [page] { page->homeBtnClick(); });
    page->nextBtn = iconButton(engine, "nextBtn", popUp, {150, -265, 0}, {250, 80}, "Next", "icon/play",
                               pal::kButtonGreen, [page] { page->nextClick(); });
}

void buildLevelUpPop(plat::Engine& engine, plat::SceneObject* canvas) {
    plat::SceneObject* root = pageRoot(engine, canvas, "LevelUpPop");
    auto* page = root->add<LevelUpPop>();
    // The name prefix gives "levelUpTitle", "levelUpGlow" and "levelUpPicture". The panel itself
    // is called "popUp" on every page.
    plat::SceneObject* popUp =
        celebrationPanel(engine, root, {"levelUp", {600, 580}, 225, "Level Up!", 56, 120, 190, "icon/star", 120});
    page->popUp = popUp;
    build::text(engine, "rewardLabel", popUp, {0, 30, 0}, {400, 40}, "Reward", 28, pal::kSteel, true);
    // The coin and the amount are children of this tile, so their positions are measured from its
    // centre and they move with it.
    plat::SceneObject* reward = build::image(engine, "rewardTile", popUp, {0, -30, 0}, {260, 80}, "ui/panel", kTileBack);
    build::image(engine, "rewardCoin", reward, {-70, 0, 0}, {56, 56}, "icon/coin");
    page->RewardValueTxt = build::text(engine, "RewardValueTxt", reward, {30, 0, 0}, {150, 70}, "100", 52,
                                       pal::kText, true);
    page->claimBtn = iconButton(engine, "claimBtn", popUp, {0, -130, 0}, {320, 84}, "Claim", "icon/check",
                                pal::kButtonGreen, [page] { page->claimClick(); });
    // Fits closely under the claim button: that one ends at y = -172, this one covers -186 to
    // -270, and the panel ends at -290. Making either button taller means moving the other or
    // enlarging the panel.
    page->watchVideoBtn = videoButton(engine, popUp, {0, -228, 0}, [page] { page->watchVideoBtnClick(); });
    // Claim and video take up the lower part of the panel, so home is a small round button in the
    // top right corner, reaching x = 286 and y = 276 on a panel that ends at 300 and 290.
    page->homeBtn = roundButton(engine, "homeBtn", popUp, {250, 240, 0}, 72, "icon/home", pal::kButtonBlue,
                                [page] { page->homeBtnClick(); });
}

// The match's pages, each laid out by its own function, in the order they lie on the canvas.
// A new page is its layout function and one line here.
constexpr util::PageLayout kMatchPages[] = {buildResumePage, buildResultPage, buildTargetCompletePop, buildLevelUpPop};

}  // namespace

// Call this once for each canvas, since every call builds a full new set of pages. The pages
// become children of the canvas in table order, so moving an entry in the table changes which page
// lies over another.
void buildMatchPages(plat::Engine& engine, plat::SceneObject* canvas) {
    for (util::PageLayout layout : kMatchPages) layout(engine, canvas);
}

}  // namespace scenes
