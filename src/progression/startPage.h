// The start page: decides what the player sees first when the menu scene loads. On the very
// first run it plays a short introduction whose button opens the menu; later it opens the
// upgrade page after certain numbers of finished matches, and the main menu otherwise.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace progression {

class startPage : public plat::Component {
public:
    PLAT_COMPONENT(startPage)

    /// The live page.
    static inline startPage* mee = nullptr;

    // The introduction's pieces.
    plat::Ref<plat::SceneObject> eatObj;
    plat::Ref<plat::SceneObject> bigObj;
    plat::Ref<plat::SceneObject> smallObj;
    plat::Ref<plat::SceneObject> conquerBtn;

    // Scene settings: when the upgrade page comes first.
    int upgradeAtLevel = 2;         // at this level number ...
    int upgradeAtLevelCount = 2;    // ... with this many matches since the last visit
    int upgradeAfterMatches = 5;    // or at any level after this many

    void awake() override;
    /// Chooses the introduction, the upgrade page or the menu.
    void start() override;
    void onDestroy() override;

    /// The introduction's button: hides the start page and opens the menu.
    void conquerClick();

private:
    void playIntroduction();
};

}  // namespace progression
