#include "services/BeforeAdPage.h"

#include "platform/core/Tween.h"

namespace services {

void BeforeAdPage::Open(int finishPageType) {
    if (ResulType) ResulType->setActive(false);
    if (TargetType) TargetType->setActive(false);
    openPage();
    const int finish = finishPageType;
    if (finish == 1 && ResulType) ResulType->setActive(true);
    if ((finish == 2 || finish == 3) && TargetType) TargetType->setActive(true);
    if (!PopUp) return;
    // The panel stands at its size for the delay, then grows in from nothing.
    plat::Tween::stopAll(PopUp.get());
    PopUp->setLocalScale(1);
    plat::Tween::scale(PopUp.get(), {1, 1, 1}, 0.4f).from({0, 0, 0}).delay(0.3f).ease(plat::Ease::Spring);
}

void BeforeAdPage::Close() { closePage(); }

}  // namespace services
