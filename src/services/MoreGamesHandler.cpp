/*
 * Rotates a panel through cross-promotion tiles, one for each opening. CreateMGList has to run
 * before the first Open, since it stores the count at which the rotation wraps. Open then hides
 * the tiles and leaves SetMGList to light the next one and save its index. A press is resolved
 * against the ad manager's link list at the time of the press.
 */
#include "services/MoreGamesHandler.h"

#include <string>

#include "platform/ui/UIImage.h"
#include "services/AdManager.h"
#include "services/WebViewController.h"
#include "settings/SavedKeys.h"

namespace SavedKeys = settings::SavedKeys;

namespace services {

void MoreGamesHandler::awake() {
    Page::awake();
    // The list belongs to the page it was opened beside: a scene load closes it.
    closeOnSceneLoad([this] { Close(); });
}

void MoreGamesHandler::CreateMGList(int count) {
    IsCreatedMGList = true;
    MgListCount = count;
    if (!AdManager::instance) return;
    const auto& pictures = AdManager::instance->MgImgList;
    for (std::size_t i = 0; i < pictures.size() && i < MGList.size(); ++i)
        if (MGList[i])
            if (auto* image = MGList[i]->get<plat::UIImage>()) image->sprite = plat::Sprites::get(pictures[i]);
}

void MoreGamesHandler::SetMGList() {
    if (MGList.empty()) return;
    // With a count of 3, a saved 1 gives 2, and a saved 2 gives 3, which wraps to 0.
    int index = SavedKeys::lastShownMGIndex() + 1;
    if (index >= MgListCount) index = 0;
    // The count may exceed the tiles that are set; such a turn shows nothing, but its index is
    // still saved, so the next opening moves on.
    if (index < static_cast<int>(MGList.size()) && MGList[static_cast<std::size_t>(index)])
        MGList[static_cast<std::size_t>(index)]->setActive(true);
    SavedKeys::setLastShownMGIndex(index);
}

void MoreGamesHandler::MGBtnClick(int index) {
    if (!AdManager::instance) return;
    const auto& links = AdManager::instance->MgLinkToList;
    if (index < 0 || index >= static_cast<int>(links.size())) return;
    WebViewController::OpenURL(links[static_cast<std::size_t>(index)]);
}

void MoreGamesHandler::Open() {
    if (!AdManager::instance || AdManager::instance->MgImgList.empty()) return;
    openPage();
    // SetMGList only switches a tile on, so the previous one must be hidden here.
    for (auto& tile : MGList)
        if (tile) tile->setActive(false);
    SetMGList();
}

void MoreGamesHandler::Close() { closePage(); }

int MoreGamesHandler::shownTile() const {
    // A tile keeps its own active flag while the panel is hidden, so the panel is tested first.
    if (!object().activeSelf()) return -1;
    for (std::size_t i = 0; i < MGList.size(); ++i)
        if (MGList[i] && MGList[i]->activeSelf()) return static_cast<int>(i);
    return -1;
}

}  // namespace services
