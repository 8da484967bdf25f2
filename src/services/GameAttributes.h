// One tile of the more-games panel: the game's name, its stars' fill, its icon and feature
// picture, and the link its press opens.
//
//   tile->add<services::GameAttributes>()->show(xml->games()[i]);
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "services/XmlLoader.h"

namespace services {

class GameAttributes : public plat::Component {
public:
    PLAT_COMPONENT(GameAttributes)

    plat::Ref<plat::SceneObject> GameName;
    /// An image whose fill amount shows the rating (five stars fill it).
    plat::Ref<plat::SceneObject> Stars;
    plat::Ref<plat::SceneObject> Icon;
    plat::Ref<plat::SceneObject> featureGraphic;
    std::string GameLink;

    /// Writes the game's name, link and stars, and its pictures that have arrived.
    void show(const XmlLoader::Game& game);
    /// Shows a picture of the game that has arrived.
    void setPicture(XmlLoader::Picture which, const plat::Image& picture);
    /// Opens GameLink (a link that is not http, https or a store link is refused).
    void OnGameClick();
};

}  // namespace services
