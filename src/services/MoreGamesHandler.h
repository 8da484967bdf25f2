// The more-games list: a panel of cross-promotion tiles (the ad manager's pictures MgImgList
// and links MgLinkToList) that shows one tile at a time, the next one at each opening;
// "LastShownMGIndex" keeps the position between runs. The tiles are scene objects the layout
// sets (each showing its picture through a UIImage); tile i's press calls MGBtnClick(i).
//
//   auto* list = object->add<services::MoreGamesHandler>();
//   list->MGList = {tile0, tile1, tile2};
//   list->CreateMGList(3);
//   AdManager::instance->ShowLCMoreGames();    // opens it
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "services/KitPopups.h"
#include "util/Page.h"

namespace services {

class MoreGamesHandler : public util::Page<MoreGamesHandler>, public MoreGamesList {
public:
    PLAT_COMPONENT(MoreGamesHandler)

    static inline MoreGamesHandler*& instance = live;

    /// The tiles, in list order.
    std::vector<plat::Ref<plat::SceneObject>> MGList;
    bool IsCreatedMGList = false;

    /// Hidden, and closed by every scene load.
    void awake() override;

    /// Gives the tiles their pictures from the ad manager's list; `count` tiles take turns.
    void CreateMGList(int count);
    /// Shows the next tile and stores its index in "LastShownMGIndex".
    void SetMGList();
    /// Opens the link of tile `index`.
    void MGBtnClick(int index);
    /// Shows the list with its next tile, when there is a picture to show.
    void Open() override;
    void Close() override;

    /// The tile shown now, or -1.
    int shownTile() const;

private:
    int MgListCount = 0;
};

}  // namespace services
