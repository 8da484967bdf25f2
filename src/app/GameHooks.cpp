/*
 * Answers the automation console's questions about the game and carries out its commands. The
 * reading methods build their JSON from the live objects at each call, reaching the match through
 * the global pointers GameManager::mee, camFallower::mee and Virtualjoystick::mee, which are
 * tested before use. The commands set, setMass and move first make sure that the request can be
 * carried out, then change the game; they return an empty string on success and otherwise a
 * sentence with the reason. Toasts, the kit's snapshot, service answers and adverts are handed on
 * to the services namespace.
 */
#include "app/GameHooks.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>

#include "arena/camFallower.h"
#include "arena/enemyController.h"
#include "arena/playerController.h"
#include "input/Virtualjoystick.h"
#include "match/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Network.h"
#include "platform/ui/UIText.h"
#include "services/KitConsole.h"
#include "settings/StoreManager.h"
#include "util/Page.h"

namespace app {

using arena::camFallower;
using arena::enemyController;
using arena::MassChange;
using arena::playerController;
using input::Virtualjoystick;
using match::GameManager;
using settings::StoreManager;

namespace {

using nlohmann::json;

// A JSON whole number that a 32-bit int holds.
bool fitsInt(const json& v) {
    // The unsigned case has to come first, because is_number_integer is true for unsigned values
    // too. Read as a signed 64-bit number, 18446744073709551615 would turn into -1 and pass. A
    // value stored as floating point, such as 5.0, is refused.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
    return v.is_number_integer() && v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
}

json vec2(plat::Vec2 v) { return json::array({v.x, v.y}); }

json nameOrNull(const plat::Ref<plat::SceneObject>& r) { return r ? json(r->name()) : json(nullptr); }

// The spinner design a piece's body is drawn with, from 0 (its picture is "spinner/<n>").
json designOf(const plat::Ref<plat::SceneObject>& quad) {
    // No quad, no sprite renderer or a picture outside "spinner/" all give null.
    const auto* sprite = quad ? quad->get<plat::SpriteRenderer>() : nullptr;
    const std::string prefix = "spinner/";
    if (!sprite || sprite->sprite.name.rfind(prefix, 0) != 0) return nullptr;
    try {
        // Pictures count from 1 and designs from 0: "spinner/3" gives 2. stoi throws when no
        // number follows the prefix or it is too large, and the answer is then null as well.
        return std::stoi(sprite->sprite.name.substr(prefix.size())) - 1;
    } catch (const std::exception&) {
        return nullptr;
    }
}

json playerJson(const plat::SceneObject& body) {
    const auto* p = body.get<playerController>();
    json j = {{"name", body.name()}, {"visible", body.activeInHierarchy()}};
    // A body without a controller still gives its name and visibility, so a reader cannot count on
    // the other keys.
    if (!p) return j;
    j["playerName"] = p->playerName;
    j["mass"] = p->mass;
    // scale is the figure the controller keeps, while drawnScale is read from the object itself;
    // the two are separate values and can differ.
    j["scale"] = p->defalutScaleValue;
    j["drawnScale"] = body.localScale().x;
    j["position"] = vec2(body.position().xy());
    j["rotation"] = body.localEuler().z;
    j["speedValue"] = p->speedValue;
    j["speedOfFidget"] = p->speedOfFidget;
    j["splitCase"] = p->splitCase;
    j["readyToCollide"] = p->readyToCollide;
    j["playerID"] = p->playerID;
    j["collisionCount"] = p->collisionCount;
    j["design"] = designOf(p->playerQuad);
    return j;
}

json enemyJson(const plat::SceneObject& body) {
    const auto* e = body.get<enemyController>();
    json j = {{"name", body.name()}, {"visible", body.activeInHierarchy()}};
    if (!e) return j;
    const auto* collider = body.get<plat::CircleCollider>();
    j["playerName"] = e->playerName;
    // A body without a collider is reported as not solid.
    j["solid"] = collider ? collider->shapeEnabled() : false;
    j["mass"] = e->mass;
    j["scale"] = e->defalutScaleValue;
    j["position"] = vec2(body.position().xy());
    j["speedValue"] = e->speedValue;
    j["speedOfFidget"] = e->speedOfFidget;
    j["isReadyToMove"] = e->isReadyToMove;
    j["enemyRegion"] = e->enemyRegion;
    // Null here means that the enemy holds no such target at the moment.
    j["prey"] = nameOrNull(e->nearEnemyObj);
    j["food"] = nameOrNull(e->nearFoodObj);
    return j;
}

int countShown(const plat::Engine& engine, const std::string& tag) {
    int n = 0;
    for (plat::SceneObject* o : engine.findWithTag(tag))
        if (o->activeInHierarchy()) ++n;
    return n;
}

// Finds a player piece by its place in myPlayerList, or null when there is no match, the index is
// out of range, the entry is empty or the body has no controller. Empty entries count towards the
// index, while match() leaves them out of "players": with the second of three entries empty, the
// third piece is index 2 here but element 1 there.
playerController* pieceAt(int index) {
    GameManager* gm = GameManager::mee;
    if (!gm || index < 0 || index >= static_cast<int>(gm->myPlayerList.size())) return nullptr;
    plat::SceneObject* body = gm->myPlayerList[static_cast<std::size_t>(index)].get();
    return body ? body->get<playerController>() : nullptr;
}

}  // namespace

// These are static fields, so they can be read without a running match.
std::optional<json> GameHooks::statics() {
    return json{{"isOfflineMode", GameManager::isOfflineMode},
                {"isForceOfflineMode", GameManager::isForceOfflineMode},
                {"challengeModeType", GameManager::challengeModeType},
                {"levelNumber", GameManager::levelNumber},
                {"selectedFidgetIndex", GameManager::selectedFidgetIndex},
                {"startWithBigSize", GameManager::startWithBigSize},
                {"joyStickType", GameManager::joyStickType},
                {"myPlayerMass", GameManager::myPlayerMass},
                {"playerNo", GameManager::playerNo},
                {"FinishPageType", GameManager::FinishPageType},
                {"ShowVideoInResultPage", GameManager::ShowVideoInResultPage},
                {"isStartMoving", playerController::isStartMoving}};
}

std::optional<json> GameHooks::match() {
    GameManager* gm = GameManager::mee;
    // This returns a JSON null inside a filled optional, which is not the same as an empty
    // optional. Both the scene and the driver are tested.
    if (engine_.activeScene() != "InGame" || !gm) return json(nullptr);
    json m = {{"isStartGamePlay", gm->isStartGamePlay},
              {"isTargetReached", gm->isTargetReached},
              {"isPlayerBlasted", gm->isPlayerBlasted},
              {"enemiesKilledCount", gm->enemiesKilledCount},
              {"coinsCollectedCount", gm->coinsCollectedCount},
              {"currentPlayTime", gm->currentPlayTime},
              {"surviveTime", gm->surviveTime},
              {"surviveSize", gm->surviveSize},
              {"enemyKillsTarget", gm->enemyKillsTarget},
              {"IsPauseYesClicked", gm->IsPauseYesClicked},
              {"IsOpenResultPageCalled", gm->IsOpenResultPageCalled},
              {"AIPlayerNameIndex", gm->AIPlayerNameIndex}};
    // Copied field by field, so a new setting shows up only once it is added here.
    m["settings"] = {{"scaleIncrementValue", gm->settings.scaleIncrementValue},
                     {"maxScaleValue", gm->settings.maxScaleValue},
                     {"fidgetInitialSpeed", gm->settings.fidgetInitialSpeed},
                     {"maxFoodToGenerateAtDie", gm->settings.maxFoodToGenerateAtDie},
                     {"splitActiveCount", gm->settings.splitActiveCount},
                     {"splitCombineCount", gm->settings.splitCombineCount},
                     {"Min", vec2(gm->settings.Min)},
                     {"Max", vec2(gm->settings.Max)},
                     {"playerMinScale", gm->settings.playerMinScale},
                     {"playerMaxSpeed", gm->settings.playerMaxSpeed},
                     {"cameraStartSize", gm->settings.cameraStartSize}};
    json players = json::array();
    for (auto& p : gm->myPlayerList)
        if (p) players.push_back(playerJson(*p));
    m["players"] = players;
    json enemies = json::array();
    for (auto& e : gm->AIPlayers)
        if (e) enemies.push_back(enemyJson(*e));
    m["enemies"] = enemies;
    json rows = json::array();
    for (auto& row : gm->playersNameListLB) {
        // Hidden rows are left out, so an element's place in the result need not be its place in
        // playersNameListLB.
        if (!row || !row->activeInHierarchy()) continue;
        const auto* name = row->get<plat::UIText>();
        // The mass is a text on the row's first child. Both columns are the strings on display,
        // not numbers, and a missing text gives an empty string.
        const auto* mass = row->child(0) ? row->child(0)->get<plat::UIText>() : nullptr;
        rows.push_back({{"name", name ? name->text : ""}, {"mass", mass ? mass->text : ""}});
    }
    m["leaderboard"] = rows;
    // The "camera" and "joystick" keys are absent, not null, when their object does not exist.
    if (camFallower* cam = camFallower::mee) {
        const auto* camera = cam->object().get<plat::Camera>();
        m["camera"] = {{"position", vec2(cam->object().position().xy())},
                       {"size", camera ? camera->orthographicSize : 0.0f},
                       {"isZoomOut", cam->isZoomOut}};
    }
    if (Virtualjoystick* js = Virtualjoystick::mee)
        m["joystick"] = {{"horizontal", js->Horizontal()}, {"vertical", js->Vertical()}};
    // Counts only objects active at this moment; the three booster tags are added into one figure.
    m["pickups"] = {{"food", countShown(engine_, "food")},
                    {"scattered", countShown(engine_, "foodType2")},
                    {"coins", countShown(engine_, "coin")},
                    {"boosters", countShown(engine_, "SpeedBooster1") + countShown(engine_, "SpeedBooster2") +
                                     countShown(engine_, "SpeedBooster3")}};
    return m;
}

std::optional<int> GameHooks::coins() { return StoreManager::GetCoins(); }

std::optional<std::vector<std::string>> GameHooks::pages() {
    // Every page and popup names itself; the kit adds its covers that are not pages.
    std::vector<std::string> shown = util::PageBase::shownNow();
    // The game's own pages come first, and a kit name that is already listed is not added again.
    for (std::string& kitPage : services::pagesShown())
        if (std::find(shown.begin(), shown.end(), kitPage) == shown.end()) shown.push_back(std::move(kitPage));
    return shown;
}

std::optional<std::vector<std::string>> GameHooks::toasts() { return services::toastsShown(); }

std::optional<nlohmann::json> GameHooks::kit() { return services::kitSnapshot(); }

std::string GameHooks::ads(const json& answers) { return services::setServiceAnswers(answers); }

std::string GameHooks::showAdvert(const std::string& kind) { return services::showAdvert(kind); }

std::string GameHooks::set(const json& values) {
    if (!values.is_object()) return "values must be an object of the match driver's static fields.";
    // Check every field first, so a bad one changes nothing.
    struct Field { const char* name; bool isBool; };
    // Each name here needs its branch in the chain below: a field added to the table alone would
    // be accepted and then ignored. statics() also reports playerNo, FinishPageType and
    // isStartMoving, which have no entry and so are refused.
    static const Field fields[] = {{"isOfflineMode", true},      {"isForceOfflineMode", true},
                                   {"challengeModeType", false}, {"levelNumber", false},
                                   {"selectedFidgetIndex", false}, {"startWithBigSize", true},
                                   {"joyStickType", false},      {"myPlayerMass", false},
                                   {"ShowVideoInResultPage", true}};
    // First pass, which only checks: {"joyStickType": 1, "levelNumber": "x"} is refused as a whole
    // and joyStickType keeps its value.
    for (auto it = values.begin(); it != values.end(); ++it) {
        const Field* f = nullptr;
        for (const Field& c : fields)
            if (it.key() == c.name) f = &c;
        if (!f) return "'" + it.key() + "' is not a static field the console can set.";
        // The int test covers the range as well as the type, so get<int>() in the second pass
        // cannot cut a value short.
        if (f->isBool ? !it->is_boolean() : !fitsInt(*it))
            return "'" + it.key() + "' must be " + (f->isBool ? "true or false." : "a 32-bit whole number.");
    }
    // Second pass: names and types are known to be good by now, so nothing can be refused halfway.
    for (auto it = values.begin(); it != values.end(); ++it) {
        const std::string& k = it.key();
        if (k == "isOfflineMode") GameManager::isOfflineMode = it->get<bool>();
        else if (k == "isForceOfflineMode") GameManager::isForceOfflineMode = it->get<bool>();
        else if (k == "challengeModeType") GameManager::challengeModeType = it->get<int>();
        else if (k == "levelNumber") GameManager::levelNumber = it->get<int>();
        else if (k == "selectedFidgetIndex") GameManager::selectedFidgetIndex = it->get<int>();
        else if (k == "startWithBigSize") GameManager::startWithBigSize = it->get<bool>();
        else if (k == "joyStickType") GameManager::joyStickType = it->get<int>();
        else if (k == "myPlayerMass") GameManager::myPlayerMass = it->get<int>();
        else if (k == "ShowVideoInResultPage") GameManager::ShowVideoInResultPage = it->get<bool>();
    }
    return {};
}

std::string GameHooks::setMass(int piece, float mass) {
    playerController* p = pieceAt(piece);
    if (!p) return "there is no player piece " + std::to_string(piece) + " in a running match.";
    // Written as !(mass >= 0) so that NaN is refused too, since a comparison with it is false. The
    // upper bound keeps the cast to int within range, and the floor test refuses fractions such as
    // 12.5. A float holds every whole number only up to 16777216, so 16777217 arrives as 16777216.
    if (!(mass >= 0) || mass > 1e9f || std::floor(mass) != mass) return "mass must be a whole number from 0.";
    p->setMass(static_cast<int>(mass), MassChange::Set);
    return {};
}

std::string GameHooks::move(int piece, float x, float y) {
    playerController* p = pieceAt(piece);
    if (!p) return "there is no player piece " + std::to_string(piece) + " in a running match.";
    plat::SceneObject& body = p->object();
    // Only x and y change; z is kept from the current position.
    body.setPosition({x, y, body.position().z});
    // Has to come after setPosition, so that the controller works from the new place.
    p->followBody();
    return {};
}

std::string GameHooks::network(bool online) {
    plat::Network::setOverride(online);
    return {};
}

}  // namespace app
