// A page that ends a match, on the page skeleton: it listens to its match and opens when the
// match says it is due (the page's kDue), with the match's result, which it keeps for what it
// shows and reports. The steps the match's pages share are here: the rating check before the
// content, the panel sliding up, the follow-up video after a continue and the page reports, the
// video-offer check on the way out, home, the 1000-coin video.
//
//   class LevelUpPop : public pages::MatchPage<LevelUpPop> {
//   public:
//       static constexpr match::EndPage kDue = match::EndPage::LevelUp;
//       void Open(const match::MatchResult& result) { openAfterRatingCheck(result, true); }
//       void showContent();   // what the rating check leads to
//   };
#pragma once

#include <functional>
#include <string>

#include "match/MatchEnding.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "services/AdTypes.h"
#include "services/PageCalls.h"
#include "sound/AudioClipManager.h"
#include "util/Page.h"
#include "util/PageMotion.h"

namespace pages {

template <class Self>
class MatchPage : public util::Page<Self> {
public:
    /// Coins the page's video pays.
    static constexpr int kVideoCoins = 1000;

    /// The panel that slides in.
    plat::Ref<plat::SceneObject> popUp;

    /// Joins the skeleton's pages (hidden), keeps where the layout put the panel and starts
    /// listening to the match.
    void awake() override {
        util::Page<Self>::awake();
        if (popUp) popUpPlace_ = popUp->localPosition();
        listener_ = match::MatchEnding::pageDue.connect([this](match::EndPage page, const match::MatchResult& r) {
            if (page == Self::kDue) self().Open(r);
        });
    }
    void onDestroy() override {
        match::MatchEnding::pageDue.disconnect(listener_);
        util::Page<Self>::onDestroy();
    }

    /// The follow-up video after a continue; it pays nothing.
    void OpenRewardVideo() { services::followUpVideo(); }

protected:
    /// The result the page was last opened with.
    match::MatchResult result_;

    /// Keeps `result`, closes the before-advert page when asked, shows the page and runs its
    /// showContent once the ad manager's rating check is done.
    void openAfterRatingCheck(const match::MatchResult& result, bool closeBeforeAdPage) {
        result_ = result;
        if (closeBeforeAdPage) services::closeBeforeAdPage();
        this->openPage();
        plat::Ref<Self> page(&self());
        services::afterRatingCheck(result_.level, [page] {
            if (page) page->showContent();
        });
    }
    /// Shows the page at the centre and slides its panel up into place.
    void slidePanelIn() {
        this->openPage();
        this->object().setLocalPosition({0, 0, 0});
        util::slideIn(popUp.get(), popUpPlace_, util::below(popUpPlace_), 0.5f);
    }
    /// Logs the match number the page reports.
    void logLevel() const { plat::log::info("------ result page levelNumber=" + std::to_string(result_.level)); }
    /// After a continue, the follow-up video comes a while later; then the page reports itself.
    void followUpAndReport() {
        if (result_.videoAfterContinue)
            this->invoke("OpenRewardVideo", services::lcAdDelay(), [this] { OpenRewardVideo(); });
        services::reportPage(services::PageType::LCPage, result_.level);
    }
    /// The way out through the ad manager's video-offer check: `leave` (a scene load), then the
    /// report that the page was left.
    void leaveAfterVideoOffer(std::function<void(Self&)> leave) {
        plat::Ref<Self> page(&self());
        services::afterVideoOfferCheck(result_.level, [page, leave] {
            if (!page) return;
            leave(*page);
            services::reportPage(services::PageType::LC, page->result_.level);
        });
    }
    /// Back to the menu, reported as the page left.
    void goHome() {
        this->engine().loadScene("Menu");
        services::reportPage(services::PageType::LC, result_.level);
    }
    /// The video button: a rewarded video worth kVideoCoins.
    void coinVideo() {
        plat::log::info("watchVideoBtnClick");
        sound::AudioClipManager::PlayButton();
        services::videoForCoins(kVideoCoins);
    }

private:
    Self& self() { return static_cast<Self&>(*this); }
    plat::Vec3 popUpPlace_{};
    int listener_ = 0;
};

/// A match page with the end popups' home and video buttons: by default it opens after the
/// before-advert page and the rating check, and its video pays kVideoCoins.
template <class Self>
class MatchPopup : public MatchPage<Self> {
public:
    plat::Ref<plat::SceneObject> homeBtn;
    plat::Ref<plat::SceneObject> watchVideoBtn;

    /// Closes the before-advert page, then the content (the match's `result`) once the rating
    /// check is done.
    void Open(const match::MatchResult& result) { this->openAfterRatingCheck(result, true); }
    /// A rewarded video for kVideoCoins.
    void watchVideoBtnClick() { this->coinVideo(); }
};

}  // namespace pages
