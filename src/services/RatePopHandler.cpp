/*
 * Leads from a star press to one of two answers and settles the rating. Open clears the stars and
 * answers, StarClick offers one answer, and either answer saves the flag before it raises the
 * signal and ends in Close. Close is what tells the ad manager that the check is done, so a way
 * out that skipped it would leave a waiting page waiting.
 */
#include "services/RatePopHandler.h"

#include "services/AdManager.h"
#include "services/KitPopupMotion.h"
#include "services/WebViewController.h"
#include "settings/SavedKeys.h"
#include "util/PageMotion.h"

namespace SavedKeys = settings::SavedKeys;

namespace services {

namespace {

bool visible(const plat::Ref<plat::SceneObject>& o) { return o && o->activeSelf(); }

}  // namespace

void RatePopHandler::Open() {
    openPage();
    for (const auto& star : FillStars) util::show(star.get(), false);
    util::show(ThankYouBtn.get(), false);
    util::show(RateBtn.get(), false);
    slideInKitPopup(PopUp.get());
}

void RatePopHandler::StarClick(int StarCount) {
    // Both answers are hidden first because an earlier press may have offered the other one: 5
    // stars and then 3 replaces the store answer with the thank-you, though five stars remain lit.
    util::show(RateBtn.get(), false);
    util::show(ThankYouBtn.get(), false);
    // Stars lit by an earlier press stay lit.
    for (int i = 0; i < StarCount && i < static_cast<int>(FillStars.size()); ++i)
        util::show(FillStars[static_cast<std::size_t>(i)].get(), true);
    util::show((StarCount >= kStoreThreshold ? RateBtn : ThankYouBtn).get(), true);
}

void RatePopHandler::ThankYouClick() {
    SavedKeys::setIsRated(SavedKeys::kTrue);
    RateSuccessCallBack.emit();
    Close();
}

void RatePopHandler::RateClick() {
    SavedKeys::setIsRated(SavedKeys::kTrue);
    if (WebViewController* web = WebViewController::instance) web->OpenLink(web->packageId);
    // Without an ad manager the rating still counts and listeners are told, but no coins are
    // requested.
    if (AdManager* ads = AdManager::instance) ads->RewardCoinsLater(ads->RateCoins, RewardDescType::Rating);
    RateSuccessCallBack.emit();
    Close();
}

void RatePopHandler::Close() {
    // Closing without an answer takes this path too and leaves the saved flag as it was.
    if (AdManager::instance) AdManager::instance->RatePopupCheckDone();
    closePage();
}

int RatePopHandler::litStars() const {
    int lit = 0;
    for (const auto& star : FillStars) lit += visible(star) ? 1 : 0;
    return lit;
}

bool RatePopHandler::rateShown() const { return visible(RateBtn); }
bool RatePopHandler::thankYouShown() const { return visible(ThankYouBtn); }

}  // namespace services
