// The big-size offer: a popup that a play button opens, instead of starting the match, once
// enough matches have finished since the last offer. Watching the rewarded video starts the
// match with a big spinner; "no" starts it normally; closing goes back to the menu.
//
//   if (watchVideoPop2::instance) watchVideoPop2::instance->open();
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "util/Page.h"

namespace progression {

class watchVideoPop2 : public util::Page<watchVideoPop2> {
public:
    PLAT_COMPONENT(watchVideoPop2)

    /// The live popup (both names are used by callers).
    static inline watchVideoPop2*& instance = live;
    static inline watchVideoPop2*& mee = live;

    plat::Ref<plat::SceneObject> popUp;  // the sliding panel
    plat::Ref<plat::SceneObject> yesBtn;
    plat::Ref<plat::SceneObject> noBtn;

    /// The back action closes the popup like its close button.
    void awake() override;

    /// Shows the popup and plays its entrance.
    void open();
    /// Hides the popup and reopens the menu.
    void close();
    /// Asks for the rewarded video; its reward starts the big match.
    void yesClick();
    /// Starts the match at once, at the normal size.
    void noClick();
    /// The video's outcome: completed starts the match with a big spinner; else the popup stays.
    void CompleteMethod(bool completed);
};

}  // namespace progression
