// The upgrade page: where the player picks the spinner to play with. A strip of spinner pages
// (one per design, 1200 units apart) is stepped through with the previous and next buttons;
// each page carries its spinner's buy, video and select buttons (spinnerUnlockCheck). The page
// also shows the coin balance and offers a rewarded video whose payout grows by 100 coins with
// every video watched, from 1000 up to 1500 ("VideoCoins"). It opens over the menu (the
// change-spinner button, or the start page after some matches) and closing it reopens the menu.
//
//   if (upgradePage::instance) upgradePage::instance->open();
#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "util/Page.h"

namespace progression {

class upgradePage : public util::Page<upgradePage> {
public:
    PLAT_COMPONENT(upgradePage)

    /// The live page (both names are used by callers).
    static inline upgradePage*& instance = live;
    static inline upgradePage*& mee = live;

    /// The distance between two spinner pages on the strip.
    static constexpr float kPageSpacing = 1200.0f;
    /// The most pages the strip may hold.
    static constexpr int kMaxPages = 50;

    // --- scene objects -----------------------------------------------------------------
    plat::Ref<plat::SceneObject> scroller;  // the strip; its children are the spinner pages
    plat::Ref<plat::SceneObject> prevBtn;   // shown mirrored
    plat::Ref<plat::SceneObject> nextBtn;
    plat::Ref<plat::SceneObject> backBtn;
    plat::Ref<plat::SceneObject> watchVideoBtn;
    plat::Ref<plat::SceneObject> title;
    plat::Ref<plat::SceneObject> totalCoins;  // the coin badge
    plat::Ref<plat::SceneObject> coinsTxt;
    plat::Ref<plat::SceneObject> videoEarnCoinsTxt;

    // --- state and layout data ---------------------------------------------------------
    /// The index of the spinner page in view, 0 to the last page.
    int scrollCount = 0;
    /// The coin price of each spinner, indexed by its number counted from 0.
    std::vector<int> spinnerPrices;
    /// The payout of the next video, as last read or paid.
    float videoCoins = 1000.0f;

    /// The back action closes the page.
    void awake() override;

    /// Shows the page at its first spinner and plays its entrance.
    void open();
    /// Hides the page and reopens the menu.
    void close();
    /// Steps the strip one page back or forward.
    void prevClick();
    void nextClick();
    /// Shows the wallet's balance in the live page's coinsTxt.
    static void displayCoins();
    /// The video button: a rewarded advert that pays the payout.
    void watchVideoBtnClick();
    /// The video's outcome: when completed, pays the payout and raises it by 100 (up to 1500).
    void CompleteMethod(bool completed);

    /// The number of spinner pages on the strip.
    int pageCount() const;
    /// The price of spinner `n` (numbered from 1); 0 when the layout gives none.
    int priceOf(int n) const;
    /// The payout text: "1.0 k" for 1000, otherwise the payout in thousands, shortest form, " k".
    static std::string payoutText(float payout);

private:
    void showStepButtons();
    void moveStrip();
    void showPayout();
};

}  // namespace progression
