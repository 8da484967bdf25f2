/*
 * Connects a panel to the XmlLoader and builds its tiles once the loader has games. The listeners
 * made in start drive everything later: one draws the tiles, the other puts a picture on the tile
 * with the same index as its game. Both callbacks hold this panel's raw pointer, so onDestroy must
 * disconnect them.
 */
#include "services/MoreGamesPanel.h"

#include "services/GameAttributes.h"
#include "services/KitPopups.h"
#include "services/XmlLoader.h"

namespace services {

void MoreGamesPanel::start() {
    object().setActive(false);
    XmlLoader* xml = services::find<XmlLoader>();
    if (!xml) return;
    xml->MoreGamePanel = &object();
    xml->BackButton = BackButton.get();
    gamesListener_ = xml->gamesRead.connect([this] { drawTiles(); });
    pictureListener_ = xml->pictureLoaded.connect([this, xml](int index, XmlLoader::Picture which) {
        // A negative index turns into a huge one here and fails the size test below.
        const auto i = static_cast<std::size_t>(index);
        if (i >= tiles_.size() || !tiles_[i] || i >= xml->games().size()) return;
        const XmlLoader::Game& game = xml->games()[i];
        const auto& picture = which == XmlLoader::Picture::Icon ? game.Icon : game.featureGraphic;
        if (picture) tiles_[i]->setPicture(which, *picture);
    });
    // The games may have been read before this panel connected, and then gamesRead would come too
    // late.
    if (!xml->games().empty()) drawTiles();
}

void MoreGamesPanel::onDestroy() {
    if (XmlLoader* xml = services::find<XmlLoader>()) {
        xml->gamesRead.disconnect(gamesListener_);
        xml->pictureLoaded.disconnect(pictureListener_);
    }
}

void MoreGamesPanel::drawTiles() {
    const XmlLoader* xml = services::find<XmlLoader>();
    if (!xml || !makeTile || !MoreGameList || !tiles_.empty()) return;
    for (std::size_t i = 0; i < xml->games().size(); ++i) {
        GameAttributes* tile = makeTile(MoreGameList.get(), static_cast<int>(i));
        if (tile) tile->show(xml->games()[i]);
        // A null tile is stored too, which keeps tile and game indexes equal.
        tiles_.emplace_back(tile);
    }
}

}  // namespace services
