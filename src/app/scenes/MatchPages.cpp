#include "app/scenes/MatchPages.h"

#include <functional>
#include <string>

#include "app/art/Palette.h"
#include "match/GameManager.h"
#include "pages/LevelUpPop.h"
#include "pages/ResultPage.h"
#include "pages/ResumePage.h"
#include "pages/TargetCompletePop.h"
#include "platform/core/Build.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "services/RateBtnHandler.h"

using match::GameManager;
using pages::LevelUpPop;
using pages::ResultPage;
using pages::ResumePage;
using pages::TargetCompletePop;

namespace scenes {
namespace {

namespace pal = art::palette;

constexpr plat::Vec2 kScreen{1280, 720};
const plat::Color kShade = plat::Color::hex(0x101828, 0.62f);
const plat::Color kTileBack = plat::Color::hex(0xEEF3FB);

// A full-screen page root with its dimmed backdrop. The panels on it sit a little above the
// centre, clear of the bottom strip where the kit shows its banner.
plat::SceneObject* pageRoot(plat::Engine& engine, plat::SceneObject* canvas, const std::string& name,
                            const std::string& backdropName = "Shade") {
    plat::SceneObject* root = build::panel(engine, name, canvas, {0, 0, 0}, kScreen);
    build::image(engine, backdropName, root, {0, 0, 0}, kScreen, "ui/shade", kShade);
    return root;
}

// A page heading.
plat::SceneObject* heading(plat::Engine& engine, const std::string& name, plat::SceneObject* parent, float y,
                           const std::string& value, float size = 50) {
    plat::SceneObject* t = build::text(engine, name, parent, {0, y, 0}, {600, 70}, value, size, pal::kText, true);
    return t;
}

// A button with an icon left of its caption.
plat::SceneObject* iconButton(plat::Engine& engine, const std::string& name, plat::SceneObject* parent,
                              plat::Vec3 position, plat::Vec2 size, const std::string& caption,
                              const std::string& icon, plat::Color tint, std::function<void()> onClick) {
    plat::SceneObject* b = build::button(engine, name, parent, position, size, "", std::move(onClick), tint);
    const float iconSize = size.y * 0.56f;
    const float iconX = caption.empty() ? 0 : -size.x / 2 + size.y * 0.62f;
    build::image(engine, name + "Icon", b, {iconX, 0, 0}, {iconSize, iconSize}, icon);
    if (!caption.empty()) {
        plat::SceneObject* t = build::text(engine, name + "Txt", b, {size.y * 0.3f, 0, 0},
                                           {size.x - size.y * 1.1f, size.y}, caption, size.y * 0.42f,
                                           plat::Color::white(), true);
        t->get<plat::UIText>()->shadow = true;
    }
    return b;
}

// A round button showing only an icon.
plat::SceneObject* roundButton(plat::Engine& engine, const std::string& name, plat::SceneObject* parent,
                               plat::Vec3 position, float size, const std::string& icon, plat::Color tint,
                               std::function<void()> onClick) {
    plat::SceneObject* b = build::button(engine, name, parent, position, {size, size}, "", std::move(onClick), tint,
                                         "ui/circle");
    build::image(engine, name + "Icon", b, {0, 0, 0}, {size * 0.55f, size * 0.55f}, icon);
    return b;
}

// The video button: a video icon, "+1000" and a coin.
plat::SceneObject* videoButton(plat::Engine& engine, plat::SceneObject* parent, plat::Vec3 position,
                               std::function<void()> onClick) {
    plat::SceneObject* b = iconButton(engine, "watchVideoBtn", parent, position, {420, 84}, "+1000",
                                      "icon/video", pal::kButtonOrange, std::move(onClick));
    build::image(engine, "watchVideoCoin", b, {110, 0, 0}, {50, 50}, "icon/coin");
    if (plat::SceneObject* t = b->child(1)) t->setLocalPosition({0, 0, 0});
    return b;
}

// One figure of the result page: an icon, the value and its label on a light tile.
plat::SceneObject* statTile(plat::Engine& engine, plat::SceneObject* parent, float x, const std::string& field,
                            const std::string& icon, plat::Color iconTint, const std::string& label) {
    plat::SceneObject* tile = build::image(engine, field + "Tile", parent, {x, 70, 0}, {200, 180}, "ui/panel",
                                           kTileBack);
    build::image(engine, field + "Icon", tile, {0, 50, 0}, {60, 60}, icon, iconTint);
    plat::SceneObject* value = build::text(engine, field, tile, {0, -10, 0}, {190, 60}, "0", 48, pal::kText, true);
    build::text(engine, field + "Label", tile, {0, -62, 0}, {190, 34}, label, 24, pal::kSteel, true);
    return value;
}

ResumePage* buildResumePage(plat::Engine& engine, plat::SceneObject* canvas) {
    plat::SceneObject* root = pageRoot(engine, canvas, "ResumePage", "BG");
    auto* page = root->add<ResumePage>();
    page->BG = root->child(0);
    plat::SceneObject* popUp = build::image(engine, "popUp", root, {0, 50, 0}, {560, 500}, "ui/panel", pal::kPanel);
    page->popUp = popUp;
    heading(engine, "continueTitle", popUp, 190, "Continue?");
    page->Heart = build::image(engine, "Heart", popUp, {-170, 190, 0}, {64, 64}, "icon/heart");
    build::image(engine, "timerRingBack", popUp, {0, 45, 0}, {220, 220}, "ui/ring", pal::kLightGrey);
    plat::SceneObject* ring = build::image(engine, "timerRing", popUp, {0, 45, 0}, {220, 220}, "ui/ring", pal::kCoral);
    auto* ringImage = ring->get<plat::UIImage>();
    ringImage->fillMethod = plat::FillMethod::Radial360;
    ringImage->fillAmount = 0;
    page->timerRing = ring;
    page->timeCount = build::text(engine, "timeCount", popUp, {0, 45, 0}, {160, 110}, "5", 92, pal::kText, true);
    page->Continue = iconButton(engine, "Continue", popUp, {0, -105, 0}, {360, 90}, "Continue", "icon/video",
                                pal::kButtonGreen, [page] { page->ContinueClick(); });
    build::button(engine, "NoThanksClick", popUp, {0, -200, 0}, {220, 60}, "No thanks", [page] { page->NoThanksClick(); },
                  pal::kButtonGrey);
    return page;
}

ResultPage* buildResultPage(plat::Engine& engine, plat::SceneObject* canvas) {
    plat::SceneObject* root = pageRoot(engine, canvas, "ResultPage");
    auto* page = root->add<ResultPage>();
    plat::SceneObject* popUp = build::image(engine, "popUp", root, {0, 40, 0}, {720, 540}, "ui/panel", pal::kPanel);
    page->popUp = popUp;
    heading(engine, "resultTitle", popUp, 205, "Match Over", 54);
    page->rateBtn = roundButton(engine, "rateBtn", popUp, {-290, 205, 0}, 84, "icon/star", pal::kGold,
                                [page] { page->RateClick(); });
    page->rateBtn->add<services::RateBtnHandler>();
    page->shareBtn = roundButton(engine, "shareBtn", popUp, {290, 205, 0}, 84, "icon/share", pal::kButtonBlue,
                                 [page] { page->shareClick(); });
    page->sizeCount = statTile(engine, popUp, -225, "sizeCount", "icon/size", pal::kSky, "Size");
    page->enemiesCollectedCount = statTile(engine, popUp, 0, "enemiesCollectedCount", "icon/kills", pal::kCoral, "Kills");
    page->coinsTxt = statTile(engine, popUp, 225, "coinsTxt", "icon/coin", plat::Color::white(), "Coins");
    page->watchVideoBtn = videoButton(engine, popUp, {0, -95, 0}, [page] { page->watchVideoBtnClick(); });
    page->homeBtn = iconButton(engine, "homeBtn", popUp, {-150, -210, 0}, {260, 84}, "Home", "icon/home",
                               pal::kButtonBlue, [page] { page->homeBtnClick(); });
    page->nextBtn = iconButton(engine, "nextBtn", popUp, {150, -210, 0}, {260, 84}, "Play", "icon/play",
                               pal::kButtonGreen, [page] { page->playClick(); });
    page->moreGamesImg = roundButton(engine, "moreGamesImg", root, {560, -290, 0}, 100, "icon/more", pal::kPurple,
                                     [page] { page->moreGamesIconClick(); });
    // Promotion slots (the match never fills them; they stay hidden).
    const std::function<void()> promoClicks[] = {[page] { page->promoType1Click(); },
                                                 [page] { page->promoType2Click(); },
                                                 [page] { page->promoType3Click(); }};
    plat::Ref<plat::SceneObject>* promos[] = {&page->promoType1, &page->promoType2, &page->promoType3};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "promoType" + std::to_string(i + 1);
        *promos[i] = roundButton(engine, name, root, {-560, 120.0f - 130 * i, 0}, 100, "icon/gift", pal::kPink,
                                 promoClicks[i]);
        (*promos[i])->setActive(false);
    }
    return page;
}

TargetCompletePop* buildTargetCompletePop(plat::Engine& engine, plat::SceneObject* canvas) {
    plat::SceneObject* root = pageRoot(engine, canvas, "TargetCompletePop");
    auto* page = root->add<TargetCompletePop>();
    plat::SceneObject* popUp = build::image(engine, "popUp", root, {0, 50, 0}, {640, 600}, "ui/panel", pal::kPanel);
    page->popUp = popUp;
    heading(engine, "targetTitle", popUp, 238, "Target Complete!", 50);
    build::image(engine, "targetGlow", popUp, {0, 130, 0}, {200, 200}, "ui/glow", pal::kYellow);
    build::image(engine, "targetTrophy", popUp, {0, 130, 0}, {130, 130}, "icon/trophy", pal::kGold);
    page->challengeResultTxt = build::text(engine, "challengeResultTxt", popUp, {0, 10, 0}, {560, 70}, "", 46,
                                           pal::kText, true);
    page->watchVideoBtn = videoButton(engine, popUp, {0, -110, 0}, [page] { page->watchVideoBtnClick(); });
    page->homeBtn = iconButton(engine, "homeBtn", popUp, {-150, -265, 0}, {250, 80}, "Home", "icon/home",
                               pal::kButtonBlue, [page] { page->homeBtnClick(); });
    page->nextBtn = iconButton(engine, "nextBtn", popUp, {150, -265, 0}, {250, 80}, "Next", "icon/play",
                               pal::kButtonGreen, [page] { page->nextClick(); });
    return page;
}

LevelUpPop* buildLevelUpPop(plat::Engine& engine, plat::SceneObject* canvas) {
    plat::SceneObject* root = pageRoot(engine, canvas, "LevelUpPop");
    auto* page = root->add<LevelUpPop>();
    plat::SceneObject* popUp = build::image(engine, "popUp", root, {0, 50, 0}, {600, 580}, "ui/panel", pal::kPanel);
    page->popUp = popUp;
    heading(engine, "levelUpTitle", popUp, 225, "Level Up!", 56);
    build::image(engine, "levelUpGlow", popUp, {0, 120, 0}, {190, 190}, "ui/glow", pal::kYellow);
    build::image(engine, "levelUpStar", popUp, {0, 120, 0}, {120, 120}, "icon/star", pal::kGold);
    build::text(engine, "rewardLabel", popUp, {0, 30, 0}, {400, 40}, "Reward", 28, pal::kSteel, true);
    plat::SceneObject* reward = build::image(engine, "rewardTile", popUp, {0, -30, 0}, {260, 80}, "ui/panel", kTileBack);
    build::image(engine, "rewardCoin", reward, {-70, 0, 0}, {56, 56}, "icon/coin");
    page->RewardValueTxt = build::text(engine, "RewardValueTxt", reward, {30, 0, 0}, {150, 70}, "100", 52,
                                       pal::kText, true);
    page->claimBtn = iconButton(engine, "claimBtn", popUp, {0, -130, 0}, {320, 84}, "Claim", "icon/check",
                                pal::kButtonGreen, [page] { page->claimClick(); });
    page->watchVideoBtn = videoButton(engine, popUp, {0, -228, 0}, [page] { page->watchVideoBtnClick(); });
    page->homeBtn = roundButton(engine, "homeBtn", popUp, {250, 240, 0}, 72, "icon/home", pal::kButtonBlue,
                                [page] { page->homeBtnClick(); });
    return page;
}

}  // namespace

void buildMatchPages(plat::Engine& engine, plat::SceneObject* canvas, GameManager& gm) {
    ResumePage* resume = buildResumePage(engine, canvas);
    ResultPage* result = buildResultPage(engine, canvas);
    TargetCompletePop* target = buildTargetCompletePop(engine, canvas);
    LevelUpPop* levelUp = buildLevelUpPop(engine, canvas);

    gm.MYresumepage = &resume->object();
    gm.myresultpage = &result->object();
    gm.mytargetcompletePopup = &target->object();
    gm.myLevelupPop = &levelUp->object();

    const plat::Ref<ResumePage> resumeRef(resume);
    const plat::Ref<ResultPage> resultRef(result);
    const plat::Ref<TargetCompletePop> targetRef(target);
    const plat::Ref<LevelUpPop> levelUpRef(levelUp);
    gm.continueWasUsed = [resumeRef] { return resumeRef && resumeRef->IsWatchToContinueClicked; };
    gm.openContinuePage = [resumeRef] { if (resumeRef) resumeRef->Open(); };
    gm.openResultPageNow = [resultRef] { if (resultRef) resultRef->Open(); };
    gm.openTargetCompletePage = [targetRef] { if (targetRef) targetRef->Open(); };
    gm.openLevelUpPage = [levelUpRef] { if (levelUpRef) levelUpRef->Open(); };
}

}  // namespace scenes
