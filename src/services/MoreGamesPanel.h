// The more-games panel: it hands itself and its back button to the kit's XmlLoader and draws
// a tile for every game of the document once it has been read, each picture as it arrives.
// The panel is hidden until the more-games button opens it (when every picture is in).
//
//   panel->makeTile = [](plat::SceneObject* list, int index) { return buildTile(list, index); };
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace services {

class GameAttributes;

class MoreGamesPanel : public plat::Component {
public:
    PLAT_COMPONENT(MoreGamesPanel)

    /// The parent of the tiles.
    plat::Ref<plat::SceneObject> MoreGameList;
    plat::Ref<plat::SceneObject> BackButton;
    /// Builds tile `index` under the list (the layout's), with its GameAttributes.
    std::function<GameAttributes*(plat::SceneObject* list, int index)> makeTile;

    /// Joins the kit's XmlLoader (present by then) and hides the panel.
    void start() override;
    void onDestroy() override;

    /// The tiles drawn so far.
    std::size_t tileCount() const { return tiles_.size(); }

private:
    void drawTiles();
    int gamesListener_ = 0;
    int pictureListener_ = 0;
    std::vector<plat::Ref<GameAttributes>> tiles_;
};

}  // namespace services
