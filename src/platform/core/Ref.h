// Ref<T>: a reference to a scene object or component that turns null once its target is
// destroyed, so fields that point at other objects never dangle:
//
//   plat::Ref<plat::SceneObject> target = someObject;
//   if (target) target->setActive(false);   // false after `someObject` was destroyed
//
// The engine owns every object and component; a Ref never keeps its target alive.
#pragma once

#include <memory>

namespace plat {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            weak_ = std::static_pointer_cast<T>(target->selfPointer());
            raw_ = target;
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    /// The target, or null once it is destroyed (or was marked for destruction).
    T* get() const {
        // The engine is single-threaded: a target that has not expired is not freed before
        // this returns, so the raw pointer is safe to hand out without locking.
        return (!weak_.expired() && !raw_->isDestroyed()) ? raw_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        weak_.reset();
        raw_ = nullptr;
    }

private:
    std::weak_ptr<T> weak_;
    T* raw_ = nullptr;
};

}  // namespace plat
