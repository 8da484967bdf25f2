/*
 * Builds the kit's popups and pages as trees of objects under a canvas. Each builder makes a root,
 * adds the handler component to it and only then the buttons, because their callbacks typically
 * capture the handler's pointer. Objects the handler has to reach later are stored in its fields
 * as they are made. Five popups share one card layout, while the advert page and the two
 * more-games views lay out their own roots. Places and sizes for upright windows are set next to
 * the pieces they change.
 */
#include "app/scenes/KitPopupLayouts.h"

#include <string>

#include "app/art/Palette.h"
#include "app/scenes/MenuWidgets.h"
#include "platform/core/Build.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRawImage.h"
#include "services/CoinsClaimPopHandler.h"
#include "services/ExitPopHandler.h"
#include "services/GameAttributes.h"
#include "services/KitPopups.h"
#include "services/AdManager.h"
#include "services/MenuAdPageHandler.h"
#include "services/MoreGamesHandler.h"
#include "services/MoreGamesPanel.h"
#include "services/RatePopHandler.h"
#include "services/SharePopHandler.h"
#include "services/WelcomePageHandler.h"

using services::CoinsClaimPopHandler;
using services::ExitPopHandler;
using services::GameAttributes;
using services::MenuAdPageHandler;
using services::MoreGamesHandler;
using services::MoreGamesPanel;
using services::RatePopHandler;
using services::SharePopHandler;
using services::WelcomePageHandler;

namespace scenes {
namespace {

namespace pal = art::palette;
// The default card size. Code that places things by the card's edges must be given the same size
// the card was built with, as the close button is.
constexpr plat::Vec2 kCard{640, 440};

// What every kit popup is made of: a shade over the screen that takes every press, and a
// white card "PopUp" with a title banner and a line of text "Desc".
struct Card {
    plat::SceneObject* root;
    plat::SceneObject* popUp;
    plat::SceneObject* desc;
};

// Places everything from the card's centre, with y growing upwards, so the banner and the text
// follow the top edge when the size changes. With the default height of 440 the top edge is at
// 220, the banner's centre at 200 and the text at 110; with the exit popup's 360 they are at 180,
// 160 and 70. The handler component is left for the caller to add to the returned root.
Card card(plat::Engine& e, plat::SceneObject* canvas, const std::string& name, const std::string& title,
          const std::string& line, plat::Color colour, plat::Vec2 size = kCard) {
    plat::SceneObject* root = screenCover(e, name, canvas, kPopupShade);
    plat::SceneObject* popUp = build::image(e, "PopUp", root, {0, 0}, size, "ui/panel", pal::kPanel);
    // The banner is 80 high and centred 20 below the card's top edge, so it sticks out 20 above
    // it. Its width leaves 80 free on either side of the card.
    plat::SceneObject* banner = build::image(e, "Banner", popUp, {0, size.y / 2 - 20}, {size.x - 160, 80},
                                             "ui/button", colour);
    rimmedLabel(e, "Title", banner, {0, 2}, {size.x - 190, 56}, title, 38);
    plat::SceneObject* desc = label(e, "Desc", popUp, {0, size.y / 2 - 110}, {size.x - 60, 40}, line, 28, pal::kText);
    return {root, popUp, desc};
}

// A round close button at the card's top right corner.
plat::SceneObject* closeButton(plat::Engine& e, plat::SceneObject* popUp, plat::Vec2 size,
                               const std::string& name, std::function<void()> onClick) {
    // `size` has to be the card's own size, since the corner is worked out from it: a 640 by 440
    // card puts the button's centre at (300, 200).
    return roundButton(e, name, popUp, {size.x / 2 - 20, size.y / 2 - 20}, 64, "icon/close", "", pal::kButtonRed,
                       std::move(onClick));
}

}  // namespace

void buildRatePopup(plat::Engine& e, plat::SceneObject* canvas) {
    const Card c = card(e, canvas, "RatePopHandler", "RATE US", "How do you like Spinner Arena?", pal::kGold);
    auto* rate = c.root->add<RatePopHandler>();
    rate->PopUp = c.popUp;
    rate->Desc = c.desc;
    // Stars count from 1, as StarClick expects, while FillStars counts from 0: star n has its gold
    // fill at FillStars[n - 1]. The lambda copies n, so each button keeps its own number after the
    // loop moves on.
    for (int n = 1; n <= 5; ++n) {
        // The five stars are 110 apart and centred on the card: n = 1 gives x = -220, n = 3 gives
        // 0 and n = 5 gives 220.
        plat::SceneObject* star = build::button(e, "StarClick" + std::to_string(n), c.popUp,
                                                {-220.0f + 110.0f * static_cast<float>(n - 1), 10}, {96, 96}, "",
                                                [rate, n] { rate->StarClick(n); }, pal::kButtonGrey, "icon/star");
        // The fill is a child of its grey star with the same size, so it covers the star exactly
        // and moves along with it.
        rate->FillStars.emplace_back(build::image(e, "FillStar", star, {0, 0}, {96, 96}, "icon/star", pal::kGold));
    }
    // RateBtn and ThankYouBtn have the same place and size, so only one of them can usefully show
    // at a time. Neither is hidden here; both are handed to the component.
    rate->RateBtn = pillButton(e, "RateBtn", c.popUp, {0, -140}, {300, 86}, "icon/star", "RATE", pal::kButtonGreen,
                               [rate] { rate->RateClick(); });
    rate->ThankYouBtn = pillButton(e, "ThankYouBtn", c.popUp, {0, -140}, {300, 86}, "icon/check", "THANK YOU",
                                   pal::kButtonBlue, [rate] { rate->ThankYouClick(); });
    closeButton(e, c.popUp, kCard, "CloseBtn", [rate] { rate->Close(); });
}

void buildSharePopup(plat::Engine& e, plat::SceneObject* canvas) {
    const Card c = card(e, canvas, "SharePopHandler", "SHARE", "Tell your friends about Spinner Arena!", pal::kCyan);
    auto* share = c.root->add<SharePopHandler>();
    share->PopUp = c.popUp;
    share->Desc = c.desc;
    build::image(e, "ShareIcon", c.popUp, {0, 20}, {140, 140}, "icon/share", pal::kButtonBlue);
    pillButton(e, "ShareClick", c.popUp, {0, -140}, {300, 86}, "icon/share", "SHARE", pal::kButtonGreen,
               [share] { share->ShareClick(); });
    // Unlike in the rating popup, the close button is kept in the component, because its
    // appearance is animated after the popup opens.
    share->CloseBtn = closeButton(e, c.popUp, kCard, "CloseBtn", [share] { share->Close(); });
}

void buildCoinsClaimPopup(plat::Engine& e, plat::SceneObject* canvas) {
    // The card's line and the reward line are both built empty. The component gets references to
    // the two text objects, so their wording can be set without rebuilding the card.
    const Card c = card(e, canvas, "CoinsClaimPopHandler", "REWARD", "", pal::kButtonOrange);
    auto* claim = c.root->add<CoinsClaimPopHandler>();
    claim->PopUp = c.popUp;
    claim->Desc = c.desc;
    build::image(e, "CoinIcon", c.popUp, {0, 10}, {130, 130}, "icon/coin");
    claim->RewardDesc = label(e, "RewardDesc", c.popUp, {0, -90}, {560, 44}, "", 32, pal::kGoldDark);
    claim->CloseBtn = pillButton(e, "CloseBtn", c.popUp, {0, -165}, {240, 76}, "icon/check", "OK", pal::kButtonGreen,
                                 [claim] { claim->Close(); });
}

void buildExitPopup(plat::Engine& e, plat::SceneObject* canvas) {
    // This card is lower than the default one, so the buttons sit at y = -90 rather than -140:
    // with a height of 86 they end at -133, inside the bottom edge at -180.
    const Card c = card(e, canvas, "ExitPopHandler", "QUIT", "Leave the game now?",
                        pal::kButtonRed, {640, 360});
    auto* exit = c.root->add<ExitPopHandler>();
    exit->PopUp = c.popUp;
    exit->YesBtn = pillButton(e, "YesBtn", c.popUp, {-140, -90}, {230, 86}, "icon/check", "YES", pal::kButtonRed,
                              [exit] { exit->YesClick(); });
    exit->NoBtn = pillButton(e, "NoBtn", c.popUp, {140, -90}, {230, 86}, "icon/close", "NO", pal::kButtonGreen,
                             [exit] { exit->NoClick(); });
}

void buildWelcomePage(plat::Engine& e, plat::SceneObject* canvas) {
    // Used for both the card and its close button, so that the button's corner matches this larger
    // card.
    const plat::Vec2 size{760, 500};
    const Card c = card(e, canvas, "WelcomePageHandler", "WELCOME!", "Spin, grow and rule the arena.",
                        pal::kButtonGreen, size);
    auto* welcome = c.root->add<WelcomePageHandler>();
    welcome->PopUp = c.popUp;
    welcome->Desc = c.desc;
    // Upright, the card is narrower than the window.
    const plat::Vec2 upright{700, 500};
    build::portrait(c.popUp, {0, 0}, upright);
    // The height is 500 in both shapes, so the text keeps its position and only its width changes,
    // from 700 to 640, staying 60 narrower than the card.
    build::portrait(c.desc, c.desc->localPosition(), plat::Vec2{upright.x - 60, 40});
    build::portrait(label(e, "Terms", c.popUp, {0, 40}, {680, 70},
                          "By playing you accept our Terms of Service and Privacy Policy.", 24, pal::kText, false),
                    {0, 40}, plat::Vec2{upright.x - 60, 70});
    pillButton(e, "Termsbuttonclicked", c.popUp, {-150, -50}, {260, 64}, "", "Terms", pal::kButtonBlue,
               [welcome] { welcome->Termsbuttonclicked(); });
    pillButton(e, "Privacypolicyclicked", c.popUp, {150, -50}, {260, 64}, "", "Privacy", pal::kButtonBlue,
               [welcome] { welcome->Privacypolicyclicked(); });
    pillButton(e, "Acceptbuttonclicked", c.popUp, {0, -165}, {320, 86}, "icon/check", "ACCEPT", pal::kButtonGreen,
               [welcome] { welcome->Acceptbuttonclicked(); });
    // The sideways position follows the wide card and comes to (360, 230). Upright it is (310,
    // 220), so a button 64 across ends at x = 342, within the narrower card's edge at 350.
    build::portrait(closeButton(e, c.popUp, size, "Closeappclicked", [welcome] { welcome->Closeappclicked(); }),
                    {upright.x / 2 - 40, upright.y / 2 - 30});  // inside the window's edge
}

void buildMenuAdPage(plat::Engine& e, plat::SceneObject* canvas) {
    // The root itself is fully transparent. The visible darkening is the separate MenuAdImg
    // object, so the shade can change without touching the picture or the close button.
    plat::SceneObject* root = screenCover(e, "MenuAdPageHandler", canvas, plat::Color::hex(0x000000, 0.0f));
    auto* page = root->add<MenuAdPageHandler>();
    // The shade fading in over the whole window, whatever its shape.
    page->MenuAdImg = build::stretch(
        build::image(e, "MenuAdImg", root, {0, 0}, kScreen, "ui/shade", plat::Color::hex(0x0B1020, 0.9f)));
    // The picture is itself the button, so a press anywhere on it counts as a click on the advert.
    // Its box is 16:9, and the upright box of 680 by 383 keeps nearly the same shape;
    // preserveAspect stops a picture of another shape from being stretched.
    plat::SceneObject* picture = build::button(e, "MenuAdClick", root, {0, 0}, {1024, 576}, "",
                                               [page] { page->MenuAdClick(); }, plat::Color::white(), "promo/menuAd1");
    picture->get<plat::UIImage>()->preserveAspect = true;
    page->MenuAdImgNew = picture;
    page->CloseBtn = roundButton(e, "CloseBtn", root, {560, 300}, 72, "icon/close", "", pal::kButtonRed,
                                 [page] { page->Close(); });
    // Upright, the picture fills the width and the close button sits at its top right corner.
    build::portrait(picture, {0, 0}, plat::Vec2{680, 383});
    build::portrait(page->CloseBtn.get(), {300, 250});
}

namespace {

// A tile of the more-games panel: the feature picture, the icon, the name, the stars' fill;
// four tiles a row, two upright.
GameAttributes* gameTile(plat::Engine& e, plat::SceneObject* list, int index) {
    // The remainder picks the column and the whole-number division picks the row. Index 5 lands in
    // column 1, row 1 when wide, at (-150, -240), and in column 1, row 2 when upright, at (150,
    // -200).
    const float x = -450.0f + 300.0f * static_cast<float>(index % 4);
    const float y = 60.0f - 300.0f * static_cast<float>(index / 4);
    const float uprightX = -150.0f + 300.0f * static_cast<float>(index % 2);
    const float uprightY = 370.0f - 285.0f * static_cast<float>(index / 2);
    // Tile names count from 1 but the press button's name keeps the index from 0, so index 5 makes
    // "MoreGameObject6" with "OnGameClick5" inside it.
    const std::string n = std::to_string(index + 1);
    // Tiles are made through the panel's makeTile callback rather than by the layout function, so
    // each one opens and closes its own build step. Keep the two calls paired: an early return
    // between them would leave the step open.
    e.beginBuild();
    plat::SceneObject* tile = build::image(e, "MoreGameObject" + n, list, {x, y}, {280, 280}, "ui/panel", pal::kPanel);
    build::portrait(tile, {uprightX, uprightY});
    auto* game = tile->add<GameAttributes>();
    // An invisible button as large as the tile, so that a press anywhere on the tile opens the
    // game.
    build::button(e, "OnGameClick" + std::to_string(index), tile, {0, 0}, {280, 280}, "", [game] { game->OnGameClick(); },
                  plat::Color::hex(0xFFFFFF, 0.0f));
    game->featureGraphic = build::panel(e, "featureGraphic", tile, {0, 60}, {260, 140});
    // The feature graphic and the icon get an empty raw image here; their pictures are not known
    // when the tile is built.
    game->featureGraphic->add<plat::UIRawImage>();
    game->Icon = build::panel(e, "Icon", tile, {-90, -50}, {70, 70});
    game->Icon->add<plat::UIRawImage>();
    game->GameName = label(e, "GameName", tile, {40, -50}, {170, 40}, "", 24, pal::kText);
    build::image(e, "StarsBack", tile, {0, -105}, {220, 26}, "ui/panel", pal::kButtonGrey);
    plat::SceneObject* stars = build::image(e, "Stars", tile, {0, -105}, {220, 26}, "ui/panel", pal::kGold);
    // The gold bar lies exactly over the grey StarsBack bar and is filled sideways, so the part
    // left unfilled shows grey. The share to fill is not set here.
    stars->get<plat::UIImage>()->fillMethod = plat::FillMethod::Horizontal;
    game->Stars = stars;
    e.endBuild();
    return game;
}

}  // namespace

void buildMoreGamesPanel(plat::Engine& e, plat::SceneObject* canvas) {
    plat::SceneObject* root = screenCover(e, "MoreGamePanel", canvas, plat::Color::hex(0x101828, 0.9f));
    auto* panel = root->add<MoreGamesPanel>();
    build::portrait(label(e, "Title", root, {0, 300}, {800, 60}, "MORE GAMES", 44, pal::kWhite), {0, 560},
                    plat::Vec2{560, 60});
    panel->MoreGameList = build::panel(e, "MoreGameList", root, {0, 0}, kScreen);
    // The loader is looked up at each press, not captured, so the panel can be built before the
    // loader exists. Without one the press does nothing.
    panel->BackButton = roundButton(e, "BackButton", root, {560, 300}, 72, "icon/close", "", pal::kButtonRed, [] {
        if (auto* xml = services::find<services::XmlLoader>()) xml->OnBackButtonClick();
    });
    build::portrait(panel->BackButton.get(), {300, 570});
    // The panel decides how many tiles to make and when. The callback holds a plain pointer to the
    // engine, so the engine has to outlive the panel.
    panel->makeTile = [engine = &e](plat::SceneObject* list, int index) { return gameTile(*engine, list, index); };
}

// The more-games list: a small card at the right edge, clear of the match-end pages' panels and
// the match's leaderboard, with one tile per cross-promotion picture of the ad manager, stacked;
// one shows at a time.
void buildMoreGamesList(plat::Engine& e, plat::SceneObject* canvas) {
    // The ad manager may not have woken yet while Boot builds; it is found as an object.
    const auto* ads = services::find<services::AdManager>();
    // The number of tiles is fixed at this moment; pictures added to the ad manager afterwards get
    // none. Without an ad manager the count is 0, which also keeps the loop below from using the
    // null pointer.
    const std::size_t count = ads ? ads->MgImgList.size() : 0;
    // A screen-sized root that fits whole into any window, as the match pages do, so the card
    // keeps its place beside them; only the card takes presses.
    plat::SceneObject* root = build::fitWhole(build::panel(e, "MoreGamesHandler", canvas, {0, 0}, kScreen),
                                              plat::PageShapes::LandscapeAndPortrait);
    auto* list = root->add<MoreGamesHandler>();
    // Upright, the card sits under the pages' panels, between the buttons beside it there.
    plat::SceneObject* card = build::portrait(
        build::image(e, "MGCard", root, {530, -60}, {210, 260}, "ui/panel", pal::kPanel), {0, -420});
    label(e, "Title", card, {0, 100}, {190, 36}, "MORE GAMES", 24, pal::kText);
    for (std::size_t i = 0; i < count; ++i) {
        const int index = static_cast<int>(i);
        // Every tile has the same place on the card, so they lie on top of each other. The index
        // ties three things together: MGList[i] shows picture i and its press reports i.
        list->MGList.emplace_back(build::button(e, "MGBtnClick" + std::to_string(index), card, {0, -18}, {180, 180}, "",
                                                [list, index] { list->MGBtnClick(index); }, plat::Color::white(),
                                                ads->MgImgList[i]));
    }
    // Comes after the loop, so that the list already holds all the tiles it is told about. It is
    // called with 0 too when there are no pictures.
    list->CreateMGList(static_cast<int>(count));
}

}  // namespace scenes
