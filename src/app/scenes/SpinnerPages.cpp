#include "app/scenes/SpinnerPages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/art/GameArt.h"
#include "app/art/Palette.h"
#include "app/scenes/MenuWidgets.h"
#include "platform/core/Build.h"
#include "platform/ui/UIClip.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIScrollView.h"
#include "progression/SavedProgress.h"
#include "progression/SpinnerUnlockType.h"
#include "progression/UnlockPage.h"
#include "progression/spinnerUnlockCheck.h"
#include "progression/upgradePage.h"
#include "util/loopRotate.h"

using app::SceneConfig;
using progression::spinnerUnlockCheck;
using progression::SpinnerUnlockType;
using progression::UnlockPage;
using progression::upgradePage;
using util::loopRotate;

namespace scenes {
namespace {

namespace pal = art::palette;
const plat::Color kPageBack = plat::Color::hex(0x2B6FE0);

std::string spinnerPicture(int n) { return "spinner/" + std::to_string(n); }

// The backdrop of a page that covers the menu: a deep colour with a soft light in the middle.
void pageBackdrop(plat::Engine& e, plat::SceneObject* root, plat::Color colour) {
    screenCover(e, "Backdrop", root, colour);
    build::image(e, "BackdropGlow", root, {0, 40}, {1400, 1000}, "ui/glow", plat::Color::hex(0xFFFFFF, 0.35f));
}

// --- the upgrade page ----------------------------------------------------------------------------

// The prices of the spinners, indexed by number - 1: spinners 1 to 3 are not sold, spinner 4
// costs `first` and each further spinner `step` more.
std::vector<int> spinnerPrices(int designs, int first, int step) {
    std::vector<int> prices;
    for (int n = 1; n <= designs; ++n) prices.push_back(n < 4 ? 0 : first + step * (n - 4));
    return prices;
}

// One spinner page: the turning spinner on a stand, its name and the buttons for its state.
void spinnerPage(plat::Engine& e, plat::SceneObject* strip, int n, int price) {
    const float x = static_cast<float>(n - 1) * upgradePage::kPageSpacing;
    plat::SceneObject* card = build::image(e, "spinnerPage" + std::to_string(n), strip, {x, 0}, {540, 470},
                                           "ui/panel", plat::Color::hex(0xFFFFFF, 0.96f));
    auto* check = card->add<spinnerUnlockCheck>();
    check->index = n;
    label(e, "spinnerName", card, {0, 200}, {480, 50}, "SPINNER #" + std::to_string(n), 34, pal::kIndigo);
    build::image(e, "spinnerGlow", card, {0, 30}, {330, 330}, "ui/glow", plat::Color::hex(0xFFE58A, 0.95f));
    build::image(e, "spinnerRing", card, {0, 30}, {270, 270}, "ui/ring", plat::Color::hex(0x9DB8FF, 0.7f));
    plat::SceneObject* picture = build::image(e, "spinnerImg", card, {0, 30}, {240, 240}, spinnerPicture(n));
    picture->add<loopRotate>()->speed = 90;

    spinnerUnlockCheck* c = check;
    check->BuyBtn = pillButton(e, "BuyBtn", card, {0, -170}, {280, 80}, "icon/coin", std::to_string(price),
                               pal::kButtonOrange, [c] { c->buySpinner(); });
    check->SelectBtn = pillButton(e, "SelectBtn", card, {0, -170}, {280, 80}, "icon/check", "SELECT",
                                  pal::kButtonGreen, [c] { c->selectSpinner(); });
    if (spinnerUnlockCheck::unlocksByVideo(n))
        check->WatchADBtn = pillButton(e, "WatchADBtn", card, {0, -170}, {280, 80}, "icon/video", "UNLOCK",
                                       pal::kViolet, [c] { c->adCall(); });
    check->shareBtn = pillButton(e, "shareBtn", card, {0, -170}, {280, 80}, "icon/share", "SHARE", pal::kCyan,
                                 [] {});
    // Which buttons show is the page's to say each time it becomes visible.
    for (auto* button : {check->BuyBtn.get(), check->SelectBtn.get(), check->WatchADBtn.get(), check->shareBtn.get()})
        if (button) button->setActive(false);
}

}  // namespace

void buildUpgradePage(plat::Engine& e, plat::SceneObject* canvas, const MenuSettings& settings) {
    plat::SceneObject* root = build::fitWhole(build::panel(e, "upgradePage", canvas, {0, 0}, kScreen),
                                              plat::PageShapes::LandscapeAndPortrait);
    auto* page = root->add<upgradePage>();
    upgradePage* p = page;
    pageBackdrop(e, root, kPageBack);
    const int designs = std::min(art::spinnerDesignCount(), upgradePage::kMaxPages);
    page->spinnerPrices = spinnerPrices(designs, settings.firstSpinnerPrice, settings.spinnerPriceStep);

    // Upright, the page is a column: the title under the corner buttons, the spinner, its step
    // buttons under it and the coin video at the bottom.
    page->title = build::portrait(rimmedLabel(e, "title", root, {0, 300}, {700, 70}, "CHOOSE YOUR SPINNER", 50),
                                  {0, 470});
    plat::SceneObject* coins = nullptr;
    page->totalCoins = build::anchor(coinBadge(e, "totalCoins", root, {-505, 315}, "coinsTxt", coins), plat::Anchor::TopLeft);
    page->coinsTxt = coins;
    page->backBtn = roundButton(e, "backBtn", root, {575, 305}, 78, "icon/close", "", pal::kButtonRed,
                                [p] { p->close(); });
    build::anchor(page->backBtn.get(), plat::Anchor::TopRight);

    // The strip of spinner pages shows, and takes presses, only inside the page's middle.
    plat::SceneObject* view = build::portrait(build::panel(e, "spinnerPagesView", root, {0, 10}, {kScreen.x, 500}),
                                              {0, 120}, plat::Vec2{kPortraitScreen.x, 500});
    view->add<plat::UIClip>();
    view->add<plat::UIScrollView>()->onSwipe = [p](int step) { step > 0 ? p->nextClick() : p->prevClick(); };
    plat::SceneObject* strip = build::panel(e, "scroller", view, {0, 0}, {1, 1});
    for (int n = 1; n <= designs; ++n) spinnerPage(e, strip, n, page->priceOf(n));
    page->scroller = strip;

    // The step buttons carry their colour in the picture, so the page can dim them by tint.
    page->prevBtn = build::button(e, "prevBtn", root, {-440, 10}, {110, 110}, "", [p] { p->prevClick(); },
                                  plat::Color::white(), "ui/step");
    page->prevBtn->setLocalScale({-1, 1, 1});
    page->nextBtn = build::button(e, "nextBtn", root, {440, 10}, {110, 110}, "", [p] { p->nextClick(); },
                                  plat::Color::white(), "ui/step");
    build::portrait(page->prevBtn.get(), {-200, -210});
    build::portrait(page->nextBtn.get(), {200, -210});

    // The coin video, at the right of the strip and clear of the banner's strip at the bottom.
    page->watchVideoBtn = build::button(e, "watchVideoBtn", root, {470, -230}, {290, 96}, "",
                                        [p] { p->watchVideoBtnClick(); }, pal::kButtonGreen);
    build::portrait(page->watchVideoBtn.get(), {0, -370});
    plat::SceneObject* badge = build::image(e, "watchVideoBadge", page->watchVideoBtn.get(), {-100, 0}, {70, 70},
                                            "ui/circle", art::darken(pal::kButtonGreen, 0.25f));
    build::image(e, "watchVideoIcon", badge, {0, 0}, {40, 40}, "icon/video");
    rimmedLabel(e, "watchVideoTxt", page->watchVideoBtn.get(), {40, 18}, {190, 34}, "FREE COINS", 26);
    plat::SceneObject* payout = build::panel(e, "videoEarnCoins", page->watchVideoBtn.get(), {40, -20}, {190, 34});
    build::image(e, "videoEarnCoinsIcon", payout, {-50, 0}, {30, 30}, "icon/coin");
    page->videoEarnCoinsTxt = rimmedLabel(e, "videoEarnCoinsTxt", payout, {20, 0}, {110, 34}, "1.0 k", 26);
}

// --- the unlock ladder ---------------------------------------------------------------------------

namespace {

// The strip of day cards spans its view: cards `kSlotPitch` apart with `kStripPad` before the
// first and after the last. The scroll bar moves it by the width it has beyond the view, so
// the value that scrolls to slot j (j / 9 + 0.15) keeps slot j, and the slots after it, in view.
constexpr float kSlotPitch = 170;
constexpr float kStripPad = 60;
constexpr int kSlots = progression::kLadderSlots;

void daySlot(plat::Engine& e, plat::SceneObject* strip, int j, const std::string& dayLabel, UnlockPage& ladder) {
    const float x = kStripPad + kSlotPitch * (static_cast<float>(j) + 0.5f);
    plat::SceneObject* card = build::image(e, "unlockSlot" + std::to_string(j + 1), strip, {x, 0}, {156, 300},
                                           "ui/panel", plat::Color::hex(0xFFFFFF, 0.96f));
    auto* slot = card->add<SpinnerUnlockType>();
    plat::SceneObject* ribbon = build::image(e, "dayRibbon", card, {0, 122}, {132, 44}, "ui/button", pal::kPurple);
    rimmedLabel(e, "dayRibbonTxt", ribbon, {0, 1}, {124, 36}, "DAY " + std::to_string(j + 1), 24);
    build::image(e, "FidgetGlow", card, {0, 22}, {150, 150}, "ui/glow", plat::Color::hex(0xFFE58A, 0.9f));
    plat::SceneObject* picture = build::image(e, "FidgetImg", card, {0, 22}, {116, 116}, "spinner/1");
    picture->add<loopRotate>()->speed = 60;
    ladder.FidgetImgs.emplace_back(picture);

    SpinnerUnlockType* s = slot;
    slot->ClaimBtn = pillButton(e, "ClaimBtn", card, {0, -100}, {136, 58}, "", "CLAIM", pal::kButtonGreen,
                                [s] { s->ClaimBtnClick(); });
    slot->SelectBtn = pillButton(e, "SelectBtn", card, {0, -100}, {136, 58}, "", "PLAY", pal::kButtonBlue,
                                 [s] { s->selectSpinner(); });
    // The day label of a slot that is not due yet: a grey tag, not a button.
    plat::SceneObject* day = build::image(e, "DayBtn", card, {0, -100}, {136, 58}, "ui/button", pal::kButtonGrey);
    build::image(e, "DayBtnIcon", day, {-42, 2}, {28, 28}, "icon/lock");
    rimmedLabel(e, "DayBtnTxt", day, {14, 2}, {90, 34}, dayLabel, 22);
    slot->DayBtn = day;
    // Which of the three shows is the ladder's to say when it opens.
    for (plat::SceneObject* state : {slot->ClaimBtn.get(), slot->SelectBtn.get(), day}) state->setActive(false);
    ladder.Items.emplace_back(card);
}

}  // namespace

void buildUnlockPage(plat::Engine& e, plat::SceneObject* canvas, const MenuSettings& settings) {
    plat::SceneObject* root = build::fitWhole(build::panel(e, "UnlockPage", canvas, {0, 0}, kScreen),
                                              plat::PageShapes::LandscapeAndPortrait);
    auto* ladder = root->add<UnlockPage>();
    UnlockPage* l = ladder;
    pageBackdrop(e, root, plat::Color::hex(0x6A3FD6));
    for (int n = 1; n <= art::spinnerDesignCount(); ++n) ladder->TotalFidgets.push_back(plat::Sprites::get(spinnerPicture(n)));

    // Upright, the title and hint sit under the close button and the strip is as wide as the page.
    build::portrait(rimmedLabel(e, "UnlockPageTitle", root, {0, 300}, {800, 70}, "DAILY SPINNERS", 52), {0, 470},
                    plat::Vec2{680, 70});
    build::portrait(label(e, "UnlockPageHint", root, {0, 250}, {900, 36}, "Claim a new spinner every day!", 26,
                          plat::Color::hex(0xFFFFFF, 0.9f), false),
                    {0, 410}, plat::Vec2{680, 36});
    build::anchor(roundButton(e, "Close", root, {575, 305}, 78, "icon/close", "", pal::kButtonRed, [l] { l->Close(); }),
                  plat::Anchor::TopRight);

    const std::vector<std::string>& days = settings.dayLabels;
    // The day cards show only inside the page's width and scroll with a drag on them.
    plat::SceneObject* view = build::portrait(build::panel(e, "unlockSlotsView", root, {0, 20}, {kScreen.x, 320}),
                                              {0, 120}, plat::Vec2{kPortraitScreen.x, 320});
    view->add<plat::UIClip>();
    auto* drag = view->add<plat::UIScrollView>();
    plat::SceneObject* strip = build::panel(e, "unlockSlots", view, {-kScreen.x / 2, 0}, {1, 1});
    for (int j = 0; j < kSlots; ++j) {
        const std::string day = j < static_cast<int>(days.size()) ? days[static_cast<std::size_t>(j)]
                                                                  : "Day " + std::to_string(j + 1);
        daySlot(e, strip, j, day, *ladder);
    }
    ladder->scrollContent = strip;
    const float stripWidth = 2 * kStripPad + kSlotPitch * kSlots;
    ladder->stripWidth = stripWidth;
    ladder->scrollRange = stripWidth - kScreen.x;

    plat::SceneObject* bar = build::portrait(build::panel(e, "ScrollBarObj", root, {0, -175}, {900, 26}), {0, -80},
                                             plat::Vec2{600, 26});
    auto* scroll = bar->add<plat::UIScrollBar>();
    scroll->vertical = false;
    scroll->handleSize = kScreen.x / stripWidth;
    scroll->trackColor = plat::Color::hex(0x000000, 0.25f);
    ladder->ScrollBarObj = bar;
    drag->bar = scroll;
    drag->travel = ladder->scrollRange;
}

}  // namespace scenes
