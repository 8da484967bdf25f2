// The share popup: shares the game through the plug-in, stores "IsFBShared" and pays the
// sharing coins later. Its close button grows in after a wait.
//
//   services::SharePopHandler::instance->Open();
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "services/KitPopups.h"
#include "util/Page.h"

namespace services {

class SharePopHandler : public util::Page<SharePopHandler>, public SharePopup {
public:
    PLAT_COMPONENT(SharePopHandler)

    static inline SharePopHandler*& instance = live;

    plat::Ref<plat::SceneObject> PopUp;
    plat::Ref<plat::SceneObject> CloseBtn;
    plat::Ref<plat::SceneObject> Desc;

    /// Shows the popup, slides it in and grows the close button in after 2.5 s.
    void Open() override;
    /// Stores "IsFBShared", shares, pays the sharing coins later and closes. A failing share
    /// leaves the popup open with nothing paid.
    void ShareClick();
    /// Hides the popup.
    void Close();
};

}  // namespace services
