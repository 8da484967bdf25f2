/*
 * Simulates adverts with a queue of timed answers and cards drawn in the game. A load moves its
 * kind's slot from Empty to Loading, and once the load time is up a draw against the fill chance
 * settles it as Loaded or Empty; showing a full-screen advert empties the slot again. One
 * full-screen card can be up at a time: showing_ marks it, update advances it, and endCard takes
 * it down and reports the result. Strips use neither slots nor fill draws; a request counter drops
 * those hidden or replaced while loading. Loads and strips bring no advert until initialize has
 * been called.
 */
#include "platform/services/AdNetwork.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/core/Build.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/Network.h"
#include "platform/services/ServiceAnswers.h"
#include "platform/services/ServiceCards.h"

namespace plat {

namespace {

// Half of the 1280×720 canvas. Positions count from its centre with y up, so the edges lie at ±640
// and ±360.
constexpr Vec2 kCanvasHalf{640, 360};

// The enum's order is the index into slots_, settings.loadSeconds and settings.fill, so a new or
// moved kind must change those arrays and kAdKindCount with it.
int index(AdKind kind) { return static_cast<int>(kind); }

const char* cardName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial: return "InterstitialAd";
        case AdKind::Rewarded: return "RewardedAd";
        case AdKind::RewardedInterstitial: return "RewardedInterstitialAd";
        case AdKind::AppOpen: return "AppOpenAd";
        case AdKind::Banner: return "BannerAd";
        case AdKind::MediumRectangle: return "MediumRectangleAd";
    }
    return "Ad";
}

// Rounds up, so 4.2 seconds left reads "Reward in 5" and the last part of a second still reads 1;
// time past the end is held at 0.
std::string countdownText(float secondsLeft) {
    return "Reward in " + std::to_string(static_cast<int>(std::ceil(std::max(0.0f, secondsLeft))));
}

}  // namespace

const char* adKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded";
        case AdKind::RewardedInterstitial: return "rewardedInterstitial";
        case AdKind::AppOpen: return "appOpen";
        case AdKind::Banner: return "banner";
        case AdKind::MediumRectangle: return "mediumRectangle";
    }
    return "unknown";
}

void AdNetwork::awake() {
    publish();
    // The seed is read once, here, so a later change of the setting does not restart the draws.
    // Seeds 0 and 1 give the same sequence.
    fillState_ = settings.fillSeed == 0 ? 1u : settings.fillSeed;
}

void AdNetwork::onDestroy() {
    withdraw();
    // Apart from endCard this is the one place that lets go of the hold; without it the game would
    // stay stopped after the network is gone.
    if (showing_) engine().releaseTime(kTimeHold);  // the card goes with the network
}

void AdNetwork::update() {
    // Due answers run before the card is advanced, so a card shown by one of these callbacks gets
    // its first tick in the same update.
    handOff_.runDue();
    tickCard();
}

void AdNetwork::initialize(std::function<void()> done) {
    if (!initialized_) log::info("AdNetwork: started");
    initialized_ = true;
    // Handed to the queue even when already started, so the callback does not run inside the
    // caller's own call.
    if (done) handOff_.after(0, std::move(done));
}

bool AdNetwork::isLoaded(AdKind kind) const { return slots_[index(kind)] == Slot::Loaded; }
bool AdNetwork::isLoading(AdKind kind) const { return slots_[index(kind)] == Slot::Loading; }

bool AdNetwork::isRewardedKind(AdKind kind) const {
    return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial;
}

// Banners and medium rectangles have no forced answer, so for them this is false.
bool AdNetwork::answersUnavailable(AdKind kind) const {
    const ServiceAnswers& a = ServiceAnswers::current();
    if (isRewardedKind(kind)) return a.rewarded == RewardedAnswer::Unavailable;
    if (kind == AdKind::Interstitial || kind == AdKind::AppOpen) return a.interstitial == FullScreenAnswer::Unavailable;
    return false;
}

void AdNetwork::load(AdKind kind, std::function<void(bool)> done) {
    Slot& slot = slots_[index(kind)];
    if (slot == Slot::Loaded) {
        if (done) handOff_.after(0, [done] { done(true); });
        return;
    }
    if (slot == Slot::Loading) {
        // The load under way answers this request too.
        if (done) handOff_.after(settings.loadSeconds[index(kind)], [this, kind, done] { done(isLoaded(kind)); });
        return;
    }
    // A refused load leaves the slot Empty, so the caller can simply try again later.
    if (!initialized_ || !Network::isReachable() || answersUnavailable(kind)) {
        if (done) handOff_.after(0, [done] { done(false); });
        return;
    }
    slot = Slot::Loading;
    handOff_.after(settings.loadSeconds[index(kind)], [this, kind, done] { finishLoad(kind, done); });
}

void AdNetwork::finishLoad(AdKind kind, std::function<void(bool)> done) {
    // A small linear congruential generator: the fill draws never disturb the game's random numbers.
    fillState_ = fillState_ * 1664525u + 1013904223u;
    // The top 24 of the state's 32 bits become a number in [0, 1). From seed 1 the first state is
    // 1015568748, which gives 3967065 / 16777216, about 0.236: a fill chance of 0.25 fills and one
    // of 0.2 does not. A chance of 1 passes with any draw, a chance of 0 with none.
    const float draw = static_cast<float>(fillState_ >> 8) / static_cast<float>(1u << 24);
    // Connection and answers are checked again because they may have changed during the load. The
    // draw is already taken by then, so each finished load uses up exactly one number whatever the
    // outcome.
    const bool filled = Network::isReachable() && !answersUnavailable(kind) && draw < settings.fill[index(kind)];
    slots_[index(kind)] = filled ? Slot::Loaded : Slot::Empty;
    if (!filled) log::warning(std::string("AdNetwork: no ") + adKindName(kind) + " advert to show");
    if (done) done(filled);
}

bool AdNetwork::showFullScreen(AdKind kind, std::function<void()> onEarned, std::function<void(bool)> onClosed) {
    if (kind == AdKind::Banner || kind == AdKind::MediumRectangle) return false;
    // These refusals come before any state changes or callback is stored, so a false result leaves
    // a card already up untouched.
    if (showing_ || !Network::isReachable() || answersUnavailable(kind)) return false;
    const ServiceAnswers& a = ServiceAnswers::current();
    // A forced answer shows the card without a loaded advert. For rewarded kinds Unavailable was
    // turned away above, so anything but Player forces here.
    const bool forced = isRewardedKind(kind) ? a.rewarded != RewardedAnswer::Player
                                             : a.interstitial == FullScreenAnswer::Show;
    if (!isLoaded(kind) && !forced) return false;
    // A shown advert is used up; the next one of this kind needs its own load.
    slots_[index(kind)] = Slot::Empty;
    showing_ = kind;
    // Card times use the unscaled clock, because the card itself holds the game's time while it is
    // up.
    shownAt_ = Time::unscaledTime();
    onEarned_ = std::move(onEarned);
    onClosed_ = std::move(onClosed);
    // Set anew for each card, so a forced answer does not carry over to the next. Only rewarded
    // kinds finish this way; a forced interstitial still waits out closeButtonDelay in tickCard.
    autoFinish_ = isRewardedKind(kind) && a.rewarded != RewardedAnswer::Player;
    autoEarn_ = autoFinish_ && a.rewarded == RewardedAnswer::Complete;
    drawCard(kind);
    engine().holdTime(kTimeHold);
    log::info(std::string("AdNetwork: showing ") + adKindName(kind));
    return true;
}

void AdNetwork::drawCard(AdKind kind) {
    Engine& e = engine();
    const bool rewarded = isRewardedKind(kind);
    SceneObject* card = cards::fullScreen(e, cards::layer(e, canvas), cardName(kind),
                                          rewarded ? cards::kRewardColor : cards::kAdColor);
    card_ = card;
    cards::cardCaption(e, card, "AdTitle", {0, 150, 0}, rewarded ? "Watch to earn your reward" : "Advertisement", 52);
    cards::cardCaption(e, card, "AdBody", {0, 30, 0}, "Spinner Arena continues right after this message", 30);
    if (rewarded) countdownText_ = cards::cardCaption(e, card, "AdCountdown", {0, -120, 0}, countdownText(settings.rewardSeconds), 44);
    closeButton_ = cards::action(e, card, "AdCloseBtn", {460, 240, 0}, {90, 90}, "X", [this] { closeShowing(); },
                                 cards::kCloseColor);
    build::portrait(closeButton_.get(), {290, 400, 0});  // upright: the tall panel's top right corner
    // Interstitials let the player leave only after a short while; rewarded cards at any time.
    if (!rewarded) closeButton_->setActive(false);
}

// Checks run in order: a lost card, a forced rewarded answer, then the clock. endCard clears
// showing_ and may start another card through its callbacks, so each branch returns straight after
// it.
void AdNetwork::tickCard() {
    if (!showing_) return;
    if (!card_) {
        // Something removed the card (its layer went away): it counts as closed.
        endCard(false);
        return;
    }
    const float elapsed = static_cast<float>(Time::unscaledTime() - shownAt_);
    if (autoFinish_) {
        endCard(autoEarn_);
        return;
    }
    if (isRewardedKind(*showing_)) {
        // With the default 5 seconds, the caption reads 2 at 3.5 seconds elapsed, and at 5 the
        // card ends with the reward.
        if (elapsed >= settings.rewardSeconds) {
            endCard(true);
            return;
        }
        cards::setCaption(countdownText_.get(), countdownText(settings.rewardSeconds - elapsed));
        return;
    }
    if (elapsed >= settings.closeButtonDelay) {
        // With the "show" answer nobody is there to press close: the card goes by itself.
        if (ServiceAnswers::current().interstitial == FullScreenAnswer::Show) {
            endCard(false);
            return;
        }
        if (closeButton_ && !closeButton_->activeSelf()) closeButton_->setActive(true);
    }
}

void AdNetwork::closeShowing() {
    if (!showing_) return;
    // Until its close button appears an interstitial ignores this call, even when it comes from
    // code rather than a press.
    if (!isRewardedKind(*showing_) && !closeButtonShown()) return;
    endCard(false);
}

bool AdNetwork::closeButtonShown() const { return showing_ && closeButton_ && closeButton_->activeSelf(); }

float AdNetwork::rewardSecondsLeft() const {
    if (!showing_ || !isRewardedKind(*showing_)) return 0;
    return std::max(0.0f, settings.rewardSeconds - static_cast<float>(Time::unscaledTime() - shownAt_));
}

// Needs showing_ to be set, since the log line reads it. A rewarded card passes true only when its
// countdown ran out or the answers force completion.
void AdNetwork::endCard(bool earned) {
    // The callbacks are taken out and all card state is cleared before either runs, so a callback
    // may call showFullScreen and store new ones without this call wiping them.
    auto onEarned = std::move(onEarned_);
    auto onClosed = std::move(onClosed_);
    onEarned_ = nullptr;
    onClosed_ = nullptr;
    log::info(std::string("AdNetwork: ") + adKindName(*showing_) + (earned ? " finished, reward earned" : " closed"));
    showing_.reset();
    // The game runs again before the callbacks, so what they start (another advert) holds anew.
    engine().releaseTime(kTimeHold);
    if (card_) engine().destroy(card_.get());
    card_.reset();
    closeButton_.reset();
    countdownText_.reset();
    // The reward comes before the close, so onClosed can rely on it having been granted.
    if (earned && onEarned) onEarned();
    if (onClosed) onClosed(earned);
}

Vec2 AdNetwork::anchorOf(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return Anchor::Top;
        case AdPosition::Bottom: return Anchor::Bottom;
        case AdPosition::Center: return Anchor::Centre;
        case AdPosition::TopLeft: return Anchor::TopLeft;
        case AdPosition::TopRight: return Anchor::TopRight;
        case AdPosition::BottomLeft: return Anchor::BottomLeft;
        case AdPosition::BottomRight: return Anchor::BottomRight;
    }
    return Anchor::Centre;
}

// Keeps the whole strip inside the canvas by moving its centre in by half its size. A 640×100
// banner at Top is centred at (0, 310); a 600×500 rectangle at BottomRight is centred at (340,
// -110).
Vec2 AdNetwork::placement(AdPosition position, AdSize size) {
    const float left = -kCanvasHalf.x + size.width / 2, right = kCanvasHalf.x - size.width / 2;
    const float top = kCanvasHalf.y - size.height / 2, bottom = -kCanvasHalf.y + size.height / 2;
    switch (position) {
        case AdPosition::Top: return {0, top};
        case AdPosition::Bottom: return {0, bottom};
        case AdPosition::Center: return {0, 0};
        case AdPosition::TopLeft: return {left, top};
        case AdPosition::TopRight: return {right, top};
        case AdPosition::BottomLeft: return {left, bottom};
        case AdPosition::BottomRight: return {right, bottom};
    }
    return {0, 0};
}

void AdNetwork::showStrip(AdKind kind, AdPosition position, AdSize size, Ref<SceneObject>& into, int& request) {
    // The old strip goes at once, even if the new one cannot be loaded, so a show while offline
    // leaves the place empty.
    if (into) engine().destroy(into.get());
    into.reset();
    // Each request takes a new number. If a second show raises the counter from 1 to 2 during a
    // load, the first finds 1 != 2 when it falls due and draws nothing.
    const int id = ++request;
    if (!initialized_ || !Network::isReachable()) return;
    // The references captured here are to members of this network, as is the queue that holds the
    // callback.
    handOff_.after(settings.loadSeconds[index(kind)], [this, kind, position, size, id, &into, &request] {
        if (id != request || !Network::isReachable()) return;
        Engine& e = engine();
        SceneObject* strip = cards::strip(e, cards::layer(e, canvas), cardName(kind), Vec3(placement(position, size)),
                                          {size.width, size.height}, cards::kAdColor);
        build::anchor(strip, anchorOf(position));  // a banner stays on its edge of any window
        cards::caption(e, strip, "AdLabel", {0, 0, 0}, kind == AdKind::Banner ? "Advert" : "Advertisement", 28);
        into = strip;
    });
}

void AdNetwork::showBanner(AdPosition position, AdSize size) {
    showStrip(AdKind::Banner, position, size, banner_, bannerRequest_);
}

void AdNetwork::hideBanner() { hideStrip(banner_, bannerRequest_); }

void AdNetwork::showMediumRectangle(AdPosition position, AdSize size) {
    showStrip(AdKind::MediumRectangle, position, size, mrec_, mrecRequest_);
}

void AdNetwork::hideMediumRectangle() { hideStrip(mrec_, mrecRequest_); }

void AdNetwork::hideStrip(Ref<SceneObject>& strip, int& request) {
    ++request;  // a strip still loading is not shown when it arrives
    if (strip) engine().destroy(strip.get());
    strip.reset();
}

}  // namespace plat
