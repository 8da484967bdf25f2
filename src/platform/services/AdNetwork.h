// The simulated advertising network, behind the calls a real ad SDK offers: start it, load an
// advert of a kind, show a loaded full-screen advert, show or hide a banner or a medium
// rectangle. Adverts need a connection (plat::Network), take a load time, and may not fill;
// both come from the settings. They are drawn on the layer given in `canvas` (the kit's canvas):
//   - interstitial and app-open: a full-screen card whose close button appears after 2 s;
//   - rewarded and rewarded interstitial: a full-screen card with a 5 s countdown; the reward is
//     earned only when the countdown runs out (the card then closes); closing early forfeits it;
//   - banner and medium rectangle: a strip at their position.
// While a full-screen card is up the game behind it stands still, as on a phone whose screen an
// advert takes: the network holds the engine's time (and with it the music) under the reason
// "advert" from the show to the close, whatever else paused or resumes the game meanwhile.
// Every answer (load finished, reward earned, card closed) runs on the main thread from this
// component's update, once. ServiceAnswers can force the answers for tests and tools.
//
//   auto* net = plat::AdNetwork::instance();
//   net->initialize([net] { net->load(plat::AdKind::Rewarded); });
//   if (!net->showFullScreen(plat::AdKind::Rewarded, [] { grantReward(); })) net->load(plat::AdKind::Rewarded);
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/LiveInstance.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/services/HandOff.h"

namespace plat {

enum class AdKind { Interstitial, Rewarded, RewardedInterstitial, AppOpen, Banner, MediumRectangle };
inline constexpr int kAdKindCount = 6;
/// "interstitial", "rewarded", "rewardedInterstitial", "appOpen", "banner", "mediumRectangle".
const char* adKindName(AdKind kind);

/// Where a banner or medium rectangle sits on the screen.
enum class AdPosition { Top, Bottom, Center, TopLeft, TopRight, BottomLeft, BottomRight };

/// Size of a banner or medium rectangle in canvas units.
struct AdSize {
    float width = 640;
    float height = 100;
    /// The standard banner.
    static constexpr AdSize banner() { return {640, 100}; }
    /// The standard medium rectangle.
    static constexpr AdSize mediumRectangle() { return {600, 500}; }
};

struct AdNetworkSettings {
    /// Seconds a load takes, per kind (index = AdKind).
    std::array<float, kAdKindCount> loadSeconds{1.0f, 1.5f, 1.5f, 1.5f, 0.5f, 0.5f};
    /// Chance in [0, 1] that a load fills, per kind.
    std::array<float, kAdKindCount> fill{1, 1, 1, 1, 1, 1};
    /// Seconds before an interstitial's close button appears.
    float closeButtonDelay = 2.0f;
    /// Length of a rewarded advert's countdown.
    float rewardSeconds = 5.0f;
    /// Seed of the fill draws (kept apart from the game's random numbers).
    unsigned fillSeed = 1;

    bool operator==(const AdNetworkSettings&) const = default;
};

class AdNetwork : public Component, public LiveInstance<AdNetwork> {
public:
    PLAT_COMPONENT(AdNetwork)

    /// The reason under which a full-screen card holds the engine's time.
    static constexpr const char* kTimeHold = "advert";

    AdNetworkSettings settings;
    /// Where adverts are drawn (the kit's canvas); null: the services' own canvas.
    Ref<SceneObject> canvas;

    void awake() override;
    void update() override;
    void onDestroy() override;

    /// Starts the network once; `done` runs on the next update (also when already started).
    void initialize(std::function<void()> done = {});
    bool isInitialized() const { return initialized_; }

    /// Starts loading an advert of `kind` unless one is loaded or loading. `done(filled)` runs
    /// when the load ends; it fails when offline, not started, or not filled.
    void load(AdKind kind, std::function<void(bool filled)> done = {});
    bool isLoaded(AdKind kind) const;
    bool isLoading(AdKind kind) const;

    /// Shows a loaded full-screen advert (interstitial, rewarded, rewarded interstitial,
    /// app-open). Returns false, and runs nothing, when it cannot be shown: offline, not loaded,
    /// another card up, or the answers say unavailable. `onEarned` runs once when a rewarded
    /// kind pays; `onClosed(earned)` runs once when the card goes.
    bool showFullScreen(AdKind kind, std::function<void()> onEarned = {},
                        std::function<void(bool earned)> onClosed = {});
    /// The player's press on the card's close button (forfeits a reward still counting down).
    void closeShowing();
    /// The kind of the card shown now, if any.
    std::optional<AdKind> showing() const { return showing_; }
    bool closeButtonShown() const;
    /// Seconds left on a rewarded countdown (0 when none).
    float rewardSecondsLeft() const;

    /// Loads and shows a banner at `position` (after its load time, when online).
    void showBanner(AdPosition position, AdSize size = AdSize::banner());
    void hideBanner();
    bool bannerShown() const { return bool(banner_); }
    /// Loads and shows a medium rectangle at `position`.
    void showMediumRectangle(AdPosition position, AdSize size = AdSize::mediumRectangle());
    void hideMediumRectangle();
    bool mediumRectangleShown() const { return bool(mrec_); }

    /// Canvas position of an advert of `size` placed at `position`.
    static Vec2 placement(AdPosition position, AdSize size);
    /// The anchor of the window a strip at `position` holds to.
    static Vec2 anchorOf(AdPosition position);

private:
    enum class Slot { Empty, Loading, Loaded };
    bool isRewardedKind(AdKind kind) const;
    bool answersUnavailable(AdKind kind) const;
    void finishLoad(AdKind kind, std::function<void(bool)> done);
    void drawCard(AdKind kind);
    void endCard(bool earned);
    void tickCard();
    void showStrip(AdKind kind, AdPosition position, AdSize size, Ref<SceneObject>& into, int& request);
    /// Takes the strip down, and forgets a request of it still loading.
    void hideStrip(Ref<SceneObject>& strip, int& request);

    HandOff handOff_;
    bool initialized_ = false;
    std::array<Slot, kAdKindCount> slots_{};
    unsigned fillState_ = 1;

    std::optional<AdKind> showing_;
    Ref<SceneObject> card_;
    Ref<SceneObject> closeButton_;
    Ref<SceneObject> countdownText_;
    double shownAt_ = 0;
    bool autoFinish_ = false;   // answers: complete or close at the next update
    bool autoEarn_ = false;
    std::function<void()> onEarned_;
    std::function<void(bool)> onClosed_;

    Ref<SceneObject> banner_;
    Ref<SceneObject> mrec_;
    int bannerRequest_ = 0;     // a hide cancels a banner still loading
    int mrecRequest_ = 0;
};

}  // namespace plat
