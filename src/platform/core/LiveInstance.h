// The one live instance of a component that others reach through its class: it is published
// when created and withdrawn when destroyed (a later one replaces an earlier one).
//
//   class Analytics : public Component, public LiveInstance<Analytics> { ... };
//   void Analytics::awake() { publish(); }
//   void Analytics::onDestroy() { withdraw(); }
//   if (Analytics* a = Analytics::instance()) a->logEvent("App_First_Install");
#pragma once

namespace plat {

template <class T>
class LiveInstance {
public:
    /// The live instance, or null.
    static T* instance() { return live_; }

protected:
    /// This one is the live instance from now on.
    void publish() { live_ = static_cast<T*>(this); }
    /// No live instance, unless another one has been published since.
    void withdraw() {
        if (live_ == static_cast<T*>(this)) live_ = nullptr;
    }

private:
    static inline T* live_ = nullptr;
};

}  // namespace plat
