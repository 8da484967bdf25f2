// The unlock ladder: nine slots labelled as days. Each time it is shown it rebuilds the slots
// from the record "UnlockSpinnerPerDay": a claimed slot keeps the spinner claimed there, the
// first empty slot offers the lowest-numbered locked spinner with a claim button, the next
// empty slots show the following locked spinners with their day label, and empty slots with
// no locked spinner left to show are hidden. The ladder has no clock: a player who claims,
// closes and reopens it is offered the next spinner at once. A short while after it opens, the
// scroll bar moves to the first empty slot.
//
//   if (UnlockPage::instance) UnlockPage::instance->Open();
#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Sprite.h"
#include "util/Page.h"

namespace progression {

class UnlockPage : public util::Page<UnlockPage> {
public:
    PLAT_COMPONENT(UnlockPage)

    /// The live ladder.
    static inline UnlockPage*& instance = live;

    /// The nine slots in order, each carrying a SpinnerUnlockType.
    std::vector<plat::Ref<plat::SceneObject>> Items;
    /// The picture (an image) of each slot.
    std::vector<plat::Ref<plat::SceneObject>> FidgetImgs;
    /// The picture of every spinner design, indexed by its number - 1; their count is the
    /// number of designs the ladder knows.
    std::vector<plat::Sprite> TotalFidgets;
    /// The numbers of the locked spinners, ascending, as found at the last showing.
    std::vector<int> LockedFidgetIndexes;
    /// The first empty slot, -1 while none was found.
    int todaysUnlockIndex = -1;
    /// The ladder's scroll bar and the value computed for the first empty slot.
    plat::Ref<plat::SceneObject> ScrollBarObj;
    float scrollBarValue = 0;
    /// The strip of slots (`stripWidth` canvas units wide) that the scroll bar moves inside
    /// its view, its parent: at value 0 its left end lies at the view's left edge, at value 1
    /// it has moved `scrollRange` canvas units to the left, what it has beyond the view's
    /// width in the arrangement the window gives the view now.
    plat::Ref<plat::SceneObject> scrollContent;
    float stripWidth = 0;
    float scrollRange = 0;
    /// Rebuilds the slots.
    void onEnable() override;
    /// Keeps the strip where the scroll bar says, fitted to its view.
    void update() override;

    void Open();
    void Close();
    /// Delayed call after a showing: scrolls to the first empty slot.
    void setScrollBarValue();

    /// The number of spinner designs.
    int designCount() const { return static_cast<int>(TotalFidgets.size()); }
    /// True when `n` is the lowest-numbered locked spinner found at the last showing.
    bool isFirstLocked(int n) const { return !LockedFidgetIndexes.empty() && LockedFidgetIndexes.front() == n; }

private:
    void showSpinnerInSlot(int slot, int n);
    /// Where the strip rests and how far it scrolls in its view's width; the drag on the view
    /// and the bar's handle follow.
    float fitStripToView();
};

}  // namespace progression
