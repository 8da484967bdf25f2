/*
 * Fills one more-games tile from a loaded game entry and opens its link when pressed. Widgets the
 * scene leaves unset are skipped.
 */
#include "services/GameAttributes.h"

#include "platform/core/Build.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRawImage.h"
#include "services/WebViewController.h"

namespace services {

void GameAttributes::show(const XmlLoader::Game& game) {
    if (GameName) build::setText(GameName.get(), game.GameName);
    GameLink = game.GameLink;
    if (Stars)
        if (auto* image = Stars->get<plat::UIImage>()) image->fillAmount = game.starsFill;
    // A picture still missing leaves the tile's present image alone; setPicture can fill it in
    // later, without another call to show.
    if (game.Icon) setPicture(XmlLoader::Picture::Icon, *game.Icon);
    if (game.featureGraphic) setPicture(XmlLoader::Picture::Feature, *game.featureGraphic);
}

void GameAttributes::setPicture(XmlLoader::Picture which, const plat::Image& picture) {
    plat::SceneObject* holder = (which == XmlLoader::Picture::Icon ? Icon : featureGraphic).get();
    if (!holder) return;
    if (auto* raw = holder->get<plat::UIRawImage>()) raw->setImage(picture);
}

void GameAttributes::OnGameClick() { WebViewController::OpenURL(GameLink); }

}  // namespace services
