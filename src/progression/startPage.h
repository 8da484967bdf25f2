// The start page: decides what the player sees first when the menu scene loads. On the very
// first run it plays a short introduction whose button opens the menu; later it opens the
// upgrade page after certain numbers of finished matches, and the main menu otherwise.
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "util/Page.h"

namespace progression {

class startPage : public util::Page<startPage> {
public:
    PLAT_COMPONENT(startPage)

    /// The live page.
    static inline startPage*& mee = live;

    // The introduction's pieces.
    plat::Ref<plat::SceneObject> eatObj;
    plat::Ref<plat::SceneObject> bigObj;
    plat::Ref<plat::SceneObject> smallObj;
    plat::Ref<plat::SceneObject> conquerBtn;

    // Scene settings: when the upgrade page comes first.
    int upgradeAtLevel = 2;         // at this level number ...
    int upgradeAtLevelCount = 2;    // ... with this many matches since the last visit
    int upgradeAfterMatches = 5;    // or at any level after this many

    /// The start page is shown when the scene starts.
    startPage() : Page(AtStart::Shown) {}
    /// Chooses the introduction, the upgrade page or the menu.
    void start() override;

    /// The introduction's button: hides the start page and opens the menu.
    void conquerClick();

private:
    void playIntroduction();
};

}  // namespace progression
