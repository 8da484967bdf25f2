/*
 * Assembles the free spin page and connects its controls to one FreeModeLoop. The backdrop goes
 * straight on the canvas, while the title, hint, coin badge, home button and spinner hang under a
 * fitted root that also carries the loop. Settings and pictures are put into the loop first, then
 * the coin text and the spinner once they have been built. From then on the buttons drive the loop
 * through callbacks that hold a plain pointer to it, so the loop must live as long as they do.
 */
#include "app/scenes/FreeModeScene.h"

#include <string>

#include "app/SceneConfig.h"
#include "app/scenes/FreeModeSettings.h"
#include "app/art/GameArt.h"
#include "app/art/Palette.h"
#include "app/scenes/MenuWidgets.h"
#include "app/sound/GameClips.h"
#include "match/FreeModeLoop.h"
#include "platform/core/Build.h"
#include "platform/ui/UIButton.h"
#include "sound/AudioClipManager.h"
#include "util/loopRotate.h"

using app::SceneConfig;
using match::FreeModeLoop;
using sound::AudioClipManager;
using util::loopRotate;

namespace scenes {
namespace {

namespace pal = art::palette;

// Puts the decoration on the canvas itself, outside the fitted root. The glow, halo and rays share
// the spinner's centre at (0, -10), so moving the spinner means moving them too.
void buildBackdrop(plat::Engine& e, plat::SceneObject* canvas) {
    build::stretch(build::image(e, "Background", canvas, {0, 0}, kScreen, "", plat::Color::hex(0x3A2A8C)));
    build::image(e, "BackgroundGlow", canvas, {0, -10}, {1300, 1000}, "ui/glow", plat::Color::hex(0xFF7EB6, 0.45f));
    build::image(e, "SpinnerHalo", canvas, {0, -10}, {560, 560}, "ui/ring", plat::Color::hex(0xFFFFFF, 0.25f));
    plat::SceneObject* rays = build::image(e, "SpinnerRays", canvas, {0, -10}, {640, 640}, "ui/glow",
                                           plat::Color::hex(0xFFE58A, 0.7f));
    // Of the backdrop's pictures only the rays turn.
    rays->add<loopRotate>()->speed = 20;
}

}  // namespace

void buildFreeMode(plat::Engine& engine) {
    const FreeModeSettings settings = FreeModeSettings::read(SceneConfig::load("FreeMode"));
    plat::SceneObject* canvas = build::canvas(engine, "Canvas", 0);
    buildBackdrop(engine, canvas);

    // The gameplay controls share this root so that they are fitted as one page in both landscape
    // and upright shapes.
    plat::SceneObject* root = build::fitWhole(build::panel(engine, "FreeModeLoop", canvas, {0, 0}, kScreen),
                                              plat::PageShapes::LandscapeAndPortrait);
    auto* loop = root->add<FreeModeLoop>();
    FreeModeLoop* l = loop;
    loop->speed = settings.speed;
    loop->reduceSpeed = settings.reduceSpeed;
    // Pictures are numbered from 1 but the list counts from 0: design 3 lands at index 2.
    for (int n = 1; n <= art::spinnerDesignCount(); ++n)
        loop->fidgetImgs.push_back(plat::Sprites::get("spinner/" + std::to_string(n)));

    // Upright, the title and the hint (on two lines) sit under the corner buttons.
    build::portrait(rimmedLabel(engine, "FreeModeTitle", root, {0, 300}, {700, 70}, "FREE SPIN", 56), {0, 470});
    build::portrait(label(engine, "FreeModeHint", root, {0, 250}, {900, 36},
                          "Tap the spinner to spin it: every 5 taps pay 5 coins!", 26, plat::Color::hex(0xFFFFFF, 0.9f),
                          false),
                    {0, 390}, plat::Vec2{640, 72});
    // coinBadge hands its text object back through this last argument, so the loop can be given it
    // only after the call.
    plat::SceneObject* coins = nullptr;
    build::anchor(coinBadge(engine, "coinBar", root, {-505, 315}, "coinsText", coins), plat::Anchor::TopLeft);
    loop->coinsText = coins;
    build::anchor(roundButton(engine, "pause", root, {575, 305}, 78, "icon/home", "", pal::kButtonOrange, [l] { l->pause(); }),
                  plat::Anchor::TopRight);

    // The spinner itself: pressing it speeds it up, letting go lets it slow down.
    plat::SceneObject* fidget = build::button(engine, "Fidget", root, {0, -10}, {420, 420}, "", nullptr,
                                              plat::Color::white(), "spinner/1");
    // The button was built without a click action because holding matters here: press and release
    // are separate events, and each needs its own handler.
    auto* button = fidget->get<plat::UIButton>();
    button->onPress = [l] { l->fidgetspiner(); };
    button->onRelease = [l] { l->reducespiner(); };
    button->pressedScale = 0.97f;
    // Locked while it turns too fast: a little faded, not greyed out.
    button->disabledTint = plat::Color{1, 1, 1, 0.8f};
    loop->Fidget = fidget;

    // A root object of its own, apart from the canvas, carrying the menu's clip list.
    plat::SceneObject* sounds = build::object(engine, "AudioClipManager", nullptr);
    sounds->add<AudioClipManager>()->Sounds = sound::menuClips();
}

}  // namespace scenes
