/*
 * Hands out hidden copies of templates by pool name, building another only when no hidden one can
 * be found. The static calls reach the pools through one component on an object named
 * "ObjectPool", looked up again when the cached one is gone or belongs to another engine.
 * Registering fills a pool through grow, and spawn takes a copy from the free list and activates
 * it.
 */
#include "platform/core/ObjectPool.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace plat {

// With `create` false a missing pool object gives null, so queries and spawn never make one.
ObjectPool* ObjectPool::pools(bool create) {
    if (ObjectPool* p = current_.get()) {
        if (&p->engine() == Engine::current()) return p;
    }
    current_.reset();
    Engine* engine = Engine::current();
    if (!engine) return nullptr;
    // A scene that was loaded since the last call has its own object (or none yet).
    if (SceneObject* existing = engine->find("ObjectPool")) {
        if (auto* p = existing->get<ObjectPool>()) {
            current_ = p;
            return p;
        }
    }
    if (!create) return nullptr;
    SceneObject* holder = engine->createObject("ObjectPool");
    auto* p = holder->add<ObjectPool>();
    current_ = p;
    return p;
}

// The pointer leads into pools_, so do not keep it across registerPool, which erases and appends
// entries.
ObjectPool::Pool* ObjectPool::find(const std::string& name) {
    auto it = std::find_if(pools_.begin(), pools_.end(), [&](const Pool& p) { return p.name == name; });
    return it == pools_.end() ? nullptr : &*it;
}

SceneObject* ObjectPool::grow(Pool& pool) {
    if (!pool.holder || !pool.makeCopy) return nullptr;
    SceneObject* copy = engine().instantiate(pool.makeCopy, pool.holder.get());
    if (!copy) return nullptr;
    auto* marker = copy->add<PooledCopy>(pool.free);
    // Hidden before it is listed, because takeFree discards a listed copy that is active.
    copy->setActive(false);
    marker->release();
    pool.copies.emplace_back(copy);
    return copy;
}

void ObjectPool::registerPool(const std::string& name, Engine::Template makeCopy, int initialSize) {
    ObjectPool* self = pools(true);
    if (!self) return;
    if (Pool* old = self->find(name)) {
        // The copies are built under this holder, so those still there go with it, even ones in
        // use.
        if (old->holder) self->engine().destroy(old->holder.get());
        std::erase_if(self->pools_, [&](const Pool& p) { return p.name == name; });
    }
    Pool pool;
    pool.name = name;
    pool.makeCopy = std::move(makeCopy);
    pool.holder = self->engine().createObject(name, &self->object());
    self->pools_.push_back(std::move(pool));
    // Taken after the push, since the local pool has been moved from.
    Pool& added = self->pools_.back();
    for (int i = 0; i < initialSize; ++i) self->grow(added);
}

SceneObject* ObjectPool::spawn(const std::string& name) {
    ObjectPool* self = pools(false);
    Pool* pool = self ? self->find(name) : nullptr;
    if (!pool) {
        log::error("ObjectPool: no pool named " + name);
        return nullptr;
    }
    SceneObject* copy = takeFree(*pool);
    // The new copy is fetched through takeFree rather than used directly, so its entry leaves the
    // list and it cannot be handed out twice.
    if (!copy && self->grow(*pool)) copy = takeFree(*pool);  // a new copy goes on the free list
    if (copy) copy->setActive(true);
    return copy;
}

SceneObject* ObjectPool::takeFree(Pool& pool) {
    // The copies hidden last come first.
    while (!pool.free->empty()) {
        PooledCopy* marker = pool.free->back().get();
        // Removed before the checks, so an entry that fails them is dropped and the loop always
        // advances.
        pool.free->pop_back();
        if (marker == nullptr) continue;  // destroyed
        marker->taken();
        SceneObject& c = marker->object();
        // Passes over a copy that was activated without spawn or is already marked for
        // destruction.
        if (!c.activeSelf() && !c.isDestroyed()) return &c;
    }
    // A copy hidden while the whole pool was hidden is on no list. Such copies are looked
    // for each time the pool has doubled since the last search, so a pool that keeps growing
    // does not search all its copies at every growth.
    if (pool.copies.size() < 2 * pool.searchedAt) return nullptr;
    std::erase_if(pool.copies, [](const Ref<SceneObject>& c) { return !c; });  // destroyed ones
    // Counted after the purge: with 10 entries, 2 of them destroyed, this becomes 8 and the next
    // search waits for 16.
    pool.searchedAt = pool.copies.size();
    for (const Ref<SceneObject>& c : pool.copies)
        if (c && !c->activeSelf())
            if (auto* marker = c->get<PooledCopy>()) marker->release();
    if (pool.free->empty()) return nullptr;
    // Recurses once at most: the count now equals searchedAt, so a second failure returns null at
    // the doubling test.
    return takeFree(pool);
}

bool ObjectPool::hasPool(const std::string& name) {
    ObjectPool* self = pools(false);
    return self && self->find(name);
}

// Counts live references because destroyed copies stay in the list until takeFree next purges it.
int ObjectPool::size(const std::string& name) {
    ObjectPool* self = pools(false);
    Pool* pool = self ? self->find(name) : nullptr;
    if (!pool) return 0;
    return static_cast<int>(std::count_if(pool->copies.begin(), pool->copies.end(),
                                          [](const Ref<SceneObject>& c) { return static_cast<bool>(c); }));
}

// Looks at each copy's own active flag, so it includes hidden copies that are on no free list.
int ObjectPool::available(const std::string& name) {
    ObjectPool* self = pools(false);
    Pool* pool = self ? self->find(name) : nullptr;
    if (!pool) return 0;
    return static_cast<int>(std::count_if(pool->copies.begin(), pool->copies.end(),
                                          [](const Ref<SceneObject>& c) { return c && !c->activeSelf(); }));
}

void ObjectPool::onDestroy() {
    // Another pool object may already be cached, and that one must stay.
    if (current_.get() == this) current_.reset();
    pools_.clear();
}

}  // namespace plat
