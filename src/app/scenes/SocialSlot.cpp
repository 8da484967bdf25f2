/*
 * Builds the slot panel, puts its controller on it and fills that controller with reward amounts
 * from the Boot settings and four network buttons. The controller has to exist before the buttons,
 * because their callbacks point to it and their coin texts are stored in its fields. Which of the
 * buttons shows is not decided here.
 */
#include "app/scenes/SocialSlot.h"

#include <functional>
#include <string>

#include "app/SceneConfig.h"
#include "app/art/Palette.h"
#include "app/scenes/BootSettings.h"
#include "app/scenes/MenuWidgets.h"
#include "platform/core/Build.h"
#include "services/SocialBtnsController.h"

using services::SocialBtnsController;

namespace scenes {
namespace {

namespace pal = art::palette;

// One network's button with its caption and its coin text "+N" above it.
plat::SceneObject* networkButton(plat::Engine& e, plat::SceneObject* slot, const std::string& name,
                                 const std::string& coinsName, const std::string& icon, const std::string& caption, plat::Color tint,
                                 std::function<void()> onClick, plat::Ref<plat::SceneObject>& coinsTxt) {
    // Every network button is centred on the slot, so the four lie on top of one another and share
    // one place.
    plat::SceneObject* b = roundButton(e, name, slot, {0, 0}, 72, icon, caption, tint, std::move(onClick));
    // The text is centred 12 units above the button's top edge (48 against a radius of 36). It
    // starts empty, and the reference hands it to the controller's field.
    coinsTxt = label(e, coinsName, b, {0, 48}, {120, 30}, "", 22, pal::kGoldDark);
    return b;
}

}  // namespace

plat::SceneObject* buildSocialSlot(plat::Engine& e, plat::SceneObject* parent, plat::Vec3 at) {
    const BootSettings kit = BootSettings::read(app::SceneConfig::load("Boot"));
    plat::SceneObject* slot = build::panel(e, "SocialBtnsController", parent, at, {120, 120});
    auto* s = slot->add<SocialBtnsController>();
    s->FBRewardCoins = kit.FBRewardCoins;
    s->YoutubeRewardCoins = kit.YoutubeRewardCoins;
    s->TwitterRewardCoins = kit.TwitterRewardCoins;
    s->InstagramRewardCoins = kit.InstagramRewardCoins;
    // Each call fills two controller fields: the button through the return value and its coin text
    // through the last argument. The two must name the same network, as must the click method.
    s->FacebookBtn = networkButton(e, slot, "FacebookBtn", "FBCoinsTxt", "icon/heart", "Like", pal::kButtonBlue,
                                   [s] { s->FacebookBtnClick(); }, s->FBCoinsTxt);
    s->YoutubeBtn = networkButton(e, slot, "YoutubeBtn", "YoutubeCoinsTxt", "icon/video", "Subscribe", pal::kButtonRed,
                                  [s] { s->YoutubeBtnClick(); }, s->YoutubeCoinsTxt);
    s->TwitterBtn = networkButton(e, slot, "TwitterBtn", "TwitterCoinsTxt", "icon/share", "Follow", pal::kCyan,
                                  [s] { s->TwitterBtnClick(); }, s->TwitterCoinsTxt);
    s->InstagramBtn = networkButton(e, slot, "InstagramBtn", "InstagramCoinsTxt", "icon/star", "Follow", pal::kViolet,
                                    [s] { s->InstagramBtnClick(); }, s->InstagramCoinsTxt);
    return slot;
}

}  // namespace scenes
