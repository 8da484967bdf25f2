/*
 * Runs the spinner strip, its two step buttons, the coin display and the rewarded video that pays
 * a growing sum. scrollCount is the single source for the strip: the step methods change it, then
 * set the buttons and move the strip to match. The payout is kept in the saved settings, and
 * videoCoins is a copy for the label, refreshed on opening and after a payment. Closing hands
 * control back to the menu, and the back action takes the same path.
 */
#include "progression/upgradePage.h"

#include <algorithm>

#include <fmt/format.h>

#include "match/GameManager.h"
#include "platform/core/Build.h"
#include "platform/core/Log.h"
#include "platform/core/Tween.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "progression/SavedProgress.h"
#include "progression/menuPageHandler.h"
#include "services/AD_Wrapper.h"
#include "services/PageCalls.h"
#include "settings/SavedKeys.h"
#include "settings/StoreManager.h"
#include "sound/AudioClipManager.h"
#include "util/PageMotion.h"

using match::GameManager;
using services::AD_Wrapper;
using services::PageType;
namespace SavedKeys = settings::SavedKeys;
using settings::StoreManager;
using sound::AudioClipManager;

namespace progression {

namespace {

// A step button at the end of the strip: dimmed and deaf.
const plat::Color kDimmed{1, 1, 1, 0.47843137f};
const plat::Color kLit{1, 1, 1, 1};
constexpr float kPayoutStep = 100.0f;

// Input and look change together, so a dimmed button also ignores presses. Either part may be
// absent from the object and is then skipped.
void setStepButton(plat::SceneObject* obj, bool usable) {
    if (!obj) return;
    if (auto* b = obj->get<plat::UIButton>()) b->interactable = usable;
    if (auto* img = obj->get<plat::UIImage>()) img->setTint(usable ? kLit : kDimmed);
}

}  // namespace

void upgradePage::awake() {
    Page::awake();
    useBackStack([this] { close(); });
}

// The result stays within 1 and kMaxPages, so the last page's index, pageCount() - 1, is at least
// 0 even without a strip or with an empty one.
int upgradePage::pageCount() const {
    const int pages = scroller ? static_cast<int>(scroller->children().size()) : 0;
    return std::clamp(pages, 1, kMaxPages);
}

// Spinner 1 reads entry 0. A number below 1 or past the end of the list gives 0 instead of reading
// outside it.
int upgradePage::priceOf(int n) const {
    if (n < 1 || n > static_cast<int>(spinnerPrices.size())) return 0;
    return spinnerPrices[static_cast<std::size_t>(n - 1)];
}

// A payout of 1100 becomes "1.1 k". The lowest payout has its own text so that its decimal is
// always shown.
std::string upgradePage::payoutText(float payout) {
    if (payout == kMinVideoPayout) return "1.0 k";
    return fmt::format("{} k", payout / 1000.0f);
}

// --- showing -----------------------------------------------------------------------------------

void upgradePage::open() {
    plat::log::info("updateFidger open");
    services::reportPage(PageType::Upgrade, GameManager::levelNumber);
    openPage();
    videoCoins = progression::videoPayout();
    showPayout();
    displayCoins();

    util::popInAll({{title, 0.3f}, {backBtn, 0.5f}, {totalCoins, 0.3f}, {nextBtn, 0.3f}});
    util::popIn(prevBtn.get(), util::kPopSeconds, 0.3f, {-1, 1, 1});  // it stays mirrored

    // Every opening starts at the first spinner, the strip and both step buttons with it.
    scrollCount = 0;
    if (scroller) {
        // A move left over from an earlier step would otherwise go on pulling the strip away from
        // the first page after the reset.
        plat::Tween::stopAll(scroller.get());
        const plat::Vec3 at = scroller->localPosition();
        scroller->setLocalPosition({0, at.y, at.z});
    }
    showStepButtons();
}

void upgradePage::close() {
    closePage();
    if (menuPageHandler::mee) menuPageHandler::mee->open();
}

void upgradePage::displayCoins() {
    // Being static, it lets the spinner pages refresh the balance without holding this page; with
    // no live page it does nothing.
    if (instance) build::setText(instance->coinsTxt.get(), fmt::format("{}", StoreManager::GetCoins()));
}

void upgradePage::showPayout() { build::setText(videoEarnCoinsTxt.get(), payoutText(videoCoins)); }

// --- the strip ---------------------------------------------------------------------------------

void upgradePage::nextClick() {
    const int last = pageCount() - 1;
    // On three pages, the first press goes from 0 to 1 and lights the previous button; the second
    // goes from 1 to 2 and dims this one. At the last page the index stays put.
    if (scrollCount < last) ++scrollCount;
    if (scrollCount == last) setStepButton(nextBtn.get(), false);
    if (scrollCount != 0) setStepButton(prevBtn.get(), true);
    moveStrip();
}

void upgradePage::prevClick() {
    if (scrollCount > 0) --scrollCount;
    if (scrollCount == 0) setStepButton(prevBtn.get(), false);
    // With a single page there is nowhere to go, so the next button stays dimmed.
    if (pageCount() > 1) setStepButton(nextBtn.get(), true);
    moveStrip();
}

void upgradePage::showStepButtons() {
    setStepButton(prevBtn.get(), scrollCount > 0);
    setStepButton(nextBtn.get(), scrollCount < pageCount() - 1);
}

void upgradePage::moveStrip() {
    if (!scroller) return;
    // A step pressed while the strip still moves starts a new move towards the new page.
    plat::Tween::stopAll(scroller.get());
    // The target is computed from the index and not from the strip's present position: page 2 is
    // at -2400. An interrupted move therefore still ends exactly on a page.
    plat::Tween::moveLocalX(scroller.get(), static_cast<float>(scrollCount) * -kPageSpacing, 0.5f)
        .ease(plat::Ease::Linear);
}

// --- the video ---------------------------------------------------------------------------------

void upgradePage::watchVideoBtnClick() {
    plat::log::info("watchVideoBtnClick");
    AudioClipManager::PlayButton();
    // The reward may come after the scene changed; the page is then gone and nothing runs.
    plat::Ref<upgradePage> self(this);
    if (AD_Wrapper::instance)
        AD_Wrapper::instance->ShowRewarded([self] {
            if (self) self->CompleteMethod(true);
        });
}

void upgradePage::CompleteMethod(bool completed) {
    if (!completed) {
        plat::log::info("Not Watched Video No Reward.....1000");
        return;
    }
    plat::log::info("watched Video reward here...1000");
    // The sum paid comes from the saved payout, not from the label's copy.
    const float paid = progression::videoPayout();
    StoreManager::AddCoins(static_cast<int>(paid));
    displayCoins();
    const float next = paid + kPayoutStep;
    plat::log::info(fmt::format("videoCOins={}", next));
    // The raise is limited before saving: 1000 is followed by 1100, while 1500 would give 1600 and
    // is saved as 1500. The line logged above shows the value before the limit.
    SavedKeys::setVideoCoins(std::clamp(next, kMinVideoPayout, kMaxVideoPayout));
    // Read back after saving, so the label shows what the next video will pay.
    videoCoins = progression::videoPayout();
    showPayout();
    services::toast("Coins added");
}

}  // namespace progression
