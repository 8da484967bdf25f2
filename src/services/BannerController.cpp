/*
 * Ties the banner to this component being enabled or disabled, and does nothing when no ad wrapper
 * exists then.
 */
#include "services/BannerController.h"

#include "services/AD_Wrapper.h"

namespace services {

void BannerController::onEnable() {
    if (AD_Wrapper::instance) AD_Wrapper::instance->HideBanner();
}

void BannerController::onDisable() {
    if (AD_Wrapper::instance) AD_Wrapper::instance->ShowBanner(plat::AdPosition::Bottom, plat::AdSize::banner());
}

}  // namespace services
