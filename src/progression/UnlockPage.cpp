#include "progression/UnlockPage.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScrollBar.h"
#include "progression/SavedProgress.h"
#include "progression/SpinnerUnlockType.h"
#include "settings/SavedKeys.h"

namespace SavedKeys = settings::SavedKeys;

namespace progression {

void UnlockPage::awake() {
    Page::awake();
    if (scrollContent) {
        contentRestX_ = scrollContent->localPosition().x;
        contentPlaced_ = true;
    }
}

void UnlockPage::Open() { openPage(); }

void UnlockPage::Close() { closePage(); }

void UnlockPage::onEnable() {
    todaysUnlockIndex = -1;
    LockedFidgetIndexes.clear();
    // Only the game's own designs count: a number past the last design has no picture.
    for (int k = 1; k < designCount(); ++k)
        if (!SavedKeys::isSpinnerUnlocked(k)) LockedFidgetIndexes.push_back(k + 1);
    const int locked = static_cast<int>(LockedFidgetIndexes.size());

    const Ladder ladder = progression::readLadder(designCount());
    plat::log::info(fmt::format("SpinnerUnlockByDay={}", ladder.stored));
    plat::log::info(fmt::format("unlockedSpinnersPerDay length={}", ladder.storedCount));

    int shownLocked = 0;
    for (int j = 0; j < kLadderSlots; ++j) {
        const int claimed = ladder.entries[static_cast<std::size_t>(j)];
        if (claimed != 0) {
            // A claimed slot always shows the spinner claimed there.
            showSpinnerInSlot(j, claimed);
            continue;
        }
        if (todaysUnlockIndex == -1) {
            todaysUnlockIndex = j;
            scrollBarValue = static_cast<float>(j) / kLadderSlots;
            cancelInvoke("setScrollBarValue");
            invoke("setScrollBarValue", 0.2f, [this] { setScrollBarValue(); });
        }
        ++shownLocked;
        if (locked < shownLocked) {
            if (j < static_cast<int>(Items.size()) && Items[static_cast<std::size_t>(j)])
                Items[static_cast<std::size_t>(j)]->setActive(false);
        } else {
            showSpinnerInSlot(j, LockedFidgetIndexes[static_cast<std::size_t>(shownLocked - 1)]);
        }
    }
}

void UnlockPage::showSpinnerInSlot(int slot, int n) {
    const auto s = static_cast<std::size_t>(slot);
    if (s < FidgetImgs.size() && FidgetImgs[s] && n >= 1 && n <= designCount())
        if (auto* img = FidgetImgs[s]->get<plat::UIImage>()) img->sprite = TotalFidgets[static_cast<std::size_t>(n - 1)];
    if (s >= Items.size() || !Items[s]) return;
    Items[s]->setActive(true);
    if (auto* type = Items[s]->get<SpinnerUnlockType>()) {
        type->index = n;
        type->EnableButtonType();
    }
}

void UnlockPage::setScrollBarValue() {
    const float value = scrollBarValue + 0.15f;
    if (ScrollBarObj)
        if (auto* bar = ScrollBarObj->get<plat::UIScrollBar>()) bar->setValue(value);
    plat::log::warning(fmt::format("SetScrollBarValue={}", value));
}

void UnlockPage::update() {
    if (!scrollContent || !contentPlaced_ || !ScrollBarObj) return;
    const auto* bar = ScrollBarObj->get<plat::UIScrollBar>();
    if (!bar) return;
    const plat::Vec3 at = scrollContent->localPosition();
    scrollContent->setLocalPosition({contentRestX_ - bar->value() * scrollRange, at.y, at.z});
}

}  // namespace progression
