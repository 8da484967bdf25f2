// Box queries of the physics world: the owners whose shape really overlaps a box, or the one
// of them nearest a point. One search covers both of the world's stores: Box2D's tree for the
// bodies Box2D holds, the pickup grid for the pickups, each skipped when it holds none of the
// layers asked for.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace plat {

namespace {

constexpr float kMinQueryHalf = 0.0005f;

/// Exact test of a circle against an axis-aligned box: the closest box point lies inside the circle.
bool circleOverlapsBox(b2Vec2 c, float radius, b2Vec2 lo, b2Vec2 hi) {
    const float dx = c.x - std::clamp(c.x, lo.x, hi.x);
    const float dy = c.y - std::clamp(c.y, lo.y, hi.y);
    return dx * dx + dy * dy < radius * radius;
}

}  // namespace

/// Broad-phase visitor of overlapBox: filters by layer and state, then tests the real shape.
class PhysicsWorld::Impl::BoxQuery : public b2QueryCallback {
public:
    using Slots = std::vector<Slot>;

    BoxQuery(Slots& slots, LayerMask mask, std::uint32_t stamp, b2Vec2 lo, b2Vec2 hi,
             std::vector<void*>* out)
        : slots_(slots), mask_(mask), out_(out) {
        reset(lo, hi, stamp);
    }

    bool ReportFixture(b2Fixture* fixture) override {
        if (Slot* s = admit(fixture)) found(*s);
        return true;
    }
    /// A circle of the pickup grid that may overlap the box, with the grid's copy of its place.
    void reportGridded(std::uint32_t index, Vec2 centre, float radius) {
        if (!circleOverlapsBox(toBox2d(centre), radius, lo_, hi_)) return;
        Slot& s = slots_[index];
        if (!passes(s)) return;
        s.queryStamp = stamp_;
        found(s);
    }

protected:
    virtual void found(Slot& s) { out_->push_back(s.owner); }

    void reset(b2Vec2 lo, b2Vec2 hi, std::uint32_t stamp) {
        lo_ = lo;
        hi_ = hi;
        stamp_ = stamp;
        const b2Vec2 half = 0.5f * (hi - lo);
        box_.SetAsBox(std::max(half.x, kMinQueryHalf), std::max(half.y, kMinQueryHalf));
        boxXf_.Set(0.5f * (lo + hi), 0);
    }

    /// The body's slot when the body is one the query finds (once per query), else null.
    Slot* admit(b2Fixture* fixture) {
        auto& s = slots_[slotIndexOf(fixture)];
        if (!passes(s) || !overlaps(fixture)) return nullptr;
        s.queryStamp = stamp_;
        return &s;
    }

private:
    /// Not found yet by this query, switched on and on a layer asked for.
    bool passes(const Slot& s) const {
        return s.queryStamp != stamp_ && s.shapeEnabled && s.bodyEnabled && (mask_ & PhysicsLayers::bit(s.layer)) != 0;
    }

    bool overlaps(b2Fixture* fixture) const {
        const b2Body* body = fixture->GetBody();
        if (fixture->GetType() == b2Shape::e_circle) {
            const auto* circle = static_cast<const b2CircleShape*>(fixture->GetShape());
            return circleOverlapsBox(body->GetWorldPoint(circle->m_p), circle->m_radius, lo_, hi_);
        }
        return b2TestOverlap(fixture->GetShape(), 0, &box_, 0, body->GetTransform(), boxXf_);
    }

    Slots& slots_;
    LayerMask mask_;
    std::uint32_t stamp_;
    b2Vec2 lo_, hi_;
    b2PolygonShape box_;
    b2Transform boxXf_;
    std::vector<void*>* out_;
};

class PhysicsWorld::Impl::NearestQuery final : public BoxQuery {
public:
    NearestQuery(Slots& slots, LayerMask mask, std::uint32_t stamp, b2Vec2 lo, b2Vec2 hi, Vec2 from,
                 float maxDistance, const PhysicsWorld::PlaceOf& placeOf)
        : BoxQuery(slots, mask, stamp, lo, hi, nullptr),
          from_(from), maxDistance_(maxDistance), best_(maxDistance), placeOf_(placeOf) {}

    void found(Slot& s) override {
        const std::optional<Vec2> at = placeOf_(s.owner);
        if (!at) return;
        const float d = (*at - from_).length();
        if (d < best_) {
            best_ = d;
            nearest_ = s.owner;
        }
    }

    void* nearest() const { return nearest_; }
    float nearestDistance() const { return best_; }
    /// Starts over in another box. Each search forgets the last, so the winner of a tie is the
    /// first found in that box, as a single search of it would have it.
    void restart(b2Vec2 lo, b2Vec2 hi, std::uint32_t stamp) {
        reset(lo, hi, stamp);
        best_ = maxDistance_;
        nearest_ = nullptr;
    }

private:
    Vec2 from_;
    float maxDistance_;
    float best_;
    const PhysicsWorld::PlaceOf& placeOf_;
    void* nearest_ = nullptr;
};

std::uint32_t PhysicsWorld::Impl::nextQueryStamp() const {
    if (++queryStamp == 0) {
        for (Slot& s : slots) s.queryStamp = 0;
        queryStamp = 1;
    }
    return queryStamp;
}

std::uint64_t PhysicsWorld::overlapQueryCount() const { return impl_->queryCount; }

void PhysicsWorld::Impl::search(BoxQuery& query, const b2AABB& box, LayerMask mask) const {
    ++queryCount;
    noteQuery(box.lowerBound, box.upperBound, mask);
    if ((mask & treeLayers) != 0) world.QueryAABB(&query, box);
    if ((mask & gridLayers) != 0)
        grid.forEachIn(fromBox2d(box.lowerBound), fromBox2d(box.upperBound),
                       [&](std::uint32_t id, Vec2 centre, float radius) { query.reportGridded(id, centre, radius); });
}

void PhysicsWorld::overlapBox(Vec2 center, Vec2 halfSize, LayerMask mask, std::vector<void*>& out) const {
    const Impl& m = *impl_;
    const b2Vec2 half(std::abs(halfSize.x), std::abs(halfSize.y));
    b2AABB box;
    box.lowerBound = toBox2d(center) - half;
    box.upperBound = toBox2d(center) + half;
    Impl::BoxQuery query(m.slots, mask, m.nextQueryStamp(), box.lowerBound, box.upperBound, &out);
    m.search(query, box, mask);
}

void* PhysicsWorld::nearestInBox(Vec2 center, Vec2 halfSize, LayerMask mask, Vec2 from, float maxDistance,
                                 const PlaceOf& placeOf, float firstHalf) const {
    const Impl& m = *impl_;
    const b2Vec2 half(std::abs(halfSize.x), std::abs(halfSize.y));
    const b2Vec2 whole_lo = toBox2d(center) - half;
    const b2Vec2 whole_hi = toBox2d(center) + half;
    const b2Vec2 at = toBox2d(from);
    const bool inside = at.x >= whole_lo.x && at.x <= whole_hi.x && at.y >= whole_lo.y && at.y <= whole_hi.y;
    // Widening only makes sense from inside the box; otherwise the whole box is searched at once.
    float reach = inside && firstHalf > 0 ? firstHalf : std::numeric_limits<float>::infinity();
    Impl::NearestQuery query(m.slots, mask, 0, whole_lo, whole_hi, from, maxDistance, placeOf);
    for (;;) {
        // The part of the box within `reach` of `from` (all of it once reach is large enough).
        b2AABB box;
        box.lowerBound = b2Vec2(std::max(whole_lo.x, at.x - reach), std::max(whole_lo.y, at.y - reach));
        box.upperBound = b2Vec2(std::min(whole_hi.x, at.x + reach), std::min(whole_hi.y, at.y + reach));
        query.restart(box.lowerBound, box.upperBound, m.nextQueryStamp());
        m.search(query, box, mask);
        // Anything not yet looked at has its centre outside this part, across one of its sides
        // that lies inside the whole box: at least that side's distance away.
        float unseen = std::numeric_limits<float>::infinity();
        if (box.lowerBound.x > whole_lo.x) unseen = std::min(unseen, at.x - box.lowerBound.x);
        if (box.upperBound.x < whole_hi.x) unseen = std::min(unseen, box.upperBound.x - at.x);
        if (box.lowerBound.y > whole_lo.y) unseen = std::min(unseen, at.y - box.lowerBound.y);
        if (box.upperBound.y < whole_hi.y) unseen = std::min(unseen, box.upperBound.y - at.y);
        if (query.nearestDistance() < unseen) return query.nearest();
        if (unseen == std::numeric_limits<float>::infinity()) return query.nearest();  // all seen
        reach *= 2;
    }
}

}  // namespace plat
