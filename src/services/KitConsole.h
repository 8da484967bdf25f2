// What tools (the automation console) read from and set on the kit: the toasts shown since
// start, the kit's pages and popups shown now, the state of the kit's parts, and how the
// simulated services answer.
//
//   std::vector<std::string> toasts = services::toastsShown();
//   std::string error = services::setServiceAnswers({{"rewarded", "close"}});
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace services {

/// Every toast shown since start, oldest first (empty without the device plug-in).
std::vector<std::string> toastsShown();
/// The component names of the kit's pages and popups shown now (empty without the ad manager).
std::vector<std::string> pagesShown();
/// The snapshot's `kit` section: an object with one field for each part of the kit that exists
/// ("notifications", "moreGames", "social", ...), or a JSON null when none does.
nlohmann::json kitSnapshot();
/// Sets how the simulated services answer (the console's `ads` arguments); returns an error
/// sentence, or an empty string on success.
std::string setServiceAnswers(const nlohmann::json& answers);
/// Asks the ad wrapper for a full-screen advert now, as a page would ("interstitial",
/// "rewarded" with a reward that pays nothing, "appOpen"); whether one shows is the wrapper's
/// to decide. Returns an error sentence when there is no wrapper, else an empty string.
std::string showAdvert(const std::string& kind);

}  // namespace services
