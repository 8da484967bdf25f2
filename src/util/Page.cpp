/*
 * Keeps the registry of live pages and ties opening and closing to the back-button stack. awake
 * enters a page in the registry and onDestroy takes it out, so an override must call the base
 * version. useBackStack has to come before openPage, since openPage and closePage touch the stack
 * only when a close operation is set.
 */
#include "util/Page.h"

#include <algorithm>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "util/BackButton.h"

namespace util {

namespace {

std::vector<PageBase*>& pages() {
    static std::vector<PageBase*> live;
    return live;
}

}  // namespace

const std::vector<PageBase*>& PageBase::livePages() { return pages(); }

std::vector<std::string> PageBase::shownNow() {
    std::vector<const PageBase*> shown;
    for (const PageBase* p : pages())
        if (!p->isDestroyed() && p->isShown()) shown.push_back(p);
    // Without an engine the names stay in the order the pages joined.
    if (const plat::Engine* engine = plat::Engine::current())
        std::stable_sort(shown.begin(), shown.end(), [engine](const PageBase* a, const PageBase* b) {
            return engine->comesBefore(a->object(), b->object());
        });
    std::vector<std::string> names;
    for (const PageBase* p : shown) names.push_back(p->pageName());
    return names;
}

void PageBase::awake() {
    pages().push_back(this);
    if (atStart_ == AtStart::Hidden) object().setActive(false);
}

void PageBase::onDestroy() {
    // The registry holds plain pointers, so a page must leave it before its memory goes.
    std::erase(pages(), this);
    BackButton::forget(backSubscription_);
    if (sceneListener_) engine().removeSceneLoadedListener(sceneListener_);
    sceneListener_ = 0;
}

void PageBase::useBackStack(std::function<void()> close) { backClose_ = std::move(close); }

void PageBase::closeOnSceneLoad(std::function<void()> close) {
    // A second call replaces the earlier listener, so one load runs one close.
    if (sceneListener_) engine().removeSceneLoadedListener(sceneListener_);
    sceneListener_ = engine().onSceneLoaded([close = std::move(close)](const std::string&) { close(); });
}

void PageBase::openPage() {
    object().setActive(true);
    if (backClose_) BackButton::enter(object(), backSubscription_, backClose_);
}

void PageBase::closePage() {
    object().setActive(false);
    if (backClose_) BackButton::leave(backSubscription_);
}

}  // namespace util
