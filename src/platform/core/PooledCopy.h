// Marks a copy that belongs to an object pool. When game code hides the copy it goes back on
// its pool's list of free copies, so handing one out never searches the pool, however many of
// its copies are in use.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace plat {

class PooledCopy : public Component {
public:
    PLAT_COMPONENT(PooledCopy)
    using FreeList = std::vector<Ref<PooledCopy>>;

    explicit PooledCopy(std::shared_ptr<FreeList> freeList) : freeList_(std::move(freeList)) {}

    void onDisable() override { release(); }

    /// Puts the copy on the free list once, however often it is hidden.
    void release() {
        if (onFreeList_) return;
        onFreeList_ = true;
        freeList_->emplace_back(this);
    }
    /// Taken off the free list to be handed out.
    void taken() { onFreeList_ = false; }

private:
    std::shared_ptr<FreeList> freeList_;  // shared with the pool, which may move in memory
    bool onFreeList_ = false;
};

}  // namespace plat
