// A button that shows one cross-promotion picture (the ad manager's MgImgList at the entry
// `Advertisementgames`) and opens that entry's link. It shows only while the ad manager lets
// the cross-promotion buttons show (IsMoreGamesOn 1) and the entry's picture exists; otherwise
// it hides itself each time it becomes active.
//
//   auto* ad = button->add<services::Internaladvertisement>();
//   ad->Gameimage = pictureObject;
//   ad->Advertisementgames = services::Internaladvertisement::Games::Game2;
#pragma once

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace services {

class Internaladvertisement : public plat::Component {
public:
    PLAT_COMPONENT(Internaladvertisement)

    enum class Games { Game1 = 0, Game2 = 1, Game3 = 2, Game4 = 3, Game5 = 4 };

    /// The object whose UIImage shows the picture.
    plat::Ref<plat::SceneObject> Gameimage;
    /// Which cross-promotion entry this button shows.
    Games Advertisementgames = Games::Game1;
    int Gameindexvalue = 0;

    void onEnable() override;

    /// Opens the link of the entry shown.
    void Advertisementgamesbuttonclicked();

    /// The links as copied at the last activation.
    const std::array<std::string, 5>& links() const { return Gamenavigationlinks; }

private:
    void show();
    std::array<std::string, 5> Gamenavigationlinks;
};

}  // namespace services
