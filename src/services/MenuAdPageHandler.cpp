#include "services/MenuAdPageHandler.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Tween.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UIImage.h"
#include "services/AdManager.h"
#include "services/WebViewController.h"
#include "util/PageMotion.h"

namespace services {

namespace {

// Starts `o` transparent and fades it in over `seconds` of real time.
void fadeIn(plat::SceneObject* o, float seconds) {
    if (!o) return;
    plat::Tween::stopAll(o);
    plat::Tween::alpha(o, 0, seconds).from().unscaled();
}

}  // namespace

void MenuAdPageHandler::awake() {
    Page::awake();
    // The page belongs to the scene it was opened in: a load closes it, and drops one still
    // waiting for its delay, so it never comes up over the next scene.
    closeOnSceneLoad([this] {
        if (isShown() || isInvoking("showMenuAd")) Close();
    });
}

void MenuAdPageHandler::SetAdPicture(const std::string& picture) {
    if (!MenuAdImgNew) return;
    if (auto* image = MenuAdImgNew->get<plat::UIImage>()) image->sprite = plat::Sprites::get(picture);
}

void MenuAdPageHandler::Open() {
    AdManager* ads = AdManager::instance;
    if (!ads) return;
    OpenedMenuAdIndex = ads->CurrentMenuAdIndex;
    invoke("showMenuAd", ads->menuAdDelay, [this] { showMenuAd(); });
    ads->IsMenuadloaded = true;
}

void MenuAdPageHandler::showMenuAd() {
    openPage();
    fadeIn(MenuAdImg.get(), 1.0f);
    fadeIn(MenuAdImgNew.get(), 1.0f);
    util::popIn(CloseBtn.get(), 0.4f, 2.5f);
}

void MenuAdPageHandler::MenuAdClick() {
    const AdManager* ads = AdManager::instance;
    if (ads && OpenedMenuAdIndex >= 0 && OpenedMenuAdIndex < static_cast<int>(ads->MenuAdLinkTo.size())) {
        const std::string& link = ads->MenuAdLinkTo[static_cast<std::size_t>(OpenedMenuAdIndex)];
        plat::log::info("MenuAdLink=" + link);
        WebViewController::OpenURL(link);
    }
    Close();
}

void MenuAdPageHandler::Close() {
    cancelInvoke("showMenuAd");
    closePage();
    if (AdManager* ads = AdManager::instance) {
        ads->SetCurrentMenuAdIndex();
        ads->IsMenuadloaded = false;
    }
}

}  // namespace services
