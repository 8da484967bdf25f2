/*
 * Builds the two reward popups as object trees under a shaded full-screen cover, with the
 * controlling script added to that cover. One panel per look is created up front and handed to the
 * script in Rewardpopuptypes, next to the buttons in Allclaimsbuttons. The builders only fill
 * these lists and route clicks to the script's methods; which look shows is not decided here.
 */
#include "app/scenes/RewardPopups.h"

#include <string>
#include <vector>

#include "app/art/GameArt.h"
#include "app/art/Palette.h"
#include "app/scenes/MenuWidgets.h"
#include "platform/core/Build.h"
#include "platform/core/Log.h"
#include "progression/Dailyrewardscript.h"
#include "progression/Watchvideoupgradescript.h"
#include "util/loopRotate.h"

using progression::Dailyrewardscript;
using progression::Watchvideoupgradescript;
using util::loopRotate;

namespace scenes {
namespace {

namespace pal = art::palette;

// One look of a popup: a panel in its colour with a banner title and a line of text. The
// popup's own pictures and buttons sit over it.
plat::SceneObject* look(plat::Engine& e, const std::string& name, plat::SceneObject* root, plat::Color colour,
                        const std::string& title, const std::string& line) {
    // The panel itself stays white and the look's colour goes to the band, the glow and the
    // banner, so the dark line of text at y -60 falls on white, below the band's lower edge at
    // -13.
    plat::SceneObject* panel = build::image(e, name, root, {0, 10}, {600, 500}, "ui/panel", pal::kWhite);
    plat::SceneObject* band = build::image(e, name + "Band", panel, {0, 112}, {564, 250}, "ui/panel", colour);
    build::image(e, name + "Glow", band, {0, -10}, {420, 300}, "ui/glow", art::lighten(colour, 0.6f));
    // Centred at 240 and 86 high, the banner reaches 283 and so overhangs the panel's top edge at
    // 250.
    plat::SceneObject* banner = build::image(e, name + "Banner", panel, {0, 240}, {440, 86}, "ui/button",
                                             art::darken(colour, 0.2f));
    rimmedLabel(e, name + "Title", banner, {0, 2}, {420, 60}, title, 40);
    label(e, name + "Line", panel, {0, -60}, {520, 40}, line, 26, pal::kText, false);
    return panel;
}

}  // namespace

void buildDailyReward(plat::Engine& e, plat::SceneObject* canvas, const PopupLooks& looks) {
    plat::SceneObject* root = screenCover(e, "Dailyrewardscript", canvas, kPopupShade);
    auto* popup = root->add<Dailyrewardscript>();
    const char* pictures[] = {"icon/gift", "icon/star", "icon/coin"};
    // count() covers only complete title and colour pairs, which keeps both lookups in range. With
    // no looks the loop adds no panel, yet the buttons below are still built. Object names count
    // from 1, list positions from 0.
    for (int i = 0; i < looks.count(); ++i) {
        plat::SceneObject* panel = look(e, "Rewardpopuptype" + std::to_string(i + 1), root,
                                        looks.colours[static_cast<std::size_t>(i)],
                                        looks.titles[static_cast<std::size_t>(i)], "Free coins, once a day!");
        // The picture is a child of its panel and so belongs to that look. The three icons repeat:
        // the fourth look, i = 3, gets the gift again.
        build::image(e, "RewardPicture", panel, {0, 100}, {170, 170}, pictures[i % 3]);
        popup->Rewardpopuptypes.emplace_back(panel);
    }
    Dailyrewardscript* d = popup;
    // Both buttons hang from the root instead of a panel, so one pair serves all looks. At 250
    // wide and centred at -140 and 140, they leave a gap of 30 between them. The callbacks hold a
    // plain pointer to the script, which lives on the same root as the buttons.
    plat::SceneObject* claim = pillButton(e, "ClaimRewardbuttonfunction", root, {-140, -165}, {250, 86}, "icon/coin",
                                          "500", pal::kButtonGreen, [d] { d->ClaimRewardbuttonfunction(); });
    plat::SceneObject* video = pillButton(e, "Watchvideorewardbuttonfunction", root, {140, -165}, {250, 86},
                                          "icon/video", "1000", pal::kViolet,
                                          [d] { d->Watchvideorewardbuttonfunction(); });
    popup->Allclaimsbuttons.emplace_back(claim);
    popup->Allclaimsbuttons.emplace_back(video);
}

void buildVideoOffer(plat::Engine& e, plat::SceneObject* canvas, const PopupLooks& looks,
                     const std::vector<int>& spinners) {
    plat::SceneObject* root = screenCover(e, "Watchvideoupgradescript", canvas, kPopupShade);
    auto* offer = root->add<Watchvideoupgradescript>();
    for (int i = 0; i < looks.count(); ++i)
        offer->Rewardpopuptypes.emplace_back(look(e, "Rewardpopuptype" + std::to_string(i + 1), root,
                                                  looks.colours[static_cast<std::size_t>(i)],
                                                  looks.titles[static_cast<std::size_t>(i)],
                                                  "Watch a video to unlock this spinner"));

    // The offer list names spinners by number; only the game's own designs from 2 on can be offered.
    for (int n : spinners) {
        // A skipped number enters neither list below, so the offer's indexes and pictures stay
        // paired by position.
        if (n < 2 || n > art::spinnerDesignCount()) {
            plat::log::warning("the video offer skips spinner " + std::to_string(n) + ", which the game does not have");
            continue;
        }
        // The script gets zero-based indexes while names and picture paths keep the number:
        // spinner 4 is stored as 3 but drawn from "spinner/4". A number listed twice gets two
        // entries and two pictures.
        offer->UnlockUpgradeIndexs.push_back(n - 1);
        // All the pictures share one spot on the root, independent of the looks, so any spinner
        // can be combined with any panel.
        plat::SceneObject* picture =
            build::image(e, "Fidget" + std::to_string(n), root, {0, 112}, {210, 210}, "spinner/" + std::to_string(n));
        picture->add<loopRotate>()->speed = 120;
        offer->Fidgets.emplace_back(picture);
    }

    Watchvideoupgradescript* o = offer;
    plat::SceneObject* watch = pillButton(e, "WatchvideoUpgradebuttonfunction", root, {0, -165}, {320, 90},
                                          "icon/video", "UNLOCK", pal::kButtonGreen,
                                          [o] { o->WatchvideoUpgradebuttonfunction(); });
    // Sits over the panel's top right corner, which is at (300, 260) in the root. The empty
    // caption means roundButton adds no text.
    plat::SceneObject* close = roundButton(e, "Closebuttonfunction", root, {280, 245}, 66, "icon/close", "",
                                           pal::kButtonRed, [o] { o->Closebuttonfunction(); });
    offer->Allclaimsbuttons.emplace_back(watch);
    offer->Allclaimsbuttons.emplace_back(close);
}

}  // namespace scenes
