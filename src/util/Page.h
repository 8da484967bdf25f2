// The skeleton of every page and popup, the game's and the kit's alike. A page is a component
// on its own root object, named after the component (the tools find it by that name). It is
// created hidden (unless it says it starts shown), joins the list of live pages while it lives
// (the console reads the pages shown now from that list), publishes itself as the live page of
// its kind, and is shown by openPage and hidden by closePage. A page that the back action may
// close says so once with useBackStack: every openPage then pushes it on the back-button stack
// and every closePage takes it off again. Its entrance is made of the moves in PageMotion.h.
//
//   class SharePopHandler : public util::Page<SharePopHandler> {
//   public:
//       PLAT_COMPONENT(SharePopHandler)
//       static inline SharePopHandler*& instance = live;   // the name callers use
//       plat::Ref<plat::SceneObject> PopUp, CloseBtn;
//       void Open() {
//           openPage();
//           util::slideIn(PopUp.get(), {0, 0, 0}, {0, 1000, 0}, 0.4f);
//           util::popIn(CloseBtn.get(), 0.5f, 2.5f);
//       }
//       void Close() { closePage(); }
//   };
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace plat {
class Engine;
class SceneObject;
}  // namespace plat

namespace util {

/// A function that lays out one page under a canvas: a scene's list of its pages holds these.
using PageLayout = void (*)(plat::Engine& engine, plat::SceneObject* canvas);

class PageBase : public plat::Component {
public:
    /// Whether the page starts hidden (the usual case) or shown.
    enum class AtStart { Hidden, Shown };
    explicit PageBase(AtStart atStart = AtStart::Hidden) : atStart_(atStart) {}

    /// The page's name: its component's name, which its root object carries too.
    std::string pageName() const { return typeName(); }
    /// Whether the page is shown now (its object is active in the scene and the page enabled).
    bool isShown() const { return isActiveAndEnabled(); }

    /// The live pages, in the order they joined.
    static const std::vector<PageBase*>& livePages();
    /// The names of the pages shown now, in the order of the scenes' objects.
    static std::vector<std::string> shownNow();

    /// Joins the live pages and hides the page (unless it starts shown).
    void awake() override;
    /// Leaves the live pages and drops its back-action and scene-load subscriptions.
    void onDestroy() override;

protected:
    /// From now on the page goes on the back-button stack whenever it opens, and the back
    /// action calls `close`.
    void useBackStack(std::function<void()> close);
    /// From now on every scene load calls `close`: for a page kept across loads that belongs to
    /// the scene it was opened in.
    void closeOnSceneLoad(std::function<void()> close);
    /// Shows the page (and pushes it on the back stack when it uses it).
    void openPage();
    /// Hides the page (and takes it off the back stack when it uses it).
    void closePage();

private:
    AtStart atStart_;
    std::function<void()> backClose_;
    int backSubscription_ = 0;
    int sceneListener_ = 0;
};

/// A page of kind `Self`: `live` is the live page of that kind (null when none lives).
template <class Self>
class Page : public PageBase {
public:
    using PageBase::PageBase;

    static inline Self* live = nullptr;

    void awake() override {
        live = static_cast<Self*>(this);
        PageBase::awake();
    }
    void onDestroy() override {
        if (live == static_cast<Self*>(this)) live = nullptr;
        PageBase::onDestroy();
    }
};

}  // namespace util
