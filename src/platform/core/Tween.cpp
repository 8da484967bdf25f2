/*
 * Runs tweens as records that a per-frame update moves forward, writing eased values into scene
 * objects or passing them to callbacks. The front door adds a record and returns a handle holding
 * only its id, and the handle's methods look the record up again, so a handle to a finished tween
 * does nothing. In the update a record waits out its delay, fixes its start and end, then is
 * placed by its leg time until the last leg ends. Ended records are only marked dead; compact()
 * frees them outside the update, because callbacks may add or stop tweens during it.
 */
#include "platform/core/Tween.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Tintable.h"

namespace plat {
namespace {

enum class Kind { Move, MoveX, MoveY, Scale, RotateZ, Alpha, Color, Value };

// Up to four numbers: a position or scale (x, y, z), a colour (r, g, b, a) or one value.
struct Values {
    // Single-number kinds use only v[0], even alpha, whose number moves to v[3] in colourGoal().
    float v[4] = {0, 0, 0, 0};
};

Values fromVec(Vec3 p) { return {{p.x, p.y, p.z, 0}}; }
Values fromColor(Color c) { return {{c.r, c.g, c.b, c.a}}; }
Values fromFloat(float f) { return {{f, 0, 0, 0}}; }
Vec3 toVec(const Values& s) { return {s.v[0], s.v[1], s.v[2]}; }
Color toColor(const Values& s) { return {s.v[0], s.v[1], s.v[2], s.v[3]}; }

// Mixes two value sets; the ends of the progress give the ends exactly.
Values mix(const Values& a, const Values& b, float p) {
    // The formula below can miss b by a rounding error at p = 1, so both ends are returned as they
    // are. Progress is not clamped: an overshooting ease with p = 1.1 from 0 to 10 gives 11.
    if (p == 0) return a;
    if (p == 1) return b;
    Values out;
    for (int i = 0; i < 4; ++i) out.v[i] = a.v[i] + (b.v[i] - a.v[i]) * p;
    return out;
}

// Slack on leg ends so that sums of frame times (1/60 s each) meet whole seconds.
constexpr float kTimeSlack = 1e-5f;

}  // namespace

/// One tween's settings and progress.
struct TweenRecord {
    std::uint64_t id = 0;
    Kind kind = Kind::Value;
    Ref<SceneObject> target;
    // Only compared as an address, not followed. It stays null for value tweens, so a search by
    // object does not match them.
    const SceneObject* targetRaw = nullptr;  // identity for stopAll / objectDestroyed
    Values goal;                              // the target given at creation
    float duration = 0;
    // Counts down on the tween's own time base, scaled or unscaled; the tween starts once this is
    // used up.
    float delayLeft = 0;
    Ease ease = Ease::Linear;
    LoopType loop = LoopType::None;
    int legCount = 1;                         // < 0: forever
    bool unscaled = false;
    bool fromMode = false;
    bool hasExplicitStart = false;
    // Value tweens keep their `from` number here and use it without looking at hasExplicitStart.
    Values explicitStart;
    bool world = false;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;

    bool started = false;
    bool dead = false;
    Values start, end;                        // resolved when the tween starts
    // Parallel lists: index i in both is the same component, each with its own colours.
    std::vector<std::pair<Ref<Component>, Values>> tintStarts, tintEnds;  // colour tweens
    float legTime = 0;
    // Completed legs; in ping-pong loops an odd number means the current leg runs backwards.
    int legsDone = 0;
};

struct TweenSystem::Impl {
    std::vector<std::unique_ptr<TweenRecord>> records;
    // Points into `records`. The entries stay valid when that vector grows, since each record has
    // its own heap allocation.
    std::unordered_map<std::uint64_t, TweenRecord*> byId;
    std::uint64_t nextId = 1;
    // True while update() walks the records; compact() then does nothing, so indexes and
    // references held by the walk stay valid.
    bool updating = false;

    /// The live record with this id; a tween whose object is being destroyed counts as gone.
    TweenRecord* find(std::uint64_t id) {
        auto it = byId.find(id);
        if (it == byId.end() || it->second->dead) return nullptr;
        return alive(*it->second) ? it->second : nullptr;
    }
    // Value tweens have no object, so only the dead flag counts for them; the other kinds also
    // need their target.
    static bool alive(const TweenRecord& r) { return !r.dead && (r.kind == Kind::Value || r.target); }
    TweenRecord& add(Kind kind, SceneObject* obj, Values goal, float seconds);
    void kill(TweenRecord& r) { r.dead = true; }
    void compact();
    void advance(TweenRecord& r, float dt);
};

namespace {

bool isColourKind(Kind k) { return k == Kind::Alpha || k == Kind::Color; }

// Takes a snapshot of the tintable components and their colours. It is read once at the tween's
// start, so a component added later is not tinted by that tween.
std::vector<std::pair<Ref<Component>, Values>> currentTints(SceneObject& obj) {
    std::vector<std::pair<Ref<Component>, Values>> out;
    for (const auto& c : obj.components()) {
        if (c->isDestroyed()) continue;
        if (auto* t = dynamic_cast<Tintable*>(c.get())) out.emplace_back(c.get(), fromColor(t->tint()));
    }
    return out;
}

// The object's current value of what the tween drives.
Values readValue(const TweenRecord& r, SceneObject& obj) {
    // Colour and value tweens do not reach this switch, because resolveEnds() handles them before
    // it reads a value.
    switch (r.kind) {
        case Kind::Move: return fromVec(r.world ? obj.position() : obj.localPosition());
        case Kind::MoveX: return fromFloat(r.world ? obj.position().x : obj.localPosition().x);
        case Kind::MoveY: return fromFloat(r.world ? obj.position().y : obj.localPosition().y);
        case Kind::Scale: return fromVec(obj.localScale());
        case Kind::RotateZ: return fromFloat(r.world ? obj.rotationZ() : obj.localEuler().z);
        default: return {};
    }
}

void writeValue(const TweenRecord& r, SceneObject& obj, const Values& v) {
    switch (r.kind) {
        case Kind::Move:
            r.world ? obj.setPosition(toVec(v)) : obj.setLocalPosition(toVec(v));
            break;
        case Kind::MoveX:
        case Kind::MoveY: {
            // The position is read again on each write and only one coordinate replaced, so an x
            // tween and a y tween can run on the same object together.
            Vec3 p = r.world ? obj.position() : obj.localPosition();
            (r.kind == Kind::MoveX ? p.x : p.y) = v.v[0];
            r.world ? obj.setPosition(p) : obj.setLocalPosition(p);
            break;
        }
        case Kind::Scale: obj.setLocalScale(toVec(v)); break;
        case Kind::RotateZ:
            if (r.world) {
                obj.setRotationZ(v.v[0]);
            } else {
                // Keeps the object's present x and y angles and replaces z only.
                Vec3 e = obj.localEuler();
                obj.setLocalEuler({e.x, e.y, v.v[0]});
            }
            break;
        default: break;
    }
}

// The colour a tinted component gets when its alpha or colour tween aims at `goal`.
Values colourGoal(const TweenRecord& r, const Values& current) {
    if (r.kind == Kind::Color) return r.goal;
    Values v = current;
    // Alpha tweens keep each component's own red, green and blue: a goal of 0 on (1, 0.5, 0.2, 1)
    // gives (1, 0.5, 0.2, 0).
    v.v[3] = r.goal.v[0];
    return v;
}

// Fixes the start and end values at the moment the tween starts moving.
void resolveEnds(TweenRecord& r) {
    r.started = true;
    SceneObject* obj = r.target.get();
    if (r.kind == Kind::Value) {
        r.start = r.explicitStart;
        r.end = r.goal;
        // A value tween from 2 to 8 with from() therefore runs from 8 to 2.
        if (r.fromMode) std::swap(r.start, r.end);
        return;
    }
    if (!obj) return;
    if (isColourKind(r.kind)) {
        for (auto& [comp, colour] : currentTints(*obj)) {
            const Values goal = colourGoal(r, colour);
            r.tintStarts.emplace_back(comp, r.fromMode ? goal : colour);
            r.tintEnds.emplace_back(comp, r.fromMode ? colour : goal);
        }
        return;
    }
    const Values current = readValue(r, *obj);
    // from() without a value takes precedence over an explicit start: the goal becomes the start,
    // and the value read just now becomes the end.
    if (r.fromMode) {
        r.start = r.goal;
        r.end = current;
    } else {
        r.start = r.hasExplicitStart ? r.explicitStart : current;
        r.end = r.goal;
    }
}

// Puts the object (or the driven value) at progress `p` between the tween's ends.
void apply(TweenRecord& r, float p) {
    if (r.kind == Kind::Value) {
        // Value tweens pass the mixed number to the callback, while the other kinds pass the
        // progress itself at the end of this function.
        if (r.onUpdate) r.onUpdate(mix(r.start, r.end, p).v[0]);
        return;
    }
    SceneObject* obj = r.target.get();
    if (!obj) return;
    if (isColourKind(r.kind)) {
        for (std::size_t i = 0; i < r.tintStarts.size(); ++i) {
            Component* c = r.tintStarts[i].first.get();
            // The cast of a null pointer is null, so a component that is gone is skipped while the
            // others go on fading.
            if (auto* t = dynamic_cast<Tintable*>(c))
                t->setTint(toColor(mix(r.tintStarts[i].second, r.tintEnds[i].second, p)));
        }
    } else {
        writeValue(r, *obj, mix(r.start, r.end, p));
    }
    if (r.onUpdate) r.onUpdate(p);
}

// Progress at `t` of the current leg: ping-pong legs of odd number run back.
float legProgress(const TweenRecord& r, float t) {
    const float eased = evaluateEase(r.ease, t);
    const bool back = r.loop == LoopType::PingPong && (r.legsDone % 2 == 1);
    // Backward legs mirror the eased curve, not the time: with EaseInQuad at t = 0.5 the progress
    // is 1 - 0.25 = 0.75.
    return back ? 1 - eased : eased;
}

}  // namespace

TweenRecord& TweenSystem::Impl::add(Kind kind, SceneObject* obj, Values goal, float seconds) {
    auto rec = std::make_unique<TweenRecord>();
    rec->id = nextId++;
    rec->kind = kind;
    rec->target = obj;
    rec->targetRaw = obj;
    rec->goal = goal;
    // A negative length counts as 0, so a single-leg tween then reaches its end in the first
    // update after its delay.
    rec->duration = std::max(0.0f, seconds);
    TweenRecord& r = *rec;
    byId[r.id] = &r;
    records.push_back(std::move(rec));
    return r;
}

void TweenSystem::Impl::compact() {
    if (updating) return;
    std::erase_if(records, [this](const std::unique_ptr<TweenRecord>& r) {
        if (!r->dead) return false;
        // The map entry goes first, so that no id is left pointing to a freed record.
        byId.erase(r->id);
        return true;
    });
}

void TweenSystem::Impl::advance(TweenRecord& r, float dt) {
    if (r.kind != Kind::Value && !r.target) {
        kill(r);  // its object is gone
        return;
    }
    if (!r.started) {
        r.delayLeft -= dt;
        if (r.delayLeft > kTimeSlack) return;
        // Example: 0.01 s of delay left and a 0.016 s frame leave 0.006 s for the first leg. When
        // the delay ends within the slack, this is 0.
        dt = std::max(0.0f, -r.delayLeft);  // the part of the frame after the delay
        // Runs after the delay, so whatever moved the object in the meantime is part of the start
        // value.
        resolveEnds(r);
    }
    r.legTime += dt;
    const bool finite = r.legCount >= 0;
    // Whole legs that ended in this frame (a short tween may end several in one frame).
    while (r.legTime + kTimeSlack >= r.duration) {
        // With a leg length of 0.1 s and an endless loop, a 0.25 s frame completes two legs here
        // and leaves 0.05 s, so t becomes 0.5 on the third. A finite tween instead stops at its
        // last leg and drops the remaining time.
        if (finite && r.legsDone + 1 >= r.legCount) {
            // Sets the exact end before finishing. For two ping-pong legs, legsDone is 1 here, so
            // the progress is 1 - 1 = 0 and the object is back at its start.
            apply(r, legProgress(r, 1));
            // Marked dead before the callback, so inside onComplete the handle already reads as
            // not running and a new tween can be started on the object.
            kill(r);
            if (r.onComplete) {
                auto done = std::move(r.onComplete);
                done();
            }
            return;
        }
        if (r.duration <= 0) break;  // an endless zero-length tween just holds its end
        r.legTime -= r.duration;
        // The slack can end a leg slightly early, which makes the difference a tiny negative
        // number.
        if (r.legTime < 0) r.legTime = 0;
        ++r.legsDone;
    }
    const float t = r.duration > 0 ? r.legTime / r.duration : 1.0f;
    apply(r, legProgress(r, t));
}

// --- TweenSystem ---------------------------------------------------------------------------

TweenSystem::TweenSystem() : impl_(new Impl) {}

// Drops the remaining records without calling their onComplete.
TweenSystem::~TweenSystem() { delete impl_; }

void TweenSystem::update(float scaledDelta, float unscaledDelta) {
    Impl& s = *impl_;
    s.updating = true;
    // Tweens made by callbacks during this pass wait for the next frame.
    const std::size_t n = s.records.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Fetched by index each time, since a callback that adds a tween can reallocate the
        // vector.
        TweenRecord* r = s.records[i].get();
        if (r->dead) continue;
        s.advance(*r, r->unscaled ? unscaledDelta : scaledDelta);
    }
    s.updating = false;
    s.compact();
}

void TweenSystem::objectDestroyed(SceneObject* obj) {
    // During an update this only marks the records; the compact() at the end of the pass frees
    // them.
    for (auto& r : impl_->records)
        if (r->targetRaw == obj) impl_->kill(*r);
    impl_->compact();
}

std::size_t TweenSystem::activeCount() const {
    // Counts live records instead of taking the list's size, because dead ones can remain until
    // the update ends.
    return static_cast<std::size_t>(std::count_if(impl_->records.begin(), impl_->records.end(),
                                                  [](const auto& r) { return Impl::alive(*r); }));
}

// --- TweenHandle ---------------------------------------------------------------------------

namespace {

// Null when there is no current engine; the front door and the handles then do nothing.
TweenSystem::Impl* system() {
    Engine* e = Engine::current();
    return e ? &e->tweens().impl() : nullptr;
}

TweenRecord* record(std::uint64_t id) {
    // Ids start at 1, so 0 can stand for no tween and needs no lookup.
    TweenSystem::Impl* s = id ? system() : nullptr;
    return s ? s->find(id) : nullptr;
}

}  // namespace

TweenHandle& TweenHandle::delay(float seconds) {
    // Replaces an earlier delay instead of adding to it, and has no effect once the tween has
    // started.
    if (TweenRecord* r = record(id_); r && !r->started) r->delayLeft = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::ease(Ease e) {
    // Also works in mid-flight: the ease is read on each update, so the value may jump to the new
    // curve.
    if (TweenRecord* r = record(id_)) r->ease = e;
    return *this;
}

TweenHandle& TweenHandle::loop(LoopType type, int count) {
    if (TweenRecord* r = record(id_)) {
        r->loop = type;
        // LoopType::None forces one leg whatever the count; otherwise 0 becomes 1, 3 stays 3 and a
        // negative count becomes -1, endless. Lowering the count below the legs already done ends
        // the tween with its current leg.
        r->legCount = type == LoopType::None ? 1 : (count < 0 ? -1 : std::max(1, count));
    }
    return *this;
}

TweenHandle& TweenHandle::unscaled(bool on) {
    if (TweenRecord* r = record(id_)) r->unscaled = on;
    return *this;
}

TweenHandle& TweenHandle::from() {
    if (TweenRecord* r = record(id_); r && !r->started) r->fromMode = true;
    return *this;
}

TweenHandle& TweenHandle::from(Vec3 start) {
    if (TweenRecord* r = record(id_); r && !r->started && r->kind != Kind::Value) {
        // Undoes an earlier plain from(), so the tween runs from `start` to its goal.
        r->fromMode = false;
        r->hasExplicitStart = true;
        r->explicitStart = fromVec(start);
    }
    return *this;
}

TweenHandle& TweenHandle::world(bool on) {
    if (TweenRecord* r = record(id_); r && !r->started) r->world = on;
    return *this;
}

TweenHandle& TweenHandle::onUpdate(std::function<void(float)> fn) {
    if (TweenRecord* r = record(id_)) r->onUpdate = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
    if (TweenRecord* r = record(id_)) r->onComplete = std::move(fn);
    return *this;
}

bool TweenHandle::running() const { return record(id_) != nullptr; }

void TweenHandle::stop() {
    if (TweenRecord* r = record(id_)) {
        TweenSystem::Impl* s = system();
        // A found record implies that the system exists, so `s` needs no null check.
        s->kill(*r);
        s->compact();
    }
}

// --- Tween front door ----------------------------------------------------------------------

namespace {

TweenHandle start(Kind kind, SceneObject* obj, Values goal, float seconds) {
    TweenSystem::Impl* s = system();
    // Returns a handle with id 0 if there is no engine or the object is null or destroyed, so
    // chained setters stay harmless. Value tweens pass a null object on purpose.
    if (!s || (kind != Kind::Value && (!obj || obj->isDestroyed()))) return {};
    return TweenHandle(s->add(kind, obj, goal, seconds).id);
}

}  // namespace

TweenHandle Tween::move(SceneObject* obj, Vec3 to, float seconds) {
    return start(Kind::Move, obj, fromVec(to), seconds);
}

TweenHandle Tween::moveLocalX(SceneObject* obj, float to, float seconds) {
    return start(Kind::MoveX, obj, fromFloat(to), seconds);
}

TweenHandle Tween::moveLocalY(SceneObject* obj, float to, float seconds) {
    return start(Kind::MoveY, obj, fromFloat(to), seconds);
}

TweenHandle Tween::scale(SceneObject* obj, Vec3 to, float seconds) {
    return start(Kind::Scale, obj, fromVec(to), seconds);
}

TweenHandle Tween::rotateZ(SceneObject* obj, float toDegrees, float seconds) {
    return start(Kind::RotateZ, obj, fromFloat(toDegrees), seconds);
}

TweenHandle Tween::alpha(SceneObject* obj, float to, float seconds) {
    return start(Kind::Alpha, obj, fromFloat(to), seconds);
}

TweenHandle Tween::color(SceneObject* obj, Color to, float seconds) {
    return start(Kind::Color, obj, fromColor(to), seconds);
}

TweenHandle Tween::value(float from, float to, float seconds) {
    TweenHandle h = start(Kind::Value, nullptr, fromFloat(to), seconds);
    // Set after creation but in time, as the start is not read before the tween's first update. If
    // creation failed, the id is 0 and nothing is found.
    if (TweenRecord* r = record(h.id())) r->explicitStart = fromFloat(from);
    return h;
}

void Tween::stopAll(SceneObject* obj) {
    TweenSystem::Impl* s = system();
    // The null check matters: value tweens have a null targetRaw, and a null object would match
    // them all.
    if (!s || !obj) return;
    for (auto& r : s->records)
        if (r->targetRaw == obj) s->kill(*r);
    s->compact();
}

bool Tween::isTweening(SceneObject* obj) {
    TweenSystem::Impl* s = system();
    if (!s || !obj) return false;
    // Checks for live records too, since tweens stopped during an update stay in the list until it
    // ends. A tween still waiting out its delay counts as running.
    return std::any_of(s->records.begin(), s->records.end(),
                       [obj](const auto& r) { return TweenSystem::Impl::alive(*r) && r->targetRaw == obj; });
}

}  // namespace plat
