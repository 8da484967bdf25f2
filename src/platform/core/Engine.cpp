/*
 * Runs the game: it owns the scene objects and the subsystems, and runFrame takes them through
 * physics, input, updates, delayed calls, tweens, late updates and drawing in a fixed order.
 * Destroying marks things at once but frees them later in flushDestroys, which lets the passes in
 * between walk raw pointers. Components that awake inside a build wait for the outermost endBuild;
 * outside one they awake and are enabled on being attached to an active object. Scene loads are
 * likewise only noted, and carried out at the start or end of a frame.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/audio/AudioPlayers.h"
#include "platform/core/Backend.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/internal/Prefetch.h"
#include "platform/core/internal/Scheduler.h"
#include "platform/core/Tween.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/internal/WorldIndex.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiSystem.h"

namespace plat {
namespace {
// The engine constructed last. The Time functions read it and fall back to fixed values when there
// is none.
Engine* g_current = nullptr;
// Keeps a slow frame from causing ever more physics work: with a step of 0.02 s, a 0.25 s frame
// owes 12 steps but runs 5.
constexpr int kMaxStepsPerFrame = 5;
}  // namespace

void seconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitFrame = true;
    // Counted on the scaled clock, so waiting 1.5 at time 10 gives a wake time of 11.5, and slowed
    // game time stretches the wait.
    h.promise().wakeTime = Time::time() + static_cast<double>(value);
}

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    g_current = this;
    Random::seed(config_.seed);
    physics_ = std::make_unique<PhysicsWorld>();
    audio_ = std::make_unique<AudioPlayers>(config_.headless);
    prefs_ = config_.dataDir.empty() ? std::make_unique<PreferenceStore>()
                                     : std::make_unique<PreferenceStore>(config_.dataDir);
    Prefs::install(prefs_.get());
    tweens_ = std::make_unique<TweenSystem>();
    input_ = std::make_unique<Input>();
    ui_ = std::make_unique<UiSystem>();
    scheduler_ = std::make_unique<Scheduler>();
    world_ = std::make_unique<WorldIndex>();
    backend_ = Backend::create(config_);
    // Must come last, as it reads the window from the backend and writes the result to the UI
    // system.
    refreshScreen();
}

Engine::~Engine() {
    // Tear the scene down in the same way a scene load does, so every component gets its calls.
    for (SceneObject* root : roots()) destroy(root);
    // Runs the onDestroy handlers while the scheduler, tweens, audio and preferences still exist.
    flushDestroys();
    backend_.reset();
    // Another engine may have installed its own store since, or become the current one; neither is
    // taken away from it.
    if (&Prefs::store() == prefs_.get()) Prefs::install(nullptr);
    if (g_current == this) g_current = nullptr;
}

Engine* Engine::current() { return g_current; }

// --- objects ---------------------------------------------------------------------------

SceneObject* Engine::createObject(const std::string& name, SceneObject* parent) {
    // objects_ holds the engine's owning pointer until flushDestroys drops it. The parent, child
    // and root lists hold raw pointers, and so does the caller.
    auto obj = std::shared_ptr<SceneObject>(new SceneObject(this, nextId_++, name));
    obj->scene_ = activeScene_;
    SceneObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    if (parent) {
        raw->parent_ = parent;
        // A child made under a hidden parent starts hidden, so components added to it do not awake
        // yet.
        raw->inHierarchy_ = parent->activeInHierarchy();
        parent->children_.push_back(raw);
    } else {
        sceneRoots_.push_back(raw);
    }
    raw->siblingsChanged();
    return raw;
}

void Engine::destroy(SceneObject* object) {
    if (!object || object->destroyed_) return;
    // Components see onDisable now (as when the object is hidden); onDestroy at the end of the frame.
    if (object->activeInHierarchy()) object->propagateActive(false);
    // Marks the whole subtree now, so lookups skip it for the rest of the frame although its
    // memory stays valid.
    std::vector<SceneObject*> stack{object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->destroyed_ = true;
        for (auto& c : o->components_) c->destroyed_ = true;
        for (SceneObject* ch : o->children_) stack.push_back(ch);
    }
    // Only the top object is queued, as destroyNow takes the children along. A child destroyed
    // earlier has its own entry ahead of this one and has left the parent's list by the time the
    // parent goes.
    pendingDestroyObjects_.push_back(object);
}

void Engine::destroy(Component* component) {
    if (!component || component->destroyed_) return;
    // onDisable runs before the destroyed mark is set, so the handler still sees a living
    // component.
    if (component->enabledCalled_) componentEnabledChanged(component, false);
    component->destroyed_ = true;
    if (drawsInWorld(component->drawKind_)) component->object_->markDrawables();
    pendingDestroyComponents_.push_back(component);
}

// Roots of the current scene come first, then the kept ones. The result is a copy, so the caller
// may create or destroy objects while walking it.
std::vector<SceneObject*> Engine::roots() const {
    std::vector<SceneObject*> out;
    for (SceneObject* r : sceneRoots_)
        if (!r->destroyed_) out.push_back(r);
    for (SceneObject* r : keptRoots_)
        if (!r->destroyed_) out.push_back(r);
    return out;
}

// Depth first, parent before children. A destroyed child is left out with everything below it.
void Engine::collectHierarchy(SceneObject* o, std::vector<SceneObject*>& out) const {
    out.push_back(o);
    for (SceneObject* c : o->children_)
        if (!c->destroyed_) collectHierarchy(c, out);
}

std::vector<SceneObject*> Engine::allObjects() const {
    std::vector<SceneObject*> out;
    for (SceneObject* r : roots()) collectHierarchy(r, out);
    return out;
}

// The path of sibling positions from the root down: the third child of the first child of the
// second root gives {1, 0, 2}. A destroyed root is not in roots(), so its position comes out as
// the number of live roots, after them all.
std::vector<std::size_t> Engine::hierarchyPlace(const SceneObject& o) const {
    const std::vector<SceneObject*> all = roots();
    std::vector<std::size_t> path;
    const SceneObject* at = &o;
    for (; at->parent(); at = at->parent()) {
        const auto& siblings = at->parent()->children();
        path.push_back(static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), at) - siblings.begin()));
    }
    path.push_back(static_cast<std::size_t>(std::find(all.begin(), all.end(), at) - all.begin()));
    std::reverse(path.begin(), path.end());
    return path;
}

bool Engine::comesBefore(const SceneObject& a, const SceneObject& b) const {
    // Vectors compare element by element and a shorter prefix comes first, so {1} precedes {1, 0},
    // which precedes {2}: a parent comes before its children, and they come before its next
    // sibling.
    return hierarchyPlace(a) < hierarchyPlace(b);
}

// An active object wins over a hidden one that comes earlier in the hierarchy. Failing that, the
// first hidden match is returned, or null when the name is unknown.
SceneObject* Engine::find(const std::string& name) const {
    SceneObject* firstInactive = nullptr;
    for (SceneObject* o : allObjects()) {
        if (o->name() != name) continue;
        if (o->activeInHierarchy()) return o;
        if (!firstInactive) firstInactive = o;
    }
    return firstInactive;
}

std::vector<SceneObject*> Engine::findWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    for (SceneObject* o : allObjects())
        if (o->tag() == tag) out.push_back(o);
    return out;
}

// --- components ------------------------------------------------------------------------

void Engine::attachComponent(Component* c) {
    if (buildDepth_ > 0) {
        deferredAwake_.emplace_back(c);
        return;
    }
    if (!c->object().activeInHierarchy()) return;  // awakes when the object is first shown
    awakeComponent(c);
    // Everything is checked again because awake may have disabled or destroyed the component or
    // hidden its object.
    if (c->enabled_ && !c->destroyed_ && c->object().activeInHierarchy()) componentEnabledChanged(c, true);
}

void Engine::awakeComponent(Component* c) {
    if (c->awoken_ || c->destroyed_) return;
    if (buildDepth_ > 0) {
        deferredAwake_.emplace_back(c);
        return;
    }
    // Set before the call: an awake that switches its component off and on again comes back here,
    // and would otherwise run twice.
    c->awoken_ = true;
    c->awake();
}

void Engine::componentEnabledChanged(Component* c, bool enable) {
    if (enable) {
        if (c->enabledCalled_ || c->destroyed_) return;
        if (buildDepth_ > 0) {
            deferredAwake_.emplace_back(c);
            return;
        }
        if (!c->awoken_) awakeComponent(c);
        // awake may have changed the state, or even completed the enabling itself by toggling the
        // component; a second onEnable must not follow.
        if (c->destroyed_ || !c->isActiveAndEnabled() || c->enabledCalled_) return;
        // Set before onEnable so that a handler which disables its own component gets the matching
        // onDisable.
        c->enabledCalled_ = true;
        joinCallLists(c);
        c->onEnable();
        if (!c->started_) pendingStarts_.push_back(c);
    } else {
        if (!c->enabledCalled_) return;
        // The call lists are not touched here; forEachLiveComponent drops the entry on its next
        // pass.
        c->enabledCalled_ = false;
        c->onDisable();
        // Only routines stop here. Delayed calls stay pending until they are cancelled or the
        // component is destroyed.
        scheduler_->stopRoutines(c);
    }
}

void Engine::endBuild() {
    if (buildDepth_ <= 0) return;
    // Builds nest, and only the outermost end wakes the components: an instantiate inside a scene
    // layout just lowers the depth from 2 to 1.
    if (--buildDepth_ > 0) return;
    // Awake and enable in creation order, as if every component had been added at once.
    std::vector<Ref<Component>> batch;
    // Swapped out because awake may start another build that fills the queue again. A component
    // can be queued twice; the awoken and enabled flags make the second entry do nothing.
    batch.swap(deferredAwake_);
    for (auto& ref : batch) {
        Component* c = ref.get();
        if (!c || !c->object().activeInHierarchy()) continue;
        awakeComponent(c);
    }
    // A separate pass, so the batch's components on active objects have awoken before this loop
    // enables the first of them. An onEnable can therefore use what a neighbour set up in awake.
    for (auto& ref : batch) {
        Component* c = ref.get();
        if (c && c->enabled_ && c->object().activeInHierarchy()) componentEnabledChanged(c, true);
    }
}

SceneObject* Engine::instantiate(const Template& makeCopy, SceneObject* parent) {
    beginBuild();
    SceneObject* root = makeCopy(*this, parent);
    endBuild();
    return root;
}

// Calls f on the started, active components of one list in creation order, and tidies the list on
// the way. What f enables goes into joining, so entries does not grow or move during the pass.
template <class F>
void Engine::forEachLiveComponent(CallList& list, F&& f) {
    std::vector<ComponentEntry>& entries = list.entries;
    if (!list.joining.empty()) {
        // Merge the newcomers in by creation order, from the back, so nothing is allocated
        // once the list has grown to its size.
        std::vector<ComponentEntry>& joining = list.joining;
        std::sort(joining.begin(), joining.end(),
                  [](const ComponentEntry& a, const ComponentEntry& b) { return a.raw->order_ < b.raw->order_; });
        // With orders 1, 4, 7 in the list and 3, 9 joining, the slots fill from the back with 9,
        // 7, 4, 3. The loop then ends, as 1 is already in place.
        std::size_t i = entries.size(), j = joining.size(), k = i + j;
        entries.resize(k);
        while (j > 0) {
            if (i > 0 && entries[i - 1].raw->order_ > joining[j - 1].raw->order_) entries[--k] = std::move(entries[--i]);
            else entries[--k] = std::move(joining[--j]);
        }
        joining.clear();
    }
    // Components that come to life during the pass join for the next one; the ones found
    // asleep leave, and the list closes up behind them.
    const std::size_t n = entries.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Two distances, because reading object_ touches the component itself: fetched 16 entries
        // ahead, it has probably arrived by the time it is 8 ahead.
        if (i + 16 < n) prefetch(entries[i + 16].raw);
        if (i + 8 < n) prefetch(entries[i + 8].raw->object_);
        Component* c = entries[i].raw;  // valid: nothing is freed outside the destroy phase
        if (!c->enabledCalled_) {
            // Clearing the bit lets the component join again when it is next enabled. One that was
            // switched off and on between two passes still has its bit and its entry, so it is not
            // listed twice.
            c->listed_ &= static_cast<std::uint8_t>(~list.bit);
            continue;
        }
        // Entries are kept before the check below, so a component still waiting for its start
        // keeps its place and is merely skipped.
        if (kept != i) entries[kept] = std::move(entries[i]);
        ++kept;
        // isActiveAndEnabled, spelled out so the hot loop needs no call
        if (!c->started_ || !c->enabled_ || c->destroyed_ || !c->object_->activeInHierarchy()) continue;
        f(*c);
    }
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
}

void Engine::joinCallLists(Component* c) {
    auto join = [c](CallList& list, bool calls) {
        if (!calls || (c->listed_ & list.bit) != 0) return;
        c->listed_ |= list.bit;
        // The raw pointer serves the passes; the weak one tells flushDestroys that the component
        // has been freed and the entry must go.
        list.joining.push_back({c, c->weak_from_this()});
    };
    join(fixedUpdaters_, c->callsFixedUpdate_);
    join(updaters_, c->callsUpdate_);
    join(lateUpdaters_, c->callsLateUpdate_);
}

void Engine::runStarts() {
    // Repeats until nothing is waiting, since a start may enable or create components whose own
    // start then runs in this same call.
    while (!pendingStarts_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStarts_);
        std::vector<Ref<Component>> refs(batch.begin(), batch.end());
        for (auto& ref : refs) {
            Component* c = ref.get();
            // Each enable before the first start queues the component, so one switched off and on
            // again appears twice and must start once.
            if (!c || c->started_) continue;
            if (!c->isActiveAndEnabled()) continue;  // waits for its next enable
            c->started_ = true;
            c->start();
        }
    }
}

// --- colliders and physics ---------------------------------------------------------------

void Engine::registerCollider(CircleCollider* collider) {
    // Static colliders are left out because this list is there for reading positions back after a
    // step. The kind is looked at once, on registering.
    if (collider->kind() != BodyKind::Static) movingColliders_.push_back(collider);
}

void Engine::setLive(Camera* camera, bool live) {
    // There is no check for duplicates, so going live twice lists the camera twice; going off
    // removes all its entries.
    if (live) cameras_.push_back(camera);
    else std::erase(cameras_, camera);
}

void Engine::setLive(Canvas* canvas, bool live) {
    if (live) canvases_.push_back(canvas);
    else std::erase(canvases_, canvas);
}

// Both lists hold raw pointers, so a collider has to leave them before it is freed.
void Engine::unregisterCollider(CircleCollider* collider) {
    std::erase(movingColliders_, collider);
    std::erase(movedColliders_, collider);
}

void Engine::queueColliderSync(CircleCollider* collider) { movedColliders_.push_back(collider); }

void Engine::syncMovedColliders() {
    // Only what game code placed anew since the last step: most pickups stand still for many
    // steps. Synced in the order they were moved; the batch is swapped out first, so the
    // queue may take new entries while it is worked off.
    syncing_.clear();
    syncing_.swap(movedColliders_);
    for (std::size_t i = 0; i < syncing_.size(); ++i) {
        if (i + 8 < syncing_.size()) prefetch(syncing_[i + 8]);
        syncing_[i]->syncBeforeStep();
    }
}

void Engine::runPhysicsStep() {
    clock_.inFixedStep = true;
    // Code run inside the step reads the fixed step as its delta time. runFrame puts the frame's
    // own value back after the last step.
    clock_.deltaTime = clock_.fixedDeltaTime;
    runStarts();
    forEachLiveComponent(fixedUpdaters_, [](Component& c) { c.fixedUpdate(); });
    // Comes after the fixed updates, so that what they moved enters this step and not the next
    // one.
    syncMovedColliders();
    physics_->step(clock_.fixedDeltaTime);
    for (std::size_t i = 0; i < movingColliders_.size(); ++i) {
        if (i + 8 < movingColliders_.size()) prefetch(movingColliders_[i + 8]);
        movingColliders_[i]->syncAfterStep();
    }
    // Contacts go out after the positions are read back, so handlers see where the step left the
    // moving bodies. fixedTime still shows the start of the step.
    deliverContacts();
    clock_.fixedTime += clock_.fixedDeltaTime;
    clock_.stepCount++;
    clock_.inFixedStep = false;
}

namespace {
std::uint64_t pairKey(const void* a, const void* b) {
    auto x = reinterpret_cast<std::uintptr_t>(a), y = reinterpret_cast<std::uintptr_t>(b);
    // Ordering the addresses gives (a, b) and (b, a) the same key, whichever way round a pair is
    // reported.
    if (x > y) std::swap(x, y);
    return (static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull) ^ static_cast<std::uint64_t>(y);
}
}  // namespace

void Engine::deliverContacts() {
    // Copy both lists: callbacks may create, move or destroy bodies. The buffers are kept
    // from step to step so that no step allocates.
    std::vector<ContactPair>& begins = contactBegins_;
    std::vector<ContactPair>& touching = contactTouching_;
    std::vector<std::uint64_t>& begun = contactBegun_;
    begins = physics_->begins();
    touching = physics_->touching();
    begun.clear();
    for (const ContactPair& p : begins) begun.push_back(pairKey(p.a, p.b));
    // Sorted for the binary search at the end, which keeps a pair that began in this step from
    // also being reported as persisting: it gets enter now and stay from the next step on.
    std::sort(begun.begin(), begun.end());

    auto deliver = [](const ContactPair& p, bool begin) {
        auto* ca = static_cast<CircleCollider*>(p.a);
        auto* cb = static_cast<CircleCollider*>(p.b);
        // Colliders are freed only in the destroy phase, so the owners are valid here; a body
        // destroyed since the step reads as null.
        auto stillTouching = [&] { return ca && cb && ca->readyForContact() && cb->readyForContact(); };
        if (!stillTouching()) return;
        // Objects are freed only in the destroy phase too; one destroyed by a handler reads as
        // destroyed from then on.
        SceneObject* ra = &ca->object();
        SceneObject* rb = &cb->object();
        auto callAll = [&](SceneObject& self, SceneObject& other) {
            // Components are freed only in the destroy phase and added ones go to the end, so
            // walking the first n by index stays valid whatever the handlers do.
            const std::size_t n = self.components().size();
            for (std::size_t i = 0; i < n; ++i) {
                Component* c = self.components()[i].get();
                if (!c->callsContacts_ || !c->isActiveAndEnabled()) continue;
                // Asked again before each handler, as the one before may have destroyed or
                // switched off either collider.
                if (!stillTouching()) return;
                if (p.sensor) begin ? c->onTriggerEnter(other) : c->onTriggerStay(other);
                else begin ? c->onCollisionEnter(other) : c->onCollisionStay(other);
            }
        };
        if (ra->isDestroyed() || rb->isDestroyed()) return;
        callAll(*ra, *rb);
        // Both sides are told, first a's components about b, then b's about a, unless a handler of
        // the first round destroyed one of the objects.
        if (!ra->isDestroyed() && !rb->isDestroyed()) callAll(*rb, *ra);
    };
    for (const ContactPair& p : begins) deliver(p, true);
    for (const ContactPair& p : touching)
        if (!std::binary_search(begun.begin(), begun.end(), pairKey(p.a, p.b))) deliver(p, false);
}

// --- frames ------------------------------------------------------------------------------

void Engine::refreshScreen() {
    ui_->setScreen(*this, CanvasFit::forWindow(backend_->viewSize(), backend_->safeInsets()));
}

void Engine::runFrame(double seconds) {
    // Picks up a scene asked for before the first frame or between two frames.
    applyPendingLoad();
    prefs_->tick();  // values the disk refused earlier are written again, and the player told
    // A stall of 3 s counts as 0.25 s, and a clock running backwards as 0. With fixedFrameTime the
    // argument is ignored, so each frame lasts the same.
    const double dt = config_.fixedFrameTime ? 1.0 / 60.0 : std::clamp(seconds, 0.0, 0.25);
    clock_.unscaledDeltaTime = static_cast<float>(dt);
    clock_.unscaledTime += dt;
    const double scaled = dt * effectiveTimeScale();
    clock_.frameCount++;

    // 1. physics steps due
    physicsAccumulator_ += scaled;
    int steps = 0;
    const double step = clock_.fixedDeltaTime;
    // The remainder carries over: with a step of 0.02, a frame of 0.05 runs two steps and leaves
    // 0.01. The tiny tolerance lets a sum that rounding left just short of a step still count.
    while (physicsAccumulator_ + 1e-9 >= step && steps < kMaxStepsPerFrame) {
        physicsAccumulator_ -= step;
        ++steps;
        runPhysicsStep();
    }
    // Drops the backlog when the limit was hit: of 0.25 s, five steps of 0.02 use 0.1, and the
    // other 0.15 is forgotten rather than chased in later frames.
    if (steps == kMaxStepsPerFrame && physicsAccumulator_ > step) physicsAccumulator_ = 0;

    // Set after the steps, which overwrite deltaTime with their own. The game time also moves on
    // only now, so fixed updates still read the previous frame's time.
    clock_.deltaTime = static_cast<float>(scaled);
    clock_.time += scaled;

    // 2. input
    backend_->pumpEvents(*this);
    // Events may have resized the window, so the layout is renewed before input is dispatched
    // against it.
    refreshScreen();
    input_->dispatch(*ui_);
    // 3. updates
    runStarts();
    forEachLiveComponent(updaters_, [](Component& c) { c.update(); });
    // 4. delayed calls and routines
    scheduler_->run(clock_.time);
    // 5. tweens
    tweens_->update(static_cast<float>(scaled), static_cast<float>(dt));
    // 6. late updates
    forEachLiveComponent(lateUpdaters_, [](Component& c) { c.lateUpdate(); });
    // 7. drawing
    if (backend_->hasWindow()) backend_->present(*this);
    if (!screenshots_.empty()) {
        std::vector<ScreenshotRequest> shots;
        // Swapped out so that a done callback may ask for another picture, which is then taken in
        // the next frame.
        shots.swap(screenshots_);
        for (auto& s : shots) {
            int w = 0, h = 0;
            const bool ok = backend_->screenshot(*this, s.path, w, h);
            if (s.done) s.done(ok, w, h);
        }
    }
    // 8. destroys and scene loads
    flushDestroys();
    // Runs a load requested during this frame once its handlers have returned, so no update is cut
    // off halfway.
    applyPendingLoad();
}

void Engine::requestScreenshot(const std::string& path, std::function<void(bool, int, int)> done) {
    screenshots_.push_back({path, std::move(done)});
}

void Engine::flushDestroys() {
    if (pendingDestroyObjects_.empty() && pendingDestroyComponents_.empty()) return;
    // An onDestroy may destroy more, so this goes on until both queues are empty. Single
    // components go before objects; they have then left their object's list, and destroyNow does
    // not call their onDestroy a second time.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        // Components about to be freed must not wait for their start any more.
        std::erase_if(pendingStarts_, [](Component* c) { return c->destroyed_; });
        std::vector<Component*> comps;
        comps.swap(pendingDestroyComponents_);
        for (Component* c : comps) {
            // A component that never awoke, for instance on an object that was never shown, gets
            // no onDestroy either.
            if (c->awoken_) c->onDestroy();
            scheduler_->cancelAll(c);
            scheduler_->stopRoutines(c);
            auto& list = c->object_->components_;
            if (drawsInWorld(c->drawKind_)) {
                world_->forget(*c);
                SceneObject& o = *c->object_;
                o.addDrawablesBelow(-1);
                --o.ownDrawables_;
                // The object remembers one of its world drawables; when that one goes, another
                // from its list takes over, or null if it was the last.
                if (o.drawable_ == c) {
                    auto next = std::find_if(list.begin(), list.end(),
                                             [c](const auto& p) { return p.get() != c && drawsInWorld(p->drawKind_); });
                    o.drawable_ = next == list.end() ? nullptr : next->get();
                }
            }
            std::erase_if(list, [c](const std::shared_ptr<Component>& p) { return p.get() == c; });
        }
        std::vector<SceneObject*> objs;
        objs.swap(pendingDestroyObjects_);
        for (SceneObject* o : objs) destroyNow(o);
    }
    world_->dropDetached();
    // Freed only after the whole queue is worked off, so destroyNow can still follow parent and
    // child pointers.
    std::erase_if(objects_, [](const std::shared_ptr<SceneObject>& p) { return p->detached_; });
    // Must happen before the next pass, which reads the raw pointers without checking them.
    for (CallList* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_}) {
        auto freed = [](const ComponentEntry& e) { return e.weak.expired(); };
        std::erase_if(list->entries, freed);
        std::erase_if(list->joining, freed);
    }
}

void Engine::destroyNow(SceneObject* object) {
    // Children first, so a parent outlives everything that points up to it.
    for (SceneObject* ch : std::vector<SceneObject*>(object->children_)) destroyNow(ch);
    // The object's remaining components all get onDestroy before the list is cleared further down,
    // so a handler can still reach its siblings.
    for (auto& c : object->components_) {
        if (c->awoken_) c->onDestroy();
        scheduler_->cancelAll(c.get());
        scheduler_->stopRoutines(c.get());
    }
    tweens_->objectDestroyed(object);
    for (auto& c : object->components_)
        if (drawsInWorld(c->drawKind_)) world_->forget(*c);
    // Its children have taken theirs off already; what is left is its own.
    if (object->parent_) object->parent_->addDrawablesBelow(-object->drawablesBelow_);
    object->drawablesBelow_ = 0;
    object->siblingsChanged();
    if (object->parent_) std::erase(object->parent_->children_, object);
    std::erase(sceneRoots_, object);
    std::erase(keptRoots_, object);
    object->components_.clear();
    object->drawable_ = nullptr;
    object->ownDrawables_ = 0;
    object->children_.clear();
    object->parent_ = nullptr;
    object->detached_ = true;  // freed by flushDestroys, all in one pass
}

// --- scenes ------------------------------------------------------------------------------

void Engine::registerScene(const std::string& name, int buildIndex, SceneLayout layout) {
    // Names and indexes are not checked for duplicates; the lookups take the first scene
    // registered with a match.
    scenes_.push_back({name, buildIndex, std::move(layout)});
}

bool Engine::hasScene(const std::string& name) const {
    return std::any_of(scenes_.begin(), scenes_.end(), [&](const SceneEntry& s) { return s.name == name; });
}

bool Engine::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        log::error("Scene '" + name + "' couldn't be loaded because it is not in the build list");
        return false;
    }
    // Only noted here, so the current scene lives on after the call returns. A second request
    // before the load replaces the first, while an unknown name leaves an earlier request
    // standing.
    pendingScene_ = name;
    return true;
}

bool Engine::loadScene(int buildIndex) {
    for (const SceneEntry& s : scenes_)
        if (s.index == buildIndex) return loadScene(s.name);
    log::error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
    return false;
}

int Engine::activeSceneIndex() const {
    for (const SceneEntry& s : scenes_)
        if (s.name == activeScene_) return s.index;
    return -1;
}

std::vector<std::string> Engine::loadedScenes() const {
    std::vector<std::string> out;
    if (!activeScene_.empty()) out.push_back(activeScene_);
    if (std::any_of(keptRoots_.begin(), keptRoots_.end(), [](SceneObject* o) { return !o->destroyed_; }))
        out.push_back("DontDestroyOnLoad");
    return out;
}

int Engine::onSceneLoaded(std::function<void(const std::string&)> listener) {
    // Scene and focus listeners draw from one counter, so an id belongs to one kind only.
    const int id = nextListenerId_++;
    sceneListeners_[id] = std::move(listener);
    return id;
}

void Engine::removeSceneLoadedListener(int id) { sceneListeners_.erase(id); }

void Engine::notifyFocus(bool focused) {
    // Held input is let go before the listeners hear of the lost focus.
    if (!focused) input_->releaseAll();
    // Walks a copy so that listeners may add or remove others. One removed during the round is
    // still called in it.
    auto listeners = focusListeners_;
    for (auto& [id, fn] : listeners)
        if (fn) fn(focused);
}

int Engine::onFocusChanged(std::function<void(bool)> listener) {
    const int id = nextListenerId_++;
    focusListeners_[id] = std::move(listener);
    return id;
}

void Engine::removeFocusListener(int id) { focusListeners_.erase(id); }

void Engine::holdTime(const std::string& reason) {
    // Read before the insert. Holds are counted by reason: with "menu" and "advert" both held,
    // releasing "menu" keeps the audio held until "advert" goes too. Holding the same reason twice
    // needs one release.
    const bool first = timeHolds_.empty();
    if (!timeHolds_.insert(reason).second) return;
    if (first) audio_->setHeld(true);
}

void Engine::releaseTime(const std::string& reason) {
    if (timeHolds_.erase(reason) == 0) return;
    if (timeHolds_.empty()) audio_->setHeld(false);
}

void Engine::applyPendingLoad() {
    if (pendingScene_.empty()) return;
    const std::string name = pendingScene_;
    // Cleared before the load, so that a layout or listener may request another scene without the
    // request being wiped.
    pendingScene_.clear();
    performLoad(name);
}

void Engine::performLoad(const std::string& name) {
    // Only the scene's own roots go; the kept roots and what hangs below them survive the load.
    for (SceneObject* root : std::vector<SceneObject*>(sceneRoots_)) destroy(root);
    flushDestroys();
    // Set before the layout runs, because createObject stamps this name on the objects it makes.
    activeScene_ = name;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const SceneEntry& s) { return s.name == name; });
    beginBuild();
    if (it != scenes_.end() && it->layout) it->layout(*this);
    // Awakes and enables the new scene before the listeners are called. The start calls come
    // later, with the next runStarts.
    endBuild();
    // Copy: a listener may add or remove listeners.
    auto listeners = sceneListeners_;
    for (auto& [id, fn] : listeners)
        if (fn) fn(name);
}

// --- Time front door -----------------------------------------------------------------------

float Time::deltaTime() { return g_current ? g_current->clock().deltaTime : 0.0f; }
float Time::unscaledDeltaTime() { return g_current ? g_current->clock().unscaledDeltaTime : 0.0f; }
// Without an engine the step reads 0.02 and the time scale 1, while the other values read 0.
float Time::fixedDeltaTime() { return g_current ? g_current->clock().fixedDeltaTime : 0.02f; }
double Time::time() { return g_current ? g_current->clock().time : 0.0; }
double Time::unscaledTime() { return g_current ? g_current->clock().unscaledTime : 0.0; }
float Time::timeScale() { return g_current ? g_current->clock().timeScale : 1.0f; }
// A negative scale is raised to 0, so game time can stop but not run backwards. Without an engine
// the call does nothing.
void Time::setTimeScale(float scale) {
    if (g_current) g_current->clock().timeScale = std::max(0.0f, scale);
}
std::int64_t Time::frameCount() { return g_current ? g_current->clock().frameCount : 0; }

}  // namespace plat
