// The console's view of choosing and earning spinners: the unlocked spinners, the upgrade
// page's strip and payout, the unlock ladder, free spin, the daily reward, the video offer and
// the settings page, each only where its page or scene exists; and the links the game asked
// the system to open.
#include <string>

#include "app/GameHooks.h"
#include "app/art/GameArt.h"
#include "match/FreeModeLoop.h"
#include "match/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/services/DevicePlugin.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "progression/Dailyrewardscript.h"
#include "progression/SavedProgress.h"
#include "progression/SpinnerUnlockType.h"
#include "progression/UnlockPage.h"
#include "progression/Watchvideoupgradescript.h"
#include "progression/settingsPage.h"
#include "progression/spinnerUnlockCheck.h"
#include "progression/upgradePage.h"
#include "settings/SETTINGUTILS.h"

namespace app {

using match::FreeModeLoop;
using match::GameManager;
using progression::Dailyrewardscript;
using progression::settingsPage;
using progression::spinnerUnlockCheck;
using progression::SpinnerUnlockType;
using progression::UnlockPage;
using progression::upgradePage;
using progression::Watchvideoupgradescript;
using settings::SETTINGUTILS;

namespace {

using nlohmann::json;

// A missing object counts as hidden, so callers can pass a button reference that was never set.
bool shown(const plat::Ref<plat::SceneObject>& obj) { return obj && obj->activeSelf(); }

// The first text among an object's children (the price under a buy button).
std::string childText(const plat::Ref<plat::SceneObject>& obj) {
    // No object and no text child both give an empty string, so an empty price does not tell the
    // two apart.
    if (!obj) return {};
    // Only direct children are visited, in their order, and the first text found wins even if it
    // is empty.
    for (plat::SceneObject* child : obj->children())
        if (const auto* t = child->get<plat::UIText>()) return t->text;
    return {};
}

json unlockedSpinners() {
    json unlocked = json::array();
    // Designs are numbered from 1 up to and including the count, so the array holds design numbers
    // rather than positions: with only designs 1 and 3 unlocked it is [1, 3].
    for (int n = 1; n <= art::spinnerDesignCount(); ++n)
        if (progression::isSpinnerUnlocked(n)) unlocked.push_back(n);
    return unlocked;
}

json upgradeJson(const upgradePage& page) {
    json pages = json::array();
    // Without a scroller the page still reports its two counters, and pages stays an empty array.
    if (page.scroller)
        for (plat::SceneObject* card : page.scroller->children()) {
            const auto* check = card->get<spinnerUnlockCheck>();
            // Children that are not spinner cards are skipped, so a position in pages can differ
            // from the child's position in the strip; use index to identify a card.
            if (!check) continue;
            // The price is read whether or not the buy button is shown, so a price alone does not
            // mean the card can be bought. The nested pairs form one JSON object because each
            // starts with a string.
            pages.push_back({{"index", check->index},
                             {"buy", shown(check->BuyBtn)},
                             {"select", shown(check->SelectBtn)},
                             {"video", shown(check->WatchADBtn)},
                             {"price", childText(check->BuyBtn)}});
        }
    return {{"scrollCount", page.scrollCount}, {"videoCoins", page.videoCoins}, {"pages", pages}};
}

json ladderJson(const UnlockPage& ladder) {
    // The record comes from readLadder, sized by the page's design count, while the slots below
    // come from the scene's objects, so the reply shows both side by side.
    const progression::Ladder record = progression::readLadder(ladder.designCount(), true);
    json slots = json::array();
    for (const auto& item : ladder.Items) {
        // An empty item gives a null slot, so the check below drops both empty items and items
        // without the component, and item can be dereferenced after it.
        const auto* slot = item ? item->get<SpinnerUnlockType>() : nullptr;
        if (!slot) continue;
        slots.push_back({{"index", slot->index},
                         {"visible", item->activeSelf()},
                         {"claim", shown(slot->ClaimBtn)},
                         {"select", shown(slot->SelectBtn)},
                         {"day", shown(slot->DayBtn)}});
    }
    return {{"record", record.entries}, {"todaysUnlockIndex", ladder.todaysUnlockIndex}, {"slots", slots}};
}

json freeSpinJson(const FreeModeLoop& loop) {
    // A missing Fidget and a Fidget without a button both end up as interactable false in the
    // reply.
    const auto* button = loop.Fidget ? loop.Fidget->get<plat::UIButton>() : nullptr;
    return {{"speed", loop.speed},
            {"tapCount", loop.tapCount},
            {"previousSpeed", loop.previousSpeed},
            {"check", loop.check},
            {"interactable", button ? button->interactable : false}};
}

}  // namespace

// Builds one section per page or scene object that exists right now. A section that does not apply
// is left out rather than set to null, so readers must test for the key first.
std::optional<json> GameHooks::progression() {
    json p = json::object();
    if (upgradePage::instance) p["upgrade"] = upgradeJson(*upgradePage::instance);
    if (UnlockPage::instance) p["ladder"] = ladderJson(*UnlockPage::instance);
    // The instance pointer alone is not enough here: the section also needs FreeMode to be the
    // active scene.
    if (FreeModeLoop::mee && engine_.activeScene() == "FreeMode") p["freeSpin"] = freeSpinJson(*FreeModeLoop::mee);
    if (const Dailyrewardscript* d = Dailyrewardscript::Obj)
        p["dailyReward"] = {{"Popuptype", d->Popuptype}, {"timervalue", d->timervalue}, {"Popupopened", d->Popupopened}};
    if (const Watchvideoupgradescript* v = Watchvideoupgradescript::Obj)
        p["videoOffer"] = {{"offeredPosition", v->offeredPosition()},
                           {"Popuptype", v->Popuptype},
                           {"timervalue", v->timervalue},
                           {"Popupopened", v->Popupopened}};
    // These three values are statics that do not belong to the page, yet they are reported only
    // while the page exists.
    if (settingsPage::mee)
        p["settings"] = {{"sound", SETTINGUTILS::sound},
                         {"music", SETTINGUTILS::music},
                         {"joyStickType", GameManager::joyStickType}};
    // With no section at all the result is a JSON null inside a filled optional, which differs
    // from std::nullopt. This test has to come before the unlocked list is added, since with that
    // key in place the object could never be empty.
    if (p.empty()) return json(nullptr);
    p["unlocked"] = unlockedSpinners();
    return p;
}

std::optional<json> GameHooks::links() {
    json links = json::array();
    // Without the plugin the reply is an empty array, the same as when no link has been requested.
    if (const plat::DevicePlugin* plugin = plat::DevicePlugin::instance())
        for (const auto& request : plugin->linkRequests())
            links.push_back({{"url", request.url}, {"opened", request.opened}});
    return links;
}

}  // namespace app
