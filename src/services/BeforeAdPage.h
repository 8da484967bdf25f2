// The short panel that covers the arena when a match ends by reaching a target, until the
// match-end popup opens: the result variant or the target variant by the finish page type the
// match hands it (1 a lost match, 2 a reached target, 3 a level-up).
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "util/Page.h"

namespace services {

class BeforeAdPage : public util::Page<BeforeAdPage> {
public:
    PLAT_COMPONENT(BeforeAdPage)

    static inline BeforeAdPage*& instance = live;

    plat::Ref<plat::SceneObject> ResulType;
    plat::Ref<plat::SceneObject> TargetType;
    plat::Ref<plat::SceneObject> PopUp;

    /// Shows the page with the variant for `finishPageType` and grows the panel in.
    void Open(int finishPageType);
    /// Hides the page.
    void Close();
};

}  // namespace services
