/*
 * Sets up a cross-promotion button each time it is enabled: copies the ad manager's links, picks
 * an entry, shows its picture and connects the click. The click reads the copied links and the
 * stored index, so it opens the entry chosen at the last successful set-up.
 */
#include "services/Internaladvertisement.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "services/AdManager.h"
#include "services/WebViewController.h"

namespace services {

void Internaladvertisement::onEnable() {
    try {
        show();
    } catch (const std::exception& e) {
        plat::log::info(std::string("--------- Internal Advertisement Got Error =") + e.what());
    }
}

void Internaladvertisement::show() {
    const AdManager* ads = AdManager::instance;
    if (!ads || ads->IsMoreGamesOn == 0 || ads->MgLinkToList.empty() || ads->MgImgList.empty()) {
        object().setActive(false);
        return;
    }
    const auto& links = ads->MgLinkToList;
    Gameindexvalue = static_cast<int>(Advertisementgames);
    // An entry beyond the list falls back to the first: Game4 is index 3, so with two links it
    // becomes 0.
    if (Gameindexvalue >= static_cast<int>(links.size())) Gameindexvalue = 0;
    // The array holds five links; a sixth throws before any is copied, and onEnable logs the
    // message.
    if (links.size() > Gamenavigationlinks.size())
        throw std::out_of_range("more links (" + std::to_string(links.size()) + ") than the button holds");
    for (std::size_t i = 0; i < links.size(); ++i) Gamenavigationlinks[i] = links[i];
    const auto index = static_cast<std::size_t>(Gameindexvalue);
    // The picture list can be shorter than the link list, so the index is checked again before it
    // is used here.
    const plat::Sprite picture =
        index < ads->MgImgList.size() ? plat::Sprites::get(ads->MgImgList[index]) : plat::Sprite{};
    if (!picture.valid()) {
        plat::log::error("------ MoreGame Image not loaded yet");
        object().setActive(false);
        return;
    }
    if (Gameimage)
        if (auto* image = Gameimage->get<plat::UIImage>()) image->sprite = picture;
    if (auto* button = object().get<plat::UIButton>())
        button->onClick = [this] { Advertisementgamesbuttonclicked(); };
}

void Internaladvertisement::Advertisementgamesbuttonclicked() {
    WebViewController::OpenURL(Gamenavigationlinks[static_cast<std::size_t>(Gameindexvalue)]);
}

}  // namespace services
