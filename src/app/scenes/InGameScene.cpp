/*
 * Builds the match scene in code: arena, pickups, opponents, camera, heads-up display and the
 * template for the player's spinner. buildInGame loads the settings first, because the helpers
 * read them through the shared settings() object, and then creates the GameManager, whose fields
 * the helpers fill with what they build. Food pieces and opponents are made in advance and left
 * switched off until the match needs them. The player's own piece is not built here but passed to
 * the roster as a function to call later. Touches on the display travel back to the GameManager
 * through callbacks that hold a plain pointer to it.
 */
#include "app/scenes/InGameScene.h"

#include <string>

#include "app/SceneConfig.h"
#include "app/scenes/InGameSettings.h"
#include "app/scenes/MatchPages.h"
#include "app/scenes/RewardPopups.h"
#include "app/sound/GameClips.h"
#include "arena/ArenaBorder.h"
#include "arena/ArenaLayers.h"
#include "arena/BoosterKinds.h"
#include "arena/SpeedBooster.h"
#include "arena/camFallower.h"
#include "arena/coinController.h"
#include "arena/dummyPlayer.h"
#include "arena/enemyController.h"
#include "arena/foodPickUp.h"
#include "arena/foodPickUpType2.h"
#include "arena/playerController.h"
#include "input/Virtualjoystick.h"
#include "match/ConnectAndJoinRandom.h"
#include "match/GameManager.h"
#include "match/OnJoinedInstantiate.h"
#include "platform/core/Build.h"
#include "platform/core/ObjectPool.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Sprite.h"
#include "platform/services/AdNetwork.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UITouchBlocker.h"
#include "sound/AudioClipManager.h"
#include "util/FPSHUD.h"
#include "util/ScaleObj.h"
#include "util/loopRotate.h"

using app::readAssetLines;
using app::SceneConfig;
using arena::ArenaBorder;
using arena::camFallower;
using arena::coinController;
using arena::dummyPlayer;
using arena::enemyController;
using arena::foodPickUp;
using arena::foodPickUpType2;
using arena::playerController;
using arena::SpeedBooster;
using input::Virtualjoystick;
using match::ConnectAndJoinRandom;
using match::GameManager;
using match::OnJoinedInstantiate;
using sound::AudioClipManager;
using util::FPSHUD;
using util::loopRotate;
using util::ScaleObj;

namespace scenes {
namespace {

// Sizes of the arena's pictures at scale 1, in world units.
constexpr float kSpinnerSize = 4.0f;    // a spinner of scale 1 is 4 units across
// Slightly less than half the drawn size: a picture 4 units across reaches 2.0 from its centre,
// the body 1.9. Two spinners of scale 1 therefore touch when their centres are 3.8 apart, with
// their pictures overlapping a little.
constexpr float kSpinnerRadius = 1.9f;  // its solid body
// Pickup sizes are widths; the collider radius is half of them, so food of 0.7 gets a radius of
// 0.35. Changing a size here changes picture and body together.
constexpr float kFoodSize = 0.7f;
constexpr float kCoinSize = 0.9f;
// Upright, the banner advert spans nearly the whole width at the bottom: the bottom corners'
// controls stand above its strip.
constexpr plat::Vec2 kOverBanner{0, plat::AdSize::banner().height};
constexpr float kBoosterSize = 1.0f;

// Shared by the names and masses of both the opponents and the player.
const plat::Color kLabelColor = plat::Color::hex(0xffffff);

// The match scene's settings, read once per build.
InGameSettings& settings() {
    // Lives on between builds, so buildInGame has to assign it anew before calling a helper;
    // otherwise the helper would work with the defaults or the previous build's values.
    static InGameSettings s;
    return s;
}

// Common base of food, coins, boosters and scattered food: an object with tag, layer and circle
// collider. The collider's last argument is true here, while the spinners' solid bodies pass
// false. The caller adds the picture and the behaviour.
plat::SceneObject* pickup(plat::Engine& engine, const std::string& name, plat::SceneObject* parent,
                          const std::string& tag, int layer, float radius,
                          plat::BodyKind kind = plat::BodyKind::Static) {
    plat::SceneObject* o = build::object(engine, name, parent);
    o->setTag(tag);
    o->setLayer(layer);
    o->add<plat::CircleCollider>(radius, kind, true);
    return o;
}

plat::SceneObject* scatteredFood(plat::Engine& engine, plat::SceneObject* parent, plat::Vec2 limits) {
    // Scattered food glides by being placed anew each step, like any pickup that jumps, so its
    // body stays static: moving bodies would each cost the physics an island to solve.
    plat::SceneObject* o = pickup(engine, "foodType2", parent, "foodType2", arena::FoodLayer, kFoodSize * 0.5f);
    // Drawn one order above the resting food, which uses order 0.
    build::sprite(o, "food/0", kFoodSize, plat::Color::white(), 1);
    o->add<foodPickUpType2>()->limits = limits;
    return o;
}

// Lays the floor, draws the walls and adds the border. The wall pictures carry no colliders; the
// ArenaBorder object at the end is given the limits, so drawing and limits have to be derived from
// the same centre and half size.
void buildArena(plat::Engine& engine, GameManager& gm) {
    // Floor tiles, tinted by the match driver with one of the background colours.
    plat::SceneObject* bg = build::object(engine, "BackGroundParent", nullptr, {0, 0, 5});
    // half is measured from the centre to a wall's inside face, so the arena spans c - half to c +
    // half.
    const plat::Vec2 c = settings().centre(), half = settings().wallLimit();
    const float tile = 6.0f;
    int n = 0;
    // The floor runs two tiles past the walls, so that a view near the edge still shows ground.
    // With a half width of 30 the tile centres go from -42 to 42 in steps of 6, which makes 15
    // columns.
    for (float y = -half.y - 2 * tile; y <= half.y + 2 * tile; y += tile)
        for (float x = -half.x - 2 * tile; x <= half.x + 2 * tile; x += tile) {
            plat::SceneObject* t = build::object(engine, "bgTile" + std::to_string(n++), bg, {c.x + x, c.y + y, 0});
            build::sprite(t, "background/tile", tile, plat::Color::white(), -100);
        }
    // The walls, drawn along the border's inside faces: the top and bottom rows, then the sides.
    plat::SceneObject* walls = build::object(engine, "ArenaWalls", nullptr, {0, 0, 4});
    // Wall tiles are centred half a tile outside the limit, which puts their inner face exactly on
    // it: with a limit of 30 the centre is at 30.75 and the face at 30.
    const float w = 1.5f;
    // The counter starts again for the wall names and is shared by the four sides through the
    // lambda's reference capture.
    n = 0;
    auto wall = [&](float x, float y) {
        plat::SceneObject* t = build::object(engine, "wall" + std::to_string(n++), walls, {c.x + x, c.y + y, 0});
        build::sprite(t, "background/border", w, plat::Color::hex(0xFF8A65), -90);
    };
    // Runs one tile past the limit at both ends, so the rows also cover the corners. For a half
    // width of 30 that is -31.5 to 31.5, or 43 tiles a row.
    for (float a = -half.x - w; a <= half.x + w; a += w) {
        wall(a, half.y + w / 2);
        wall(a, -half.y - w / 2);
    }
    for (float a = -half.y - w; a <= half.y + w; a += w) {
        wall(half.x + w / 2, a);
        wall(-half.x - w / 2, a);
    }
    // The parent and the colours go to the match driver together, since it tints the floor tiles
    // found under this object.
    gm.BackGroundParent = bg;
    gm.BGColorList = settings().BGColorList;
    plat::SceneObject* border = build::object(engine, "ArenaBorder", nullptr);
    border->setLayer(arena::BorderLayer);
    // Takes the lower left and upper right corners, the same lines on which the drawn walls have
    // their inside faces.
    border->add<ArenaBorder>(c - half, c + half);
}

// Creates the resting food, coins and boosters, the pool of scattered food and the ghosts, in the
// amounts the settings give; a count of zero leaves an empty parent. The parents of food and
// ghosts are stored in the manager, so later code can reach the pieces through them.
void buildPickups(plat::Engine& engine, GameManager& gm) {
    const InGameSettings& cfg = settings();
    // One mask of the spinners' layers, given to food, coins and boosters alike as their
    // ristrictMask.
    const plat::LayerMask restrict = arena::spinnerMask();

    plat::SceneObject* foods = build::object(engine, "FoodParticleParent", nullptr);
    for (int i = 0; i < cfg.foodCount; ++i) {
        plat::SceneObject* f = pickup(engine, "food" + std::to_string(i), foods, "food", arena::FoodLayer, kFoodSize * 0.5f);
        // The eight food pictures repeat in turn: piece 9 gets food/1.
        build::sprite(f, "food/" + std::to_string(i % 8), kFoodSize, plat::Color::white(), 0);
        f->add<foodPickUp>()->ristrictMask = restrict;
        f->setActive(false);  // scattered by the roster at the start
    }
    gm.FoodParticleParent = foods;

    plat::SceneObject* coins = build::object(engine, "CoinsParent", nullptr);
    for (int i = 0; i < cfg.coinCount; ++i) {
        // Coins and boosters share PickupLayer while food has its own layer; the opponents' food
        // mask covers both. Unlike the food, coins stay switched on after building.
        plat::SceneObject* c = pickup(engine, "coin" + std::to_string(i), coins, "coin", arena::PickupLayer, kCoinSize * 0.5f);
        build::sprite(c, "coin", kCoinSize, plat::Color::white(), 1);
        c->add<coinController>()->ristrictMask = restrict;
        c->add<ScaleObj>();
    }
    plat::SceneObject* boosters = build::object(engine, "BoostersParent", nullptr);
    for (int i = 0; i < cfg.boosterCount; ++i) {
        // The kinds take turns, in the order of their table.
        const arena::BoosterKind& kind = arena::kBoosterKinds[static_cast<std::size_t>(i) % arena::kBoosterKinds.size()];
        const std::string tag(kind.tag);
        // The tag carries the booster's kind and the name adds the running number, so pieces of
        // one kind share a tag but not a name.
        plat::SceneObject* b = pickup(engine, tag + "_" + std::to_string(i), boosters, tag, arena::PickupLayer, kBoosterSize * 0.5f);
        build::sprite(b, "booster/" + std::to_string(kind.pictureLevel), kBoosterSize, plat::Color::white(), 1);
        b->add<SpeedBooster>()->ristrictMask = restrict;
        // Turns the booster's own object, which is harmless to its collider because a circle looks
        // the same at any angle.
        b->add<loopRotate>()->speed = 60;
    }

    // Index k holds food/k. The list has the same eight pictures the resting food cycles through,
    // so the 8 here and the remainder above belong together.
    for (int i = 0; i < 8; ++i) gm.dotSprites.push_back(plat::Sprites::get("food/" + std::to_string(i)));
    const plat::Vec2 scatterLimits = cfg.scatterLimit();
    // The function is kept by the pool and makes a piece when called, so it captures the limits by
    // value; a reference to the local variable would dangle once this function returns. Code that
    // takes pieces from the pool has to use exactly this name.
    plat::ObjectPool::registerPool("food_Die", [scatterLimits](plat::Engine& e, plat::SceneObject* parent) {
        return scatteredFood(e, parent, scatterLimits);
    }, cfg.scatteredPoolSize);

    // Ghosts get a picture and their behaviour but no collider, tag or layer.
    plat::SceneObject* ghosts = build::object(engine, "dummyPlayersParent", nullptr);
    for (int i = 0; i < cfg.ghostCount; ++i) {
        plat::SceneObject* g = build::object(engine, "dummyPlayer" + std::to_string(i), ghosts);
        build::sprite(g, "food/0", kFoodSize, plat::Color::white(), 2);
        g->add<dummyPlayer>();
    }
    gm.dummyPlayersParent = ghosts;
}

// Builds the largest number of opponents a match can use, all switched off. Each is a solid body
// with its picture, head and two labels as children, so the parts move along with the body.
void buildOpponents(plat::Engine& engine, GameManager& gm) {
    plat::SceneObject* parent = build::object(engine, "AIPlayersParent", nullptr);
    const int count = settings().opponentCount;
    // Two separate searches for the controller: hunt covers the spinners' layers, food joins the
    // food and pickup layers so that coins and boosters count as well.
    const plat::LayerMask hunt = arena::spinnerMask();
    const plat::LayerMask food = plat::PhysicsLayers::bit(arena::FoodLayer) | plat::PhysicsLayers::bit(arena::PickupLayer);
    for (int i = 0; i < count; ++i) {
        plat::SceneObject* body = build::object(engine, "AIPlayer" + std::to_string(i + 1), parent);
        body->setTag("Enemy");
        body->setLayer(arena::EnemyLayer);
        body->add<plat::CircleCollider>(kSpinnerRadius, plat::BodyKind::Dynamic, false);
        // The parts step towards the camera, which sits at z -10: picture at -0.1, head at -0.15,
        // labels at -0.2.
        plat::SceneObject* image = build::object(engine, "spinnerImage", body, {0, 0, -0.1f});
        build::sprite(image, "spinner/2", kSpinnerSize, plat::Color::white(), 10);
        // The rotation sits on the picture and not on the body. Head and labels are the picture's
        // siblings, so they do not turn with it; on the body it would spin the text too.
        image->add<loopRotate>();
        plat::SceneObject* head = build::object(engine, "headImage", body, {0, 0, -0.15f});
        build::sprite(head, "head/2", kSpinnerSize * 0.31f, plat::Color::white(), 11);
        plat::SceneObject* name = build::object(engine, "playerNameTxtObj", body, {0, 0.35f, -0.2f});
        // The texts are placeholders; the controller receives both label objects below so that it
        // can write to them.
        build::worldText(name, "", 0.8f, kLabelColor);
        plat::SceneObject* massTxt = build::object(engine, "playerMassTxtObj", body, {0, -0.5f, -0.2f});
        build::worldText(massTxt, "0", 0.65f, kLabelColor);
        auto* enemy = body->add<enemyController>();
        enemy->playerMask = hunt;
        enemy->foodMask = food;
        enemy->playerNameTxtObj = name;
        enemy->playerMassTxtObj = massTxt;
        body->setActive(false);  // the match driver switches the opponents that take part on
        gm.AIPlayers.emplace_back(body);
    }
}

// Places the camera in front of the arena, whose floor lies at z 5 and whose walls lie at z 4. The
// view size set here is only the starting one.
void buildCamera(plat::Engine& engine) {
    plat::SceneObject* cam = build::object(engine, "Main Camera", nullptr, {0, 0, -10});
    auto* camera = cam->add<plat::Camera>();
    camera->orthographicSize = settings().cameraStartSize;
    camera->background = plat::Color::hex(0x9FD3F0);
    cam->add<camFallower>();
}

// Builds the on-screen controls, texts and dialogs and stores in the manager those it has to
// change during a match. Returns the canvas so that buildInGame can hang the video offer on it.
plat::SceneObject* buildHud(plat::Engine& engine, GameManager& gm) {
    plat::SceneObject* canvas = build::canvas(engine, "Canvas", 0);
    const plat::Color ink = plat::Color::hex(0x23304A);

    // Coin balance, top left.
    plat::SceneObject* coinBar = build::image(engine, "coinBar", canvas, {-520, 315}, {220, 64}, "ui/button",
                                              plat::Color::hex(0xFFFFFF, 0.85f));
    build::anchor(coinBar, plat::Anchor::TopLeft);
    build::image(engine, "coinIcon", coinBar, {-78, 0}, {52, 52}, "icon/coin");
    // Only the number is stored in the manager; the bar and the icon never change after this.
    gm.myCoinsTxt = build::text(engine, "myCoinsTxt", coinBar, {22, 0}, {150, 50}, "0", 30, ink, true);

    // Frames per second, bottom left.
    plat::SceneObject* fps = build::text(engine, "FPSHUD", canvas, {-560, -335}, {140, 30}, "", 18, ink);
    fps->add<FPSHUD>();
    build::liftUpright(build::anchor(fps, plat::Anchor::BottomLeft), kOverBanner);

    // Split button, placed opposite the joystick by the joystick itself.
    gm.splitBtn = build::button(engine, "splitBtn", canvas, {-520, -200}, {150, 150}, "", nullptr,
                                plat::Color::hex(0xFF7A59), "ui/circle");
    // Anchored first to the corner and then given its upright lift, like the frame counter and the
    // joystick, so the three clear the banner strip by the same amount.
    build::liftUpright(build::anchor(gm.splitBtn.get(), plat::Anchor::BottomLeft), kOverBanner);
    build::image(engine, "splitIcon", gm.splitBtn.get(), {0, 0}, {90, 90}, "icon/split");
    {
        GameManager* g = &gm;
        // The handler keeps a plain pointer to the manager, so the manager must not be destroyed
        // while this button can still be pressed.
        build::setClick(gm.splitBtn.get(), [g] { g->splitClick(); });
    }
    // Starts hidden; the manager holds the button and can switch it on.
    gm.splitBtn->setActive(false);

    // The joystick: a parent that moves, the background that takes touches, the knob.
    plat::SceneObject* stick = build::panel(engine, "JoyStickParent", canvas, {430, -170}, {1, 1});
    build::liftUpright(build::anchor(stick, plat::Anchor::BottomRight), kOverBanner);
    // The readings run from -1 to 1 across the background when its pivot is its bottom-right
    // corner (bottom-left for the other mapping), so the rectangle hangs off that corner and
    // the knob rests at its middle.
    const float pad = 240;
    const int sidecount = settings().joystickSidecount;
    // Mirrors the layout for the two mappings: 1 hangs the pad off its bottom-right corner, -1 off
    // its bottom-left.
    const float side = sidecount == 0 ? 1.0f : -1.0f;
    // Position and pivot cancel out, so the pad stays centred on its parent either way. For side 1
    // the pivot corner is at (120, -120) and the 240 wide pad reaches back to -120; for side -1
    // the corner is at (-120, -120) and it reaches forward to 120.
    plat::SceneObject* bgImage = build::image(engine, "Bgimage", stick, {side * pad / 2, -pad / 2}, {pad, pad},
                                              "joystick/base", plat::Color::hex(0xFFFFFF, 0.9f));
    bgImage->get<plat::UIRect>()->pivot = {sidecount == 0 ? 1.0f : 0.0f, 0.0f};
    // Placed relative to the pad's pivot corner, so half a pad inwards and half a pad up is the
    // middle: (-120, 120) from the bottom-right corner, (120, 120) from the bottom-left.
    build::image(engine, "Joystickimage", bgImage, {-side * pad / 2, pad / 2}, {110, 110}, "joystick/knob");
    auto* js = bgImage->add<Virtualjoystick>();
    // Has to be the same value that chose the pivot above, or the readings would not match the
    // rectangle.
    js->Sidecount = sidecount;
    js->Bgimage = bgImage;

    // Leaderboard, top right: the largest spinners by mass.
    plat::SceneObject* board = build::image(engine, "leaderBoard", canvas, {505, 170}, {250, 200}, "ui/panel",
                                            plat::Color::hex(0xFFFFFF, 0.75f));
    build::anchor(board, plat::Anchor::TopRight);
    for (int k = 0; k < settings().leaderboardRows; ++k) {
        // Rows are 36 apart, starting 72 above the panel's middle. Five rows end at -72 and fit
        // the 200 high panel; a sixth would be centred at -108, below its edge.
        plat::SceneObject* row = build::text(engine, "LBRow" + std::to_string(k + 1), board, {-20, 72 - 36.0f * k},
                                             {190, 32}, "", 22, ink, k == 0);
        row->get<plat::UIText>()->ellipsis = true;  // a long name is cut, never wrapped over the panel
        // The mass is a child of the name row, so switching the row off hides both.
        build::text(engine, "LBMass", row, {105, 0}, {60, 32}, "", 22, ink, true);
        gm.playersNameListLB.emplace_back(row);
        // Rows start hidden, so places without a spinner show nothing until the manager fills
        // them.
        row->setActive(false);
    }

    // Challenge texts: the introduction card, the live clock / size / kills, and the goal.
    plat::SceneObject* infoHolder = build::panel(engine, "challengeModeInfoPopParent", canvas, {0, 0}, {1, 1});
    plat::SceneObject* infoPop = build::image(engine, "challengeModeInfoPop", infoHolder, {0, 0}, {620, 240},
                                              "ui/panel", plat::Color::hex(0xFFFFFF));
    build::text(engine, "challengeIntroTxt", infoPop, {0, 0}, {580, 120}, "", 38, ink, true);
    gm.challengeModeInfoPop = infoPop;
    // The clock, like the goal text below it, hangs on a 1 by 1 holder. The holder carries the
    // anchoring to the top edge, which leaves the text's own position at zero.
    plat::SceneObject* timeHolder = build::anchor(
        build::panel(engine, "playTimeDisplayParent", canvas, {0, 320}, {1, 1}), plat::Anchor::Top);
    gm.playTimeDisplay = build::text(engine, "playTimeDisplay", timeHolder, {0, 0}, {300, 50}, "00:00", 36, ink, true);
    plat::SceneObject* goalHolder = build::anchor(
        build::panel(engine, "challengeModeInfoParent", canvas, {0, 280}, {1, 1}), plat::Anchor::Top);
    gm.challengeModeInfo = build::text(engine, "challengeModeInfo", goalHolder, {0, 0}, {600, 36}, "", 22, ink);

    // Pause button and its dialog.
    GameManager* g = &gm;
    // The click action can be passed directly here, because the pointer g already exists by now.
    gm.pauseButton = build::button(engine, "pauseClick", canvas, {590, 320}, {72, 72}, "",
                                   [g] { g->pauseClick(); }, plat::Color::hex(0x4C7DFF), "ui/circle");
    build::anchor(gm.pauseButton.get(), plat::Anchor::TopRight);
    // Looks the button up by the name it was given just above, so renaming the button means
    // changing this string as well.
    build::image(engine, "pauseIcon", engine.find("pauseClick"), {0, 0}, {40, 40}, "icon/pause");
    plat::SceneObject* pause = build::image(engine, "pausePop", canvas, {0, 0}, {1280, 720}, "ui/shade",
                                            plat::Color::hex(0x000000, 0.55f));
    // The built size fits the 1280 by 720 layout; stretching makes the shade cover screens of
    // other shapes too.
    build::stretch(pause);
    plat::SceneObject* pausePanel = build::image(engine, "pausePanel", pause, {0, 0}, {560, 300}, "ui/panel",
                                                 plat::Color::white());
    build::text(engine, "pauseTitle", pausePanel, {0, 80}, {500, 60}, "Leave the match?", 40, ink, true);
    build::button(engine, "pauseYesClick", pausePanel, {-120, -60}, {200, 80}, "Yes", [g] { g->pauseYesClick(); },
                  plat::Color::hex(0xFF5A5F));
    build::button(engine, "pauseNoClick", pausePanel, {120, -60}, {200, 80}, "No", [g] { g->pauseNoClick(); },
                  plat::Color::hex(0x38C172));
    // Switched off only after its children exist; hiding the shade hides the panel and both
    // buttons with it.
    pause->setActive(false);
    gm.pausePop = pause;

    // No-network dialog.
    plat::SceneObject* noNet = build::image(engine, "noNetPopObj", canvas, {0, 0}, {1280, 720}, "ui/shade",
                                            plat::Color::hex(0x000000, 0.55f));
    build::stretch(noNet);
    plat::SceneObject* noNetPanel = build::image(engine, "noNetPop", noNet, {0, 0}, {560, 260}, "ui/panel",
                                                 plat::Color::white());
    build::image(engine, "noNetIcon", noNetPanel, {0, 50}, {90, 90}, "icon/wifi_off", ink);
    build::text(engine, "noNetTxt", noNetPanel, {0, -55}, {520, 50}, "No internet connection", 32, ink, true);
    // The manager keeps two handles: the whole dialog with its shade, and the panel alone.
    gm.noNetPopObj = noNet;
    gm.noNetPop = noNetPanel;

    // The loading cover, hidden once the player's spinner is placed.
    gm.loadingImg = build::image(engine, "loadingImg", canvas, {0, 0}, {1280, 720}, "ui/shade",
                                 plat::Color::hex(0x2B6CB0));
    // The cover has to stop touches as well as hide the view, since the controls beneath it
    // already exist while the match is loading.
    gm.loadingImg->add<plat::UITouchBlocker>();
    build::stretch(gm.loadingImg.get());
    build::text(engine, "loadingTxt", gm.loadingImg.get(), {0, 0}, {600, 80}, "Loading...", 44,
                plat::Color::white(), true);

    buildMatchPages(engine, canvas);
    return canvas;
}

}  // namespace

// Builds one player's spinner under the given parent. It has the roster's template signature, so
// the roster can call it whenever a piece is needed. The controller is added early and its part
// fields are filled while the children are created; the piece is ready for use only once the
// function returns.
plat::SceneObject* buildPlayerPiece(plat::Engine& engine, plat::SceneObject* parent) {
    plat::SceneObject* body = build::object(engine, "player", parent);
    body->setTag("Player");
    body->setLayer(arena::PlayerLayer);
    // The same radius and body kind as the opponents, so both sides meet on equal terms at equal
    // scale.
    body->add<plat::CircleCollider>(kSpinnerRadius, plat::BodyKind::Dynamic, false);
    auto* pc = body->add<playerController>();

    plat::SceneObject* arrow = build::object(engine, "PlayerArrow", body);
    // The heading picture is 5 units wide against the spinner's 4 and is drawn at order 9, below
    // the spinner at 10, so only what reaches past the rim shows.
    build::sprite(arrow, "arrow/heading", kSpinnerSize * 1.25f, plat::Color::hex(0xFFFFFF, 0.75f), 9);
    // A bare marker 2.88 units out along the arrow's own x axis, beyond the rim at 2.0. As a child
    // of the arrow it swings round with it.
    build::object(engine, "arrowTip", arrow, {kSpinnerSize * 0.72f, 0, 0});
    pc->PlayerArrow = arrow;

    plat::SceneObject* quad = build::object(engine, "playerQuad", body, {0, 0, -0.1f});
    build::sprite(quad, "spinner/1", kSpinnerSize, plat::Color::white(), 10);
    quad->add<loopRotate>();
    // Unlike an opponent's head, this one is a child of the turning picture and so rotates with
    // it.
    plat::SceneObject* head = build::object(engine, "playerHead", quad);
    build::sprite(head, "head/1", kSpinnerSize * 0.31f, plat::Color::white(), 11);
    pc->playerQuad = quad;
    pc->playerHead = head;

    // Both labels share a parent beside the turning picture, so they can be handled together and
    // do not rotate with the spinner.
    plat::SceneObject* labels = build::object(engine, "playerNameParent", body, {0, 0, -0.2f});
    plat::SceneObject* name = build::object(engine, "playerNameTxtObj", labels, {0, 0.35f, 0});
    build::worldText(name, "", 0.8f, kLabelColor);
    plat::SceneObject* massTxt = build::object(engine, "playerMassTxtObj", labels, {0, -0.5f, 0});
    build::worldText(massTxt, "0", 0.65f, kLabelColor);
    pc->playerNameParent = labels;
    pc->playerNameTxtObj = name;
    pc->playerMassTxtObj = massTxt;

    plat::SceneObject* direction = build::object(engine, "playerDirectionArrow", body);
    build::sprite(direction, "arrow/direction", 1.0f, plat::Color::hex(0xFFFFFF, 0.9f), 12);
    pc->playerDirectionArrow = direction;

    // Sits one full spinner width, 4 units, from the centre in the body's local space, so the
    // distance grows with the body's scale.
    pc->dummyPlayerHead = build::object(engine, "dummyPlayerHead", body, {kSpinnerSize, 0, 0});
    plat::SceneObject* blast = build::object(engine, "blastParticles", body);
    blast->add<plat::ParticleEffect>();
    // The effect is created in advance and kept off; the controller holds it for when it is
    // needed.
    blast->setActive(false);
    pc->blastParticles = blast;
    return body;
}

// Entry point of the scene. The order matters: settings and layers first, then the manager, then
// the helpers that write into it, and the video offer only once the display's canvas exists.
void buildInGame(plat::Engine& engine) {
    settings() = InGameSettings::read(SceneConfig::load("InGame"));
    // Not taken from the file but worked out from the arena's layers, and set before the settings
    // are handed to the manager below so that they include it.
    settings().otherPlayerMask = arena::spinnerMask();
    // Done before the first collider of the scene is created, so the pieces are built against
    // layers that are already defined.
    arena::defineArenaLayers(engine.physics().layers());

    plat::SceneObject* manager = build::object(engine, "GameManager", nullptr);
    auto* gm = manager->add<GameManager>();
    gm->settings = settings();
    gm->onlinePlayerNamesList = readAssetLines("names/online.txt");
    gm->offlinePlayerNamesList = readAssetLines("names/offline.txt");
    // Loads designs until the first missing picture, 64 at most, so the numbering must have no
    // gaps: without spinner/5 the list ends at four, even if spinner/6 exists.
    for (int i = 1; i <= 64; ++i) {
        const plat::Sprite s = plat::Sprites::get("spinner/" + std::to_string(i));
        if (!s.valid()) break;
        gm->fidgetImgs.push_back(s);
        // Added in step with the spinner picture, so one index serves both lists: design 3 is at
        // index 2 in each.
        gm->fidgetHeadImgs.push_back(plat::Sprites::get("head/" + std::to_string(i)));
    }

    buildArena(engine, *gm);
    buildPickups(engine, *gm);
    buildOpponents(engine, *gm);
    // An empty holder for the players' pieces; none is created during the build.
    gm->playerParent = build::object(engine, "playerParent", nullptr);
    buildCamera(engine);
    plat::SceneObject* canvas = buildHud(engine, *gm);
    buildVideoOffer(engine, canvas, settings().videoOfferLooks, settings().videoOfferSpinners);

    plat::SceneObject* roster = build::object(engine, "Roster", nullptr);
    auto* spawner = roster->add<OnJoinedInstantiate>();
    // Stores the function itself, not a finished piece, so a player's spinner comes into being
    // only when the roster calls it.
    spawner->TemplatesToInstantiate.push_back(buildPlayerPiece);
    spawner->otherPlayerMask = arena::spinnerMask();
    roster->add<ConnectAndJoinRandom>();

    plat::SceneObject* sounds = build::object(engine, "AudioClipManager", nullptr);
    sounds->add<AudioClipManager>()->Sounds = sound::matchClips();
}

}  // namespace scenes
