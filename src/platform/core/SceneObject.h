// A scene object: name, tag, layer, active flag, a transform (local position, rotation in
// degrees about x, y and z, scale; a parent; children in order) and components.
//
//   plat::SceneObject* coin = engine.createObject("coin");
//   coin->setTag("coin");
//   coin->setParent(pickups);
//   coin->setLocalPosition({3, 4, 0});
//   auto* sprite = coin->add<plat::SpriteRenderer>();
//
// Objects are owned by the engine. Destroying is deferred to the end of the frame; hold other
// objects in plat::Ref fields, which turn null once the target is destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace plat {

class CircleCollider;
class Engine;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    Engine& engine() const { return *engine_; }
    std::uint64_t id() const { return id_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer);

    /// The object's own active flag.
    bool activeSelf() const { return active_; }
    /// Active and every ancestor active.
    bool activeInHierarchy() const { return inHierarchy_ && !destroyed_; }
    /// Shows or hides the object; components get onEnable / onDisable as the hierarchy changes.
    void setActive(bool active);
    bool isDestroyed() const { return destroyed_; }

    // Transform. Rotation is Euler angles in degrees; the 2D world uses z.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Vec3 localEuler() const { return localEuler_; }
    void setLocalEuler(Vec3 e);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    void setLocalScale(float uniform) { setLocalScale({uniform, uniform, uniform}); }

    /// World position (parents' translations, z rotations and scales applied).
    Vec3 position() const;
    void setPosition(Vec3 world);
    /// The local position that puts this object at the world position `world`.
    Vec3 localPositionFor(Vec3 world) const;
    /// World rotation about z, degrees.
    float rotationZ() const;
    /// Sets the rotation so that the world rotation about z becomes `degrees` (x and y kept).
    void setRotationZ(float degrees);
    /// World scale (product of the scales up the hierarchy).
    Vec3 lossyScale() const;
    /// Maps a point from this object's local space to world space, and back.
    Vec2 localToWorld(Vec2 local) const;
    Vec2 worldToLocal(Vec2 world) const;
    /// The object's local x axis in world space (unit length).
    Vec2 right() const;

    SceneObject* parent() const { return parent_; }
    /// Re-parents; with keepWorld the world position is kept (rotation and scale stay local).
    void setParent(SceneObject* parent, bool keepWorld = true);
    const std::vector<SceneObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneObject* child(int index) const;
    /// First descendant (depth first, in child order) with that name, or null.
    SceneObject* findDescendant(const std::string& name) const;
    /// Moves this object to position `index` among its siblings (or roots).
    void setSiblingIndex(int index);
    /// This object's position among its siblings; a root's among the roots (the scene's, then
    /// the kept ones). Worked out again only after its siblings changed.
    std::size_t siblingIndex() const;
    /// Full path of names from the root, "a/b/c".
    std::string path() const;

    /// Kept across scene loads (only meaningful on roots; children follow their root).
    void keepAcrossLoads();
    bool isKept() const;
    /// Name of the scene the object belongs to ("DontDestroyOnLoad" when kept).
    std::string sceneName() const;

    /// Adds a component and calls its awake (and onEnable when the object is active).
    template <class T, class... Args>
    T* add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        // The engine calls the per-frame and per-step operations only on components that
        // declare them (a member pointer's class is Component when T inherits it unchanged).
        c->callsUpdate_ = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
        c->callsFixedUpdate_ = !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
        c->callsLateUpdate_ = !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
        using Contact = void (Component::*)(SceneObject&);
        c->callsContacts_ = !std::is_same_v<decltype(&T::onCollisionEnter), Contact> ||
                            !std::is_same_v<decltype(&T::onCollisionStay), Contact> ||
                            !std::is_same_v<decltype(&T::onTriggerEnter), Contact> ||
                            !std::is_same_v<decltype(&T::onTriggerStay), Contact>;
        attach(std::move(c));
        return raw;
    }
    /// The first component of type T, or null.
    template <class T>
    T* get() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) return t;
        return nullptr;
    }
    /// The first component of type T on this object or a descendant (depth first), or null.
    template <class T>
    T* getInChildren(bool includeInactive = true) const {
        if (T* t = get<T>()) return t;
        for (SceneObject* ch : children_) {
            if (!includeInactive && !ch->activeSelf()) continue;
            if (T* t = ch->template getInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    /// For Ref<T>.
    std::shared_ptr<SceneObject> selfPointer() { return shared_from_this(); }

    /// Changes whenever the local transform of this object changes (for cached work).
    std::uint64_t transformVersion() const { return transformVersion_; }
    /// Changes whenever this object's or an ancestor's transform changes.
    std::uint64_t transformStamp() const;

    /// The colliders on this object itself.
    const std::vector<CircleCollider*>& colliders() const { return colliders_; }

    /// Tells the engine's index of world drawables that the drawables of this object or of
    /// objects under it moved, showed, hid or changed how far they reach; it looks at them
    /// again before the next frame is drawn. The engine and the drawables call it themselves.
    void markDrawables() {
        if (drawablesBelow_ == 0) return;
        dropDrawHolds();
        drawLook_ = DrawLook::Everything;
        if (!drawMarked_) markDrawablesNow();
    }
    /// Like markDrawables, for a change of how far its drawables reach (a scale, a resize, a
    /// text of another length): one that still reaches no farther than its box was made for,
    /// inside that box, is left where it is.
    void markDrawablesResized();

private:
    friend class Engine;
    friend class CircleCollider;
    friend class WorldIndex;
    SceneObject(Engine* engine, std::uint64_t id, std::string name);
    // Colliders are told when anything that places them changes (this object's or an
    // ancestor's transform, or the layer), so the physics syncs only what moved.
    void addCollider(CircleCollider* c);
    void removeCollider(CircleCollider* c);
    void addCollidersBelow(int delta);
    void tellCollidersPlaced();
    void attach(std::shared_ptr<Component> c);
    void propagateActive(bool nowActive);
    bool computeActiveInHierarchy() const;
    /// What changed of the transform.
    enum class TransformChange { Moved, Turned, Scaled, Other };
    // What the world index's next look at it must take in: only moves, changes of reach as
    // well, or everything (shown, hidden, switched, added, destroyed, carried elsewhere).
    enum class DrawLook : std::uint8_t { Moved, Resized, Everything };
    void touchTransform(TransformChange change = TransformChange::Other);
    /// Whether the world index holds this object's drawables where it stands now without a new
    /// look: a move inside the box it was given keeps every drawable on and under it in the same
    /// cells.
    bool drawHeldHere() const;
    /// The box given to this object no longer holds, nor the boxes of the objects carrying it,
    /// which were worked out from where it stood among them (a new object under them was not
    /// among them at all, so every one up to the root is let go).
    void dropDrawHolds() {
        for (SceneObject* o = this; o; o = o->parent_) o->drawHeld_ = false;
    }
    /// Drops the boxes of what this object carries that carries drawables itself: a turn or a
    /// scale moves what hangs off those relative to them.
    void dropCarriedDrawHolds();
    // World drawables (sprites, labels, particle effects) on this object and its descendants
    // are counted the way colliders are, so a move of an object with none under it costs nothing.
    void addDrawablesBelow(int delta);
    void markDrawablesNow();
    /// Like markDrawables, for a move alone (of this object or of what carries it): what its
    /// drawables reach stays as large, so one still inside its box is left where it is.
    void markDrawablesMoved();
    void markDrawablesFor(DrawLook look);
    /// This object's children changed (added, taken out or reordered): their sibling indices are
    /// worked out again when next asked for.
    void childrenChanged();
    /// The list this object stands in (its parent's children or the roots) changed.
    void siblingsChanged();
    /// The next number of the clock that stamps changes of children (shared with the roots).
    static std::uint64_t nextChildrenStamp();

    // What every step reads and writes comes first, packed into the first cache lines: a
    // match walks thousands of objects a step, and the names and lists are rarely needed.
    SceneObject* parent_ = nullptr;
    std::uint64_t transformVersion_ = 0;
    mutable std::uint64_t positionStamp_ = ~std::uint64_t{0};  // nothing cached yet
    Vec3 localPosition_{};
    mutable Vec3 cachedPosition_{};
    int collidersBelow_ = 0;  // colliders on this object and its descendants
    int drawablesBelow_ = 0;  // world drawables on this object and its descendants
    int ownDrawables_ = 0;    // world drawables on this object itself
    bool drawMarked_ = false;  // waits in the world index's list of marked objects
    DrawLook drawLook_ = DrawLook::Moved;  // while marked
    // drawHeldMin_..drawHeldMax_ hold the cells of every drawable on and under it.
    bool drawHeld_ = false;
    bool active_ = true;
    bool inHierarchy_ = true;  // active_ of this object and every ancestor, kept up to date
    bool destroyed_ = false;
    // The world index's look at a moved object reads these too.
    Component* drawable_ = nullptr;  // its first world drawable
    Vec2 drawHeldMin_{}, drawHeldMax_{};  // where its world position may go in the same cells
    float drawHeldReach_ = 0;  // how far its one drawable may reach in them (when it has one)
    Vec3 localScale_{1, 1, 1};
    int layer_ = 0;
    std::vector<SceneObject*> children_;
    bool detached_ = false;  // taken out of the scene by the destroy phase, about to be freed
    bool kept_ = false;
    std::vector<CircleCollider*> colliders_;  // its own
    Vec3 localEuler_{};
    Engine* engine_;
    std::vector<std::shared_ptr<Component>> components_;
    std::uint64_t childrenStamp_ = 0;           // changes whenever children_ changes
    mutable std::uint64_t siblingStamp_ = 0;    // the stamp of its siblings siblingIndex_ is from
    mutable std::uint32_t siblingIndex_ = 0;
    std::uint64_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::string scene_;
};

}  // namespace plat
