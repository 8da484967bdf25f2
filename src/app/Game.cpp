#include "app/Game.h"

#include "app/art/GameArt.h"
#include "app/scenes/BootScene.h"
#include "app/scenes/FreeModeScene.h"
#include "app/scenes/InGameScene.h"
#include "app/scenes/MenuScene.h"
#include "platform/assets/AssetReader.h"
#include "platform/render/Sprite.h"

namespace app {
namespace {

// The pictures of the first frame: the splash's and those of what the boot scene lays under it
// (the start-up overlay, the first start's welcome page). Made first, while the window opens.
const std::vector<std::string> kFirstFramePictures{"spinner/1", "ui/glow",   "ui/shade",   "ui/panel",
                                                   "ui/button", "ui/circle", "icon/check", "icon/close"};

}  // namespace

void loadArt() {
    // Registered now, drawn when first shown or, before that, behind the splash.
    for (art::PictureMaker& m : art::gameArtMakers()) plat::Sprites::addMade(m.name, std::move(m.make));
    plat::textureBank().makeInBackground(kFirstFramePictures);
}

void registerScenes(plat::Engine& engine) {
    engine.registerScene("Boot", 0, scenes::buildBoot);
    engine.registerScene("Menu", 1, scenes::buildMenu);
    engine.registerScene("InGame", 2, scenes::buildInGame);
    engine.registerScene("FreeMode", 3, scenes::buildFreeMode);
}

std::string firstScene(const plat::Engine& engine) {
    // The first registered name wins; with none of the three registered the result is empty.
    for (const char* name : {"Boot", "Menu", "InGame"})
        if (engine.hasScene(name)) return name;
    return {};
}

const std::vector<std::string>& assetFiles() {
    static const std::vector<std::string> files{"config/Boot.json",     "config/Menu.json", "config/InGame.json",
                                                "config/FreeMode.json", "names/online.txt", "names/offline.txt"};
    return files;
}

bool checkAssets(std::string& why) { return plat::assets::check(assetFiles(), why); }

}  // namespace app
