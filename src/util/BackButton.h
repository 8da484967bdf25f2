// The back-button stack: the popups open on top of each other, newest last, for a back action
// that closes the topmost one. Opening a popup blocks the back action for half a second. The
// stack's object survives scene changes, and every scene load empties the stack.
//
//   BackButton::Instance()->Add(page);
//   int id = BackButton::CloseCurrentPopupEvent.subscribe([this] { close(); });
//   ...   // on closing, after hiding itself:
//   if (BackButton* b = BackButton::Instance()) b->Remove();
//   BackButton::CloseCurrentPopupEvent.unsubscribe(id);
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace util {

class BackButton : public plat::Component {
public:
    PLAT_COMPONENT(BackButton)

    /// A popup's close operation.
    using CloseCurrentPopup = std::function<void()>;

    /// The close operations of the open popups, in subscription order.
    class CloseEvent {
    public:
        /// Adds a handler; returns the id that unsubscribes it.
        int subscribe(CloseCurrentPopup handler);
        /// Removes the handler with this id (unknown ids are ignored).
        void unsubscribe(int id);
        /// Calls every handler (those subscribed during the call wait for the next one).
        void raise() const;
        /// Drops every handler.
        void clear() { handlers_.clear(); }
        bool empty() const { return handlers_.empty(); }
        /// Whether the handler with this id is subscribed.
        bool has(int id) const { return handlers_.count(id) != 0; }
        std::size_t size() const { return handlers_.size(); }

    private:
        std::map<int, CloseCurrentPopup> handlers_;
        int nextId_ = 1;
    };

    /// The topmost open popup, or none.
    static plat::Ref<plat::SceneObject> CurrentPopup;
    /// The open popups, oldest first.
    static std::vector<plat::Ref<plat::SceneObject>> CurrentlyOpenedPopups;
    static CloseEvent CloseCurrentPopupEvent;

    /// Whether a back action may run now.
    bool canClickEscape = true;

    /// The live stack (looked up among the scene's objects when not cached), or null.
    static BackButton* Instance();

    bool SetBackClick() const { return canClickEscape; }
    void SetBackClick(bool value) { canClickEscape = value; }

    /// Pushes a popup: blocks the back action for 0.5 s (restarting the wait) and makes the
    /// popup the current one.
    void Add(plat::SceneObject* currentObj);
    /// Allows the back action again.
    void makeWorkBack();
    /// Drops the current popup from the list; the last one left becomes current (or none).
    void Remove();

    /// A page that opens: pushes it onto the live stack (when there is one) and subscribes its
    /// close operation once (again after a scene load emptied the stack, for a page kept
    /// across loads); `subscription` keeps the id (0 while there is none).
    static void enter(plat::SceneObject& page, int& subscription, CloseCurrentPopup close);
    /// A page that has closed itself: drops the current popup and the page's subscription.
    static void leave(int& subscription);
    /// A page that is destroyed: its subscription goes.
    static void forget(int& subscription);

    /// Keeps the object across loads and listens for scene loads.
    void awake() override;
    /// Stops listening; the stack's state goes with its last instance.
    void onDestroy() override;

private:
    /// Empties the stack and allows the back action (done on every scene load).
    void reset();

    static plat::Ref<BackButton> _instance;
    int sceneListener_ = 0;
};

}  // namespace util
