#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/CircleCollider.h"
#include "platform/core/Engine.h"
#include "platform/render/internal/WorldIndex.h"

namespace plat {

SceneObject::SceneObject(Engine* engine, std::uint64_t id, std::string name)
    : engine_(engine), id_(id), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    for (CircleCollider* c : colliders_) c->placementChanged();
}

void SceneObject::addCollider(CircleCollider* c) {
    colliders_.push_back(c);
    addCollidersBelow(1);
    markDrawables();  // drawables on a body may be drawn between its steps
}

void SceneObject::removeCollider(CircleCollider* c) {
    if (std::erase(colliders_, c) > 0) addCollidersBelow(-1);
    markDrawables();
}

void SceneObject::addCollidersBelow(int delta) {
    for (SceneObject* o = this; o; o = o->parent_) o->collidersBelow_ += delta;
}

void SceneObject::tellCollidersPlaced() {
    for (CircleCollider* c : colliders_) c->placementChanged();
    // A spinner's images and labels hold no collider: its own count says so without a look at
    // each of them.
    if (collidersBelow_ == static_cast<int>(colliders_.size())) return;
    for (SceneObject* ch : children_)
        if (ch->collidersBelow_ > 0) ch->tellCollidersPlaced();
}

bool SceneObject::computeActiveInHierarchy() const {
    return active_ && (!parent_ || parent_->activeInHierarchy());
}

void SceneObject::setActive(bool active) {
    if (active_ == active || destroyed_) return;
    const bool before = activeInHierarchy();
    active_ = active;
    const bool after = computeActiveInHierarchy();
    // Under a hidden ancestor both values are false: only the object's own flag changes, and no
    // component is called.
    if (before != after) propagateActive(after);
    else inHierarchy_ = after;
}

void SceneObject::propagateActive(bool nowActive) {
    markDrawables();  // shown or hidden, with everything under it
    // Collect first: handlers may change the hierarchy while we call them.
    std::vector<SceneObject*> affected;
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->inHierarchy_ = nowActive;
        affected.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            if ((*it)->active_) stack.push_back(*it);
    }
    std::vector<Ref<Component>> comps;
    for (SceneObject* o : affected)
        for (auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        Component* c = ref.get();
        if (!c) continue;
        if (nowActive) {
            if (!c->object().activeInHierarchy()) continue;
            engine_->awakeComponent(c);
            if (c->enabled_) engine_->componentEnabledChanged(c, true);
        } else if (c->enabledCalled_) {
            engine_->componentEnabledChanged(c, false);
        }
    }
}

namespace {
// Every transform change takes the next number, so the largest number along an object's
// parent chain changes whenever anything that places the object changes.
std::uint64_t g_transformClock = 0;
}  // namespace

void SceneObject::touchTransform(TransformChange change) {
    transformVersion_ = ++g_transformClock;
    if (collidersBelow_ > 0) tellCollidersPlaced();
    if (drawablesBelow_ == 0) return;
    switch (change) {
        case TransformChange::Moved:
            // What carries it was held with it where it stood; its own box holds for a move.
            if (parent_) parent_->dropDrawHolds();
            markDrawablesMoved();
            return;
        case TransformChange::Turned:
            // A turn leaves the object's own drawables where they are, reaching as far as before
            // (a reach holds for any turn): only what hangs off the object moves, and turns,
            // which leaves what it reaches as large as before too.
            if (children_.empty()) return;
            dropDrawHolds();
            dropCarriedDrawHolds();
            for (SceneObject* child : children_) child->markDrawablesMoved();
            return;
        case TransformChange::Scaled:
            // What it carries moves, nearer or farther from it, and reaches less or farther.
            if (children_.empty()) {
                markDrawablesResized();
                return;
            }
            dropDrawHolds();
            dropCarriedDrawHolds();
            markDrawablesFor(DrawLook::Resized);
            return;
        case TransformChange::Other: markDrawables(); return;
    }
}

void SceneObject::dropCarriedDrawHolds() {
    for (SceneObject* child : children_) {
        if (child->drawablesBelow_ == child->ownDrawables_) continue;  // carries no drawables
        child->drawHeld_ = false;
        child->dropCarriedDrawHolds();
    }
}

void SceneObject::markDrawablesMoved() {
    if (drawablesBelow_ == 0) return;
    // Food gliding to its place moves every step, mostly within the cells it is in, and so do
    // a turning spinner's picture and labels, and a spinner's body with all it carries.
    if (drawHeld_ && drawHeldHere()) return;
    markDrawablesFor(DrawLook::Moved);
}

void SceneObject::markDrawablesResized() {
    if (drawablesBelow_ == 0) return;
    // A coin's pulse, a piece of food shrinking as it is eaten, a mass label one digit longer:
    // a drawable that stays within the reach its box was made for stays in the same cells.
    if (WorldIndex::stillHeld(*this, /*resized=*/true)) return;
    dropDrawHolds();
    markDrawablesFor(DrawLook::Resized);
}

void SceneObject::markDrawablesFor(DrawLook look) {
    // Marked several times before the next look, the look takes in all that was announced.
    if (!drawMarked_) {
        markDrawablesNow();
        drawLook_ = look;
    } else if (look > drawLook_) {
        drawLook_ = look;
    }
}

void SceneObject::addDrawablesBelow(int delta) {
    for (SceneObject* o = this; o; o = o->parent_) o->drawablesBelow_ += delta;
}

void SceneObject::markDrawablesNow() { engine_->worldIndex().mark(*this); }

std::uint64_t SceneObject::nextChildrenStamp() {
    // One clock for every object and engine, so a stamp is never met again after a change.
    static std::uint64_t clock = 0;
    return ++clock;
}

void SceneObject::childrenChanged() { childrenStamp_ = nextChildrenStamp(); }

std::size_t SceneObject::siblingIndex() const {
    const std::uint64_t stamp = parent_ ? parent_->childrenStamp_ : engine_->rootsStamp_;
    if (siblingStamp_ != stamp) {
        // Number all siblings at once: after a change, the others are asked for soon too.
        std::uint32_t i = 0;
        auto number = [&](const std::vector<SceneObject*>& list) {
            for (SceneObject* o : list) {
                o->siblingIndex_ = i++;
                o->siblingStamp_ = stamp;
            }
        };
        if (parent_) {
            number(parent_->children_);
        } else {
            number(engine_->sceneRoots_);
            number(engine_->keptRoots_);
        }
    }
    return siblingIndex_;
}

std::uint64_t SceneObject::transformStamp() const {
    std::uint64_t stamp = 0;
    for (const SceneObject* o = this; o; o = o->parent_) stamp = std::max(stamp, o->transformVersion_);
    return stamp;
}

void SceneObject::setLocalPosition(Vec3 p) { localPosition_ = p; touchTransform(TransformChange::Moved); }

bool SceneObject::drawHeldHere() const {
    const Vec2 at = parent_ ? parent_->localToWorld(localPosition_.xy()) : localPosition_.xy();
    return at.x >= drawHeldMin_.x && at.x <= drawHeldMax_.x && at.y >= drawHeldMin_.y && at.y <= drawHeldMax_.y;
}
void SceneObject::setLocalEuler(Vec3 e) { localEuler_ = e; touchTransform(TransformChange::Turned); }
void SceneObject::setLocalScale(Vec3 s) { localScale_ = s; touchTransform(TransformChange::Scaled); }

// Scales, turns, then translates, and hands the result to the parent. With scale 2, a turn of 90
// degrees and position (3, 4), the point (1, 0) becomes (2, 0), then (0, 2), then (3, 6).
Vec2 SceneObject::localToWorld(Vec2 local) const {
    const float sx = local.x * localScale_.x, sy = local.y * localScale_.y;
    Vec2 p{sx + localPosition_.x, sy + localPosition_.y};
    if (localEuler_.z != 0) {  // most containers are not turned: no need for the trigonometry
        const float a = localEuler_.z * kDegToRad;
        const float c = std::cos(a), s = std::sin(a);
        p = {c * sx - s * sy + localPosition_.x, s * sx + c * sy + localPosition_.y};
    }
    return parent_ ? parent_->localToWorld(p) : p;
}

// Undoes localToWorld from the root down: subtract the position, turn back, divide by the scale.
// In the same example (3, 6) gives (0, 2), then (2, 0), then (1, 0).
Vec2 SceneObject::worldToLocal(Vec2 world) const {
    Vec2 p = parent_ ? parent_->worldToLocal(world) : world;
    p = p - localPosition_.xy();
    Vec2 r = p;
    if (localEuler_.z != 0) {
        const float a = -localEuler_.z * kDegToRad;
        const float c = std::cos(a), s = std::sin(a);
        r = {c * p.x - s * p.y, s * p.x + c * p.y};
    }
    // An axis scaled to 0 has no inverse; it yields 0 instead of a division by zero.
    r.x = localScale_.x != 0 ? r.x / localScale_.x : 0;
    r.y = localScale_.y != 0 ? r.y / localScale_.y : 0;
    return r;
}

Vec3 SceneObject::position() const {
    if (!parent_) return localPosition_;
    // The world position only changes when something along the parent chain moves.
    const std::uint64_t stamp = transformStamp();
    if (stamp == positionStamp_) return cachedPosition_;
    Vec2 p = parent_->localToWorld(localPosition_.xy());
    // Depth simply adds up along the chain, untouched by scale or rotation.
    cachedPosition_ = {p.x, p.y, parent_->position().z + localPosition_.z};
    positionStamp_ = stamp;
    return cachedPosition_;
}

void SceneObject::setPosition(Vec3 world) { setLocalPosition(localPositionFor(world)); }

Vec3 SceneObject::localPositionFor(Vec3 world) const {
    if (!parent_) return world;
    const Vec2 l = parent_->worldToLocal(world.xy());
    return {l.x, l.y, world.z - parent_->position().z};
}

float SceneObject::rotationZ() const {
    float z = 0;
    for (const SceneObject* o = this; o; o = o->parent_) z += o->localEuler_.z;
    return z;
}

void SceneObject::setRotationZ(float degrees) {
    const float parentZ = parent_ ? parent_->rotationZ() : 0.0f;
    // Z rotations add up along the chain: for a world angle of 90 under a parent at 30, the local
    // angle becomes 60.
    setLocalEuler({localEuler_.x, localEuler_.y, degrees - parentZ});
}

Vec3 SceneObject::lossyScale() const {
    Vec3 s = localScale_;
    for (const SceneObject* o = parent_; o; o = o->parent_)
        s = {s.x * o->localScale_.x, s.y * o->localScale_.y, s.z * o->localScale_.z};
    return s;
}

Vec2 SceneObject::right() const {
    const float a = rotationZ() * kDegToRad;
    return {std::cos(a), std::sin(a)};
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    const Vec3 world = position();
    const bool wasActive = activeInHierarchy();
    const int carried = collidersBelow_, drawables = drawablesBelow_;
    if (parent_) {
        parent_->addCollidersBelow(-carried);
        parent_->addDrawablesBelow(-drawables);
    }
    auto& siblings = parent_ ? parent_->children_
                             : (kept_ ? engine_->keptRoots_ : engine_->sceneRoots_);
    std::erase(siblings, this);
    siblingsChanged();
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        parent_->addCollidersBelow(carried);
        parent_->addDrawablesBelow(drawables);
    } else {
        (kept_ ? engine_->keptRoots_ : engine_->sceneRoots_).push_back(this);
    }
    siblingsChanged();
    if (keepWorld) setPosition(world);
    touchTransform();
    const bool nowActive = computeActiveInHierarchy();
    if (wasActive != nowActive) propagateActive(nowActive);
}

SceneObject* SceneObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

SceneObject* SceneObject::findDescendant(const std::string& name) const {
    for (SceneObject* c : children_) {
        if (c->name_ == name && !c->destroyed_) return c;
        if (SceneObject* d = c->findDescendant(name)) return d;
    }
    return nullptr;
}

void SceneObject::setSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : (kept_ ? engine_->keptRoots_ : engine_->sceneRoots_);
    std::erase(siblings, this);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    siblingsChanged();
}

void SceneObject::siblingsChanged() {
    if (parent_) parent_->childrenChanged();
    else engine_->rootsStamp_ = nextChildrenStamp();
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void SceneObject::keepAcrossLoads() {
    if (kept_) return;
    if (!parent_) {
        std::erase(engine_->sceneRoots_, this);
        engine_->keptRoots_.push_back(this);
        siblingsChanged();
    }
    kept_ = true;
}

bool SceneObject::isKept() const {
    const SceneObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->kept_;
}

std::string SceneObject::sceneName() const {
    return isKept() ? std::string("DontDestroyOnLoad") : scene_;
}

void SceneObject::attach(std::shared_ptr<Component> c) {
    c->object_ = this;
    c->engine_ = engine_;
    components_.push_back(c);
    c->order_ = engine_->nextComponentOrder_++;
    if (drawsInWorld(c->drawKind_)) {
        if (!drawable_) drawable_ = c.get();
        ++ownDrawables_;
        addDrawablesBelow(1);
        markDrawables();
    }
    engine_->attachComponent(c.get());
}

}  // namespace plat
