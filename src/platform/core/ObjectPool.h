// Named object pools: a scene registers a template under a name with a number of ready copies;
// game code asks for a copy by name and hides it when done, which puts it back.
//
//   plat::ObjectPool::registerPool("food_Die", makeScatteredFood, 60);
//   plat::SceneObject* item = plat::ObjectPool::spawn("food_Die");   // shown, ready to use
//   ...
//   item->setActive(false);                                         // back in the pool
//
// The pools live on an object "ObjectPool" of the current scene (its copies are its
// descendants), so they die with the scene: a new scene starts without pools and registers its
// own. A pool that has no hidden copy left builds one more (it grows on demand).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/PooledCopy.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace plat {

class ObjectPool : public Component {
public:
    PLAT_COMPONENT(ObjectPool)

    /// Registers (or replaces) the pool `name` of the current scene and builds `initialSize`
    /// hidden copies of `makeCopy` at once.
    static void registerPool(const std::string& name, Engine::Template makeCopy, int initialSize);
    /// A hidden copy of the pool `name`, now shown; a new copy when every copy is in use.
    /// Null (and an error logged) when the current scene has no such pool.
    static SceneObject* spawn(const std::string& name);
    /// True when the current scene has a pool of that name.
    static bool hasPool(const std::string& name);
    /// Copies the pool holds, shown or hidden (0 for an unknown pool).
    static int size(const std::string& name);
    /// Hidden copies ready to be spawned (0 for an unknown pool).
    static int available(const std::string& name);

    void onDestroy() override;

private:
    struct Pool {
        std::string name;
        Engine::Template makeCopy;
        Ref<SceneObject> holder;               // parent of the pool's copies
        std::vector<Ref<SceneObject>> copies;
        // Copies hidden since they were last handed out, the latest last (some may have been
        // shown again or destroyed since).
        std::shared_ptr<PooledCopy::FreeList> free = std::make_shared<PooledCopy::FreeList>();
        std::size_t searchedAt = 0;            // copies the pool had when last searched
    };

    /// The current scene's pools, made when `create` is set and there are none yet.
    static ObjectPool* pools(bool create);
    Pool* find(const std::string& name);
    SceneObject* grow(Pool& pool);
    /// A hidden copy, or null when every copy is in use.
    static SceneObject* takeFree(Pool& pool);

    std::vector<Pool> pools_;
    static inline Ref<ObjectPool> current_;
};

}  // namespace plat
