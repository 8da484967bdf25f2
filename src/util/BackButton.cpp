/*
 * Keeps one shared stack of open popups together with the operations that close them. A page goes
 * through enter and leave: enter pushes it and subscribes its close operation, leave pops the
 * current popup and drops the subscription. The stack and the handlers are static, while the
 * half-second block belongs to the instance that Instance() finds. A scene load runs reset, which
 * empties both and lifts the block.
 */
#include "util/BackButton.h"

#include <algorithm>
#include <utility>

#include "platform/core/Engine.h"

namespace util {

plat::Ref<plat::SceneObject> BackButton::CurrentPopup;
std::vector<plat::Ref<plat::SceneObject>> BackButton::CurrentlyOpenedPopups;
BackButton::CloseEvent BackButton::CloseCurrentPopupEvent;
plat::Ref<BackButton> BackButton::_instance;

namespace {
constexpr float kBackBlockSeconds = 0.5f;
}  // namespace

// Ids start at 1 and are not reused, even after clear(), so 0 can stand for no subscription and an
// outdated id cannot match a later handler.
int BackButton::CloseEvent::subscribe(CloseCurrentPopup handler) {
    const int id = nextId_++;
    handlers_[id] = std::move(handler);
    return id;
}

void BackButton::CloseEvent::unsubscribe(int id) { handlers_.erase(id); }

void BackButton::CloseEvent::raise() const {
    // Copy: a handler usually unsubscribes itself while it runs.
    const auto handlers = handlers_;
    // A handler that an earlier one unsubscribes during this loop still runs, because the copy
    // holds it.
    for (const auto& [id, fn] : handlers)
        if (fn) fn();
}

BackButton* BackButton::Instance() {
    if (BackButton* cached = _instance.get()) return cached;
    plat::Engine* engine = plat::Engine::current();
    if (!engine) return nullptr;
    for (plat::SceneObject* o : engine->allObjects())
        if (auto* b = o->get<BackButton>()) {
            _instance = b;
            return b;
        }
    return nullptr;
}

void BackButton::Add(plat::SceneObject* currentObj) {
    canClickEscape = false;
    // Without the cancel, a popup opened 0.3 s after another would be unblocked by the first timer
    // after only 0.2 s.
    cancelInvoke("makeWorkBack");
    invoke("makeWorkBack", kBackBlockSeconds, [this] { makeWorkBack(); });
    CurrentPopup = currentObj;
    CurrentlyOpenedPopups.emplace_back(currentObj);
}

void BackButton::makeWorkBack() { canClickEscape = true; }

void BackButton::enter(plat::SceneObject& page, int& subscription, CloseCurrentPopup close) {
    BackButton* back = Instance();
    if (!back) return;
    back->Add(&page);
    // Tests the id against the live handlers, not against 0: reset clears the handlers while pages
    // keep their old ids.
    if (!CloseCurrentPopupEvent.has(subscription)) subscription = CloseCurrentPopupEvent.subscribe(std::move(close));
}

void BackButton::leave(int& subscription) {
    if (BackButton* back = Instance()) back->Remove();
    forget(subscription);
}

void BackButton::forget(int& subscription) {
    if (!subscription) return;
    CloseCurrentPopupEvent.unsubscribe(subscription);
    subscription = 0;
}

void BackButton::Remove() {
    auto& list = CurrentlyOpenedPopups;
    if (auto it = std::find(list.begin(), list.end(), CurrentPopup); it != list.end()) list.erase(it);
    CurrentPopup = list.empty() ? plat::Ref<plat::SceneObject>() : list.back();
}

void BackButton::awake() {
    object().keepAcrossLoads();
    sceneListener_ = engine().onSceneLoaded([this](const std::string&) { reset(); });
}

void BackButton::onDestroy() {
    engine().removeSceneLoadedListener(sceneListener_);
    // The shared state goes with the last stack (a stray second one leaves it alone), so
    // handlers never outlive the pages that subscribed them.
    if (Instance() == nullptr) {
        CurrentPopup = nullptr;
        CurrentlyOpenedPopups.clear();
        CloseCurrentPopupEvent.clear();
    }
}

void BackButton::reset() {
    canClickEscape = true;
    CloseCurrentPopupEvent.clear();
    CurrentPopup = nullptr;
    CurrentlyOpenedPopups = {};
}

}  // namespace util
