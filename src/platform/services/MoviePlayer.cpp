/*
 * Plays a timed splash animation built from scene objects on a canvas of its own. playFullScreen
 * creates the player, and from then on either update, when the time is up, or the full-screen
 * button ends it through skip. g_playing holds the current player and is what isPlaying reports,
 * so every way out has to clear it.
 */
#include "platform/services/MoviePlayer.h"

#include <fmt/format.h>

#include "platform/core/Build.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"

namespace plat {
namespace {

MoviePlayer* g_playing = nullptr;
constexpr int kMovieCanvasOrder = 2000;   // above the scenes, the kit and the services
constexpr float kSpinDegreesPerSecond = -540.0f;

}  // namespace

MoviePlayer* MoviePlayer::playFullScreen(const std::string& file, Color background, MovieControlMode controls,
                                         MovieScalingMode scaling) {
    Engine* engine = Engine::current();
    if (!engine) return nullptr;
    // Ends the running movie first, so that only one player is current at a time.
    if (g_playing) g_playing->skip();
    // The controls and scaling only matter to a real movie; the splash always fits the screen.
    (void)controls;
    (void)scaling;
    SceneObject* root = build::canvas(*engine, "SplashVideo", kMovieCanvasOrder);
    root->keepAcrossLoads();
    auto* player = root->add<MoviePlayer>();
    player->file_ = file;
    player->startedAt_ = Time::unscaledTime();
    player->build(background);
    g_playing = player;
    // Logs the duration as it stands at the start; a caller may still change it on the returned
    // player, since update reads it each frame.
    log::info("MoviePlayer: playing " + file + " for " + fmt::format("{:g}", player->duration) + " s");
    return player;
}

bool MoviePlayer::isPlaying() { return g_playing != nullptr; }

void MoviePlayer::build(Color background) {
    Engine& e = engine();
    SceneObject* root = &object();
    // The whole screen is the skip button.
    build::button(e, "SplashSkip", root, {0, 0, 0}, {1280, 720}, "", [this] { skip(); }, background, "ui/shade");
    SceneObject* glow = build::image(e, "SplashGlow", root, {0, 40, 0}, {520, 520}, "ui/glow", Color::hex(0x38A3FF, 0.6f));
    (void)glow;
    SceneObject* spinner = build::image(e, "SplashSpinner", root, {0, 40, 0}, {300, 300}, "spinner/1");
    Tween::scale(spinner, {1, 1, 1}, 0.6f).from({0, 0, 0}).ease(Ease::Spring).unscaled();
    spinner_ = spinner;
    SceneObject* title = build::text(e, "SplashTitle", root, {0, -220, 0}, {900, 90}, "Spinner Arena", 72,
                                     Color::white(), true);
    Tween::alpha(title, 0, 0.8f).from().delay(0.3f).unscaled();
}

void MoviePlayer::update() {
    if (ended_) return;
    // Turns by elapsed time, not by frame: -540 degrees per second is one and a half turns, or -9
    // degrees in a frame of 1/60 s.
    if (spinner_) spinner_->setLocalEuler({0, 0, spinner_->localEuler().z + kSpinDegreesPerSecond * Time::unscaledDeltaTime()});
    if (Time::unscaledTime() - startedAt_ >= duration) skip();
}

void MoviePlayer::skip() {
    // Makes repeated calls harmless, for example a tap arriving after the time ran out.
    if (ended_) return;
    ended_ = true;
    if (g_playing == this) g_playing = nullptr;
    log::info("MoviePlayer: finished " + file_);
    engine().destroy(&object());
}

void MoviePlayer::onDestroy() {
    // Covers a player destroyed without skip, which would otherwise leave g_playing dangling. The
    // comparison protects a newer player.
    if (g_playing == this) g_playing = nullptr;
}

}  // namespace plat
