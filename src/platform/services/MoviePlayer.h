// A full-screen movie player as a phone offers one, standing in for a movie file: there is no
// movie decoder, so "playing" a movie shows the game's own generated splash animation (a
// spinning spinner and the title on the movie's background colour) for `duration` seconds of
// unscaled time. A tap anywhere skips it. The player sits on its own canvas above everything,
// kept across scene loads, and removes itself when done.
//
//   plat::MoviePlayer::playFullScreen("SplashVideo.mp4", plat::Color::black(),
//                                     plat::MovieControlMode::Hidden, plat::MovieScalingMode::AspectFit);
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace plat {

enum class MovieControlMode { Full, Minimal, CancelOnInput, Hidden };
enum class MovieScalingMode { None, AspectFit, AspectFill, Fill };

class MoviePlayer : public Component {
public:
    PLAT_COMPONENT(MoviePlayer)

    /// Starts playing `file` over everything; returns the player (null without an engine).
    static MoviePlayer* playFullScreen(const std::string& file, Color background, MovieControlMode controls,
                                       MovieScalingMode scaling);
    /// True while a movie plays.
    static bool isPlaying();

    /// Seconds the splash lasts.
    float duration = 2.5f;

    void update() override;
    void onDestroy() override;

    /// Ends the movie now (a tap does this).
    void skip();
    const std::string& file() const { return file_; }

private:
    void build(Color background);

    std::string file_;
    double startedAt_ = 0;
    bool ended_ = false;
    Ref<SceneObject> spinner_;
};

}  // namespace plat
