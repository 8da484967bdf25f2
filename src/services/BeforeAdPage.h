// The short panel that covers the arena when a match ends by reaching a target, until the
// match-end popup opens: the result variant or the target variant by the match driver's
// finish page type.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class BeforeAdPage : public plat::Component {
public:
    PLAT_COMPONENT(BeforeAdPage)

    static inline BeforeAdPage* instance = nullptr;

    plat::Ref<plat::SceneObject> ResulType;
    plat::Ref<plat::SceneObject> TargetType;
    plat::Ref<plat::SceneObject> PopUp;

    void awake() override;
    void onDestroy() override;

    /// Shows the page with the variant for GameManager::FinishPageType and grows the panel in.
    void Open();
    /// Hides the page.
    void Close();
};
