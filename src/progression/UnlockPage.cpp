/*
 * Fills the ladder's slots when the page is enabled and keeps its strip in step with the scroll
 * bar. onEnable() merges two sources: the saved record says what was claimed in which slot, and
 * the list of locked spinners fills the empty slots in order. The first empty slot becomes
 * today's, which the claim button and the opening scroll position both use. After that the bar's
 * value alone decides where the strip lies, as update() places it again from that value.
 */
#include "progression/UnlockPage.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIScrollView.h"
#include "progression/SavedProgress.h"
#include "progression/SpinnerUnlockType.h"
#include "settings/SavedKeys.h"

namespace SavedKeys = settings::SavedKeys;

namespace progression {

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
            // The slot's share of the ladder: slot index 4 gives 4 / 9, about 0.44, to which
            // setScrollBarValue() adds 0.15.
            scrollBarValue = static_cast<float>(j) / kLadderSlots;
            // Drops a call still waiting from an earlier opening, so the bar is not set twice.
            cancelInvoke("setScrollBarValue");
            invoke("setScrollBarValue", 0.2f, [this] { setScrollBarValue(); });
        }
        ++shownLocked;
        // shownLocked counts the empty slots up to this one. With two locked spinners left, the
        // first two empty slots show them and the third, 2 < 3, is hidden.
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
        // Must come before EnableButtonType(), which picks the buttons by this number.
        type->index = n;
        type->EnableButtonType();
    }
}

void UnlockPage::setScrollBarValue() {
    float value = scrollBarValue + 0.15f;
    // In a narrow view (an upright window) that could scroll today's slot partly out at the
    // left: the value stops where the slot's left edge meets the view's.
    const auto today = static_cast<std::size_t>(todaysUnlockIndex);
    // A positive range is required because it is the divisor. A card 200 wide at x 340 has its
    // left edge at 240; with a range of 800 the value stops at 0.3.
    if (todaysUnlockIndex >= 0 && today < Items.size() && Items[today] && scrollRange > 0)
        if (const auto* card = Items[today]->get<plat::UIRect>())
            value = std::min(value, (Items[today]->localPosition().x - card->size.x / 2) / scrollRange);
    if (ScrollBarObj)
        if (auto* bar = ScrollBarObj->get<plat::UIScrollBar>()) bar->setValue(value);
    plat::log::warning(fmt::format("SetScrollBarValue={}", value));
}

// Measures the view anew and returns the strip's x at bar value 0, the view's left edge. It reads
// scrollContent and ScrollBarObj unchecked, so the caller must have tested both, as update() does.
float UnlockPage::fitStripToView() {
    plat::SceneObject* view = scrollContent->parent();
    const auto* rect = view ? view->get<plat::UIRect>() : nullptr;
    if (!rect) return scrollContent->localPosition().x;
    const float width = rect->size.x;
    // A strip of 2000 in a view of 1280 leaves a range of 720 and a handle of 0.64. A strip
    // narrower than the view gives range 0 and a full handle, so nothing scrolls.
    scrollRange = std::max(0.0f, stripWidth - width);
    if (auto* drag = view->get<plat::UIScrollView>()) drag->travel = scrollRange;
    if (auto* bar = ScrollBarObj->get<plat::UIScrollBar>(); bar && stripWidth > 0)
        bar->handleSize = std::min(1.0f, width / stripWidth);
    return -width / 2;
}

void UnlockPage::update() {
    if (!scrollContent || !ScrollBarObj) return;
    const auto* bar = ScrollBarObj->get<plat::UIScrollBar>();
    if (!bar) return;
    // Must run before the position is worked out, since it refreshes scrollRange. With a view of
    // 1280, a range of 720 and the bar at 0.5, x becomes -640 - 360 = -1000.
    const float restX = fitStripToView();
    const plat::Vec3 at = scrollContent->localPosition();
    scrollContent->setLocalPosition({restX - bar->value() * scrollRange, at.y, at.z});
}

}  // namespace progression
