/*
 * Drives a physics world of circles and borders with hand-placed scenes and seeded random ones,
 * and checks the contact pairs, box queries, positions and handles that come out. Each scene runs
 * in a fresh Arena, which owns the world and turns owner pointers into small numbers. Changes such
 * as moveTo, teleport or setRadius are made first, then step() runs, and the begins and touching
 * lists describe that step until the next one. Switching off or destroying a body is the
 * exception, since it also alters the lists already handed out. The last two groups replay one
 * seeded script twice and compare the traces.
 */
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "platform/physics/internal/PhysicsJournal.h"

using plat::BodyHandle;
using plat::BodyKind;
using plat::CircleDef;
using plat::ContactPair;
using plat::PhysicsLayers;
using plat::PhysicsWorld;
using plat::Vec2;

namespace {

// One fixed step length for every scene, so no result depends on real time.
constexpr float kDt = 0.02f;

/// A world whose bodies are owned by numbered tags, so pairs and query results read as numbers.
class Arena {
public:
    // Only the addresses of these elements matter; their values are never read. Bodies keep
    // pointers into the array, so an Arena must stay where it was built while its world is in use.
    // Being declared before the world, the array is also destroyed after it.
    std::array<int, 64> tags{};
    PhysicsWorld world;

    // There is no range check, so ids must lie in 0 to 63.
    void* tag(int id) { return &tags[static_cast<std::size_t>(id)]; }
    // Null becomes -1, which lets a cleared pair side or an empty search result be compared like
    // any id. Any other pointer must come from tag(), because the id is its distance from the
    // start of the array.
    int idOf(const void* owner) const {
        return owner == nullptr ? -1 : static_cast<int>(static_cast<const int*>(owner) - tags.data());
    }

    // The defaults give a solid circle on layer 0, so a scene spells out only what differs from
    // that.
    BodyHandle circle(int id, Vec2 at, float radius, BodyKind kind, bool sensor = false, int layer = 0) {
        return world.createCircle({.position = at, .radius = radius, .kind = kind, .sensor = sensor,
                                   .layer = layer, .owner = tag(id)});
    }

    // Matches the pair either way round, so tests need not know which body the world lists as a.
    // Returning a count and not a yes or no lets a check for 1 catch a pair that is listed twice.
    int count(const std::vector<ContactPair>& pairs, int x, int y) {
        return static_cast<int>(std::count_if(pairs.begin(), pairs.end(), [&](const ContactPair& p) {
            return (p.a == tag(x) && p.b == tag(y)) || (p.a == tag(y) && p.b == tag(x));
        }));
    }
    int begins(int x, int y) { return count(world.begins(), x, y); }
    int touching(int x, int y) { return count(world.touching(), x, y); }

    // Sorted because the order of the results is no part of what the callers check. Duplicates are
    // kept on purpose: a body reported twice would show up as a repeated id.
    std::vector<int> query(Vec2 centre, Vec2 half, plat::LayerMask mask) {
        std::vector<void*> found;
        world.overlapBox(centre, half, mask, found);
        std::vector<int> ids;
        for (void* p : found) ids.push_back(idOf(p));
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

// Compares each axis by itself, so the tolerance bounds a square around the expected point, not a
// circle.
void expectNear(Vec2 actual, Vec2 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Contact begins and persists

struct PairCase {
    // Ends up in the generated test's name, so it may hold only letters and digits and must differ
    // between cases.
    const char* name;
    BodyKind otherKind;
    bool otherSensor;
};

// Runs the same approach, press, part and return sequence against each kind of partner. The mover
// is a solid dynamic circle throughout; only the partner's kind and sensor flag vary.
class ContactLifecycle : public ::testing::TestWithParam<PairCase> {};

TEST_P(ContactLifecycle, BeginsOncePersistsEveryStepAndBeginsAgainAfterSeparating) {
    const PairCase& c = GetParam();
    Arena arena;
    // The centres start 3 apart and the radii add up to 2, so a gap of 1 must be closed before
    // anything begins. The target at x = 1 lies within 2 of the partner at x = 2, so the mover
    // overlaps a sensor and presses against a solid.
    BodyHandle mover = arena.circle(1, {-1, 0}, 1, BodyKind::Dynamic);
    arena.circle(2, {2, 0}, 1, c.otherKind, c.otherSensor);

    int totalBegins = 0;
    int stepsTouching = 0;
    for (int i = 0; i < 12; ++i) {
        arena.world.moveTo(mover, {1, 0});  // keeps pressing into the other body
        arena.world.step(kDt);
        const int began = arena.begins(1, 2);
        totalBegins += began;
        // The total is updated before this check, so the step that reports the begin must list the
        // pair as touching as well.
        if (totalBegins > 0) {
            EXPECT_EQ(arena.touching(1, 2), 1) << "persist missing on step " << i;
            ++stepsTouching;
        }
        if (began == 1) {
            // With only two bodies in the world, the front entry has to be their pair.
            const auto& pair = arena.world.begins().front();
            EXPECT_EQ(pair.sensor, c.otherSensor);
        }
    }
    EXPECT_EQ(totalBegins, 1);
    // Out of 12 steps, this allows up to three for the approach before the first contact.
    EXPECT_GE(stepsTouching, 9);

    // Puts the centres 8 apart, far beyond the 2 at which they touch. One step must be enough to
    // drop the pair, and parting must not count as a begin.
    arena.world.teleport(mover, {-6, 0});
    arena.world.step(kDt);
    EXPECT_EQ(arena.touching(1, 2), 0);
    EXPECT_EQ(arena.begins(1, 2), 0);

    // Summed over the steps, so it does not matter in which of the four the mover arrives, only
    // that the contact begins once and then lasts.
    int beginsAfterReturn = 0;
    for (int i = 0; i < 4; ++i) {
        arena.world.moveTo(mover, {1, 0});
        arena.world.step(kDt);
        beginsAfterReturn += arena.begins(1, 2);
    }
    EXPECT_EQ(beginsAfterReturn, 1);
    EXPECT_EQ(arena.touching(1, 2), 1);
}

INSTANTIATE_TEST_SUITE_P(Pairs, ContactLifecycle,
                         ::testing::Values(PairCase{"StaticSolid", BodyKind::Static, false},
                                           PairCase{"StaticSensor", BodyKind::Static, true},
                                           PairCase{"KinematicSensor", BodyKind::Kinematic, true},
                                           PairCase{"DynamicSensor", BodyKind::Dynamic, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsWorldContacts, SensorsNeverPairWithEachOther) {
    Arena arena;
    // All three overlap one another: the centres are at most 0.71 apart and the radii add up to 2.
    // The set covers a dynamic sensor with a dynamic one and a dynamic sensor with a static one.
    arena.circle(1, {0, 0}, 1, BodyKind::Dynamic, true);
    arena.circle(2, {0.5f, 0}, 1, BodyKind::Dynamic, true);
    arena.circle(3, {0, 0.5f}, 1, BodyKind::Static, true);
    for (int i = 0; i < 3; ++i) {
        arena.world.step(kDt);
        EXPECT_TRUE(arena.world.begins().empty());
        EXPECT_TRUE(arena.world.touching().empty());
    }
}

TEST(PhysicsWorldContacts, SensorPlacedOnASpinnerBeginsInTheNextStep) {
    Arena arena;
    arena.circle(1, {0, 0}, 1, BodyKind::Dynamic);
    BodyHandle food = arena.circle(2, {10, 0}, 0.2f, BodyKind::Static, true);
    arena.world.step(kDt);
    // The food goes from well out of reach to 0.5 from the centre, where 1.2 is enough to touch.
    // The spinner itself never moves, so the begin has to come from the change to the sensor
    // alone.
    arena.world.teleport(food, {0.5f, 0});
    arena.world.step(kDt);
    EXPECT_EQ(arena.begins(1, 2), 1);
    EXPECT_EQ(arena.touching(1, 2), 1);
}

TEST(PhysicsWorldContacts, LayersThatDoNotCollideNeitherPushNorPair) {
    Arena arena;
    PhysicsLayers& layers = arena.world.layers();
    const int spinner = layers.define("Spinner");
    const int ghost = layers.define("Ghost");
    // The circles overlap by 1, so as long as their layers collide the solver keeps pushing them
    // apart.
    BodyHandle a = arena.circle(1, {0, 0}, 1, BodyKind::Dynamic, false, spinner);
    BodyHandle b = arena.circle(2, {1, 0}, 1, BodyKind::Dynamic, false, ghost);
    arena.world.step(kDt);
    arena.world.step(kDt);
    ASSERT_EQ(arena.touching(1, 2), 1);

    // A matrix change after the bodies exist applies from the next step on.
    layers.setCollides(spinner, ghost, false);
    arena.world.step(kDt);
    EXPECT_EQ(arena.touching(1, 2), 0);
    // Read one step after the matrix change and compared exactly after another. A push still at
    // work between the two would shift the positions and fail the equality.
    const Vec2 pa = arena.world.position(a);
    const Vec2 pb = arena.world.position(b);
    arena.world.step(kDt);
    EXPECT_EQ(arena.world.position(a), pa);
    EXPECT_EQ(arena.world.position(b), pb);

    // Moving a body to a colliding layer brings the pair back.
    arena.world.setLayer(b, spinner);
    arena.world.step(kDt);
    arena.world.step(kDt);
    EXPECT_EQ(arena.touching(1, 2), 1);
}

TEST(PhysicsWorldContacts, GrowingKeepsTheContactAndReachesNewPickups) {
    Arena arena;
    BodyHandle spinner = arena.circle(1, {0, 0}, 1, BodyKind::Dynamic);
    // At radius 1 the spinner touches a pickup of radius 0.1 up to a distance of 1.1, so it
    // reaches the one at 0.8 and not the one at 1.6. At radius 1.6 the reach is 1.7 and takes in
    // both.
    arena.circle(2, {0.8f, 0}, 0.1f, BodyKind::Static, true);
    arena.circle(3, {1.6f, 0}, 0.1f, BodyKind::Static, true);
    arena.world.step(kDt);
    arena.world.step(kDt);
    ASSERT_EQ(arena.touching(1, 2), 1);
    ASSERT_EQ(arena.touching(1, 3), 0);

    arena.world.setRadius(spinner, 1.6f);
    EXPECT_FLOAT_EQ(arena.world.radius(spinner), 1.6f);
    arena.world.step(kDt);
    // Changing the radius must not restart a contact that held before and after it, or the same
    // pickup would be announced twice.
    EXPECT_EQ(arena.begins(1, 2), 0);
    EXPECT_EQ(arena.touching(1, 2), 1);
    EXPECT_EQ(arena.begins(1, 3), 1);
    // The box starts at x = 1.55. The grown spinner reaches 1.6 and the outer pickup spans 1.5 to
    // 1.7, so both are found, while the inner pickup ends at 0.9. At its old radius the spinner
    // would be missed.
    EXPECT_EQ(arena.query({3, 0}, {1.45f, 0.1f}, PhysicsLayers::kAllLayers), std::vector<int>({1, 3}));
}

// ---------------------------------------------------------------------------------------------
// Switching shapes and bodies off

TEST(PhysicsWorldSwitching, DisabledShapeTakesPartInNoContactAndNoQuery) {
    Arena arena;
    arena.circle(1, {0, 0}, 1, BodyKind::Dynamic);
    BodyHandle food = arena.circle(2, {0.5f, 0}, 0.3f, BodyKind::Static, true);
    arena.world.step(kDt);
    arena.world.step(kDt);
    ASSERT_EQ(arena.touching(1, 2), 1);

    // No step runs between this call and the next three checks, so the flag, the pair list and the
    // query must all reflect the change at once.
    arena.world.setShapeEnabled(food, false);
    EXPECT_FALSE(arena.world.shapeEnabled(food));
    EXPECT_EQ(arena.touching(1, 2), 0) << "the pair already handed out no longer names the food";
    EXPECT_EQ(arena.query({0.5f, 0}, {0.1f, 0.1f}, PhysicsLayers::kAllLayers), std::vector<int>({1}));
    for (int i = 0; i < 3; ++i) {
        arena.world.step(kDt);
        EXPECT_EQ(arena.touching(1, 2), 0);
        EXPECT_EQ(arena.begins(1, 2), 0);
    }

    // Nothing has moved, yet the contact counts as new, because switching the shape off ended the
    // old one.
    arena.world.setShapeEnabled(food, true);
    arena.world.step(kDt);
    EXPECT_EQ(arena.begins(1, 2), 1);
    EXPECT_EQ(arena.query({0.5f, 0}, {0.1f, 0.1f}, PhysicsLayers::kAllLayers), std::vector<int>({1, 2}));
}

TEST(PhysicsWorldSwitching, DisabledBodyIsGoneUntilEnabledAgain) {
    Arena arena;
    arena.circle(1, {0, 0}, 1, BodyKind::Dynamic);
    // A kinematic sensor this time, where the shape test above uses a static one.
    BodyHandle food = arena.circle(2, {0.5f, 0}, 0.3f, BodyKind::Kinematic, true);
    arena.world.step(kDt);
    arena.world.step(kDt);
    ASSERT_EQ(arena.touching(1, 2), 1);

    arena.world.setBodyEnabled(food, false);
    EXPECT_FALSE(arena.world.bodyEnabled(food));
    EXPECT_EQ(arena.touching(1, 2), 0) << "the pair already handed out no longer names the food";
    arena.world.step(kDt);
    EXPECT_EQ(arena.touching(1, 2), 0);
    EXPECT_TRUE(arena.query({0.5f, 0}, {0.1f, 0.1f}, PhysicsLayers::bit(0)) == std::vector<int>({1}));

    // The food comes back where it was, still inside the spinner, so the next step has to report a
    // begin.
    arena.world.setBodyEnabled(food, true);
    arena.world.step(kDt);
    EXPECT_EQ(arena.begins(1, 2), 1);
}

// ---------------------------------------------------------------------------------------------
// Overlap queries

struct CornerCase {
    // Centre of a circle of radius 0.5, tested against the box from -1 to 1 on both axes.
    Vec2 circleAt;
    bool expected;
};

TEST(PhysicsWorldQuery, ReturnsOnlyShapesThatReallyOverlapTheBox) {
    // Box [-1, 1]²; circles of radius 0.5 around it. Near the corner the bounding boxes overlap
    // for every case, but only the closer circles reach the box.
    const CornerCase cases[] = {
        {{1.40f, 1.40f}, false},   // corner distance 0.566
        {{1.30f, 1.30f}, true},    // corner distance 0.424
        {{-1.40f, -1.38f}, false}, // opposite corner
        {{1.45f, 0.00f}, true},    // beside an edge
        {{1.55f, 0.00f}, false},
        {{0.20f, -0.30f}, true},   // inside
    };
    for (const CornerCase& c : cases) {
        // Static sensors and dynamic ones are kept in different stores, so every case runs against
        // both and the exact shape test is checked in each.
        for (BodyKind kind : {BodyKind::Static, BodyKind::Dynamic}) {
            Arena arena;
            arena.circle(1, c.circleAt, 0.5f, kind, true);
            const bool found = !arena.query({0, 0}, {1, 1}, PhysicsLayers::kAllLayers).empty();
            EXPECT_EQ(found, c.expected) << "circle at " << c.circleAt.x << ", " << c.circleAt.y;
        }
    }
}

TEST(PhysicsWorldQuery, FiltersByLayerMask) {
    Arena arena;
    PhysicsLayers& layers = arena.world.layers();
    const int food = layers.define("Food");
    const int coin = layers.define("Coin");
    // All three circles cover the query box, so the mask alone decides what is found. Layer 0 is
    // the one that the name "Default" selects below.
    arena.circle(1, {0, 0}, 0.5f, BodyKind::Dynamic, false, 0);
    arena.circle(2, {0.2f, 0}, 0.5f, BodyKind::Static, true, food);
    arena.circle(3, {0, 0.2f}, 0.5f, BodyKind::Static, true, coin);
    struct Case { plat::LayerMask mask; std::vector<int> expected; };
    const Case cases[] = {
        {0, {}},
        {layers.mask({"Food"}), {2}},
        {layers.mask({"Food", "Coin"}), {2, 3}},
        {layers.mask({"Default", "Coin"}), {1, 3}},
        {PhysicsLayers::kAllLayers, {1, 2, 3}},
    };
    for (const Case& c : cases) EXPECT_EQ(arena.query({0, 0}, {0.3f, 0.3f}, c.mask), c.expected);
}

TEST(PhysicsWorldQuery, BorderIsTestedByItsWallsAndReportedOnce) {
    Arena arena;
    // The walls run along x = ±5 and y = ±5. The first box stops 0.2 short of them; the second
    // spans 4.5 to 5.5 on both axes and so crosses the right and the upper wall.
    arena.world.createBorder({-5, -5}, {5, 5}, 0, arena.tag(9));
    // Inside, clear of the walls: nothing.
    EXPECT_TRUE(arena.query({0, 0}, {4.8f, 4.8f}, PhysicsLayers::kAllLayers).empty());
    // A box over a corner touches two walls, yet the border comes once.
    EXPECT_EQ(arena.query({5, 5}, {0.5f, 0.5f}, PhysicsLayers::kAllLayers), std::vector<int>({9}));
}

// The nearest search must pick exactly what a search of every body the box finds picks (the
// first of equals in the order found), whether it widens from a small square or not.
TEST(PhysicsWorldQuery, NearestInBoxPicksWhatASearchOfEveryFoundBodyPicks) {
    Arena arena;
    // A fixed seed, so a failing search comes back with the same number on the next run.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> coord(-20, 20);
    std::uniform_real_distribution<float> size(0.1f, 1.5f);
    std::array<Vec2, 60> place{};
    for (int id = 0; id < 60; ++id) {
        place[static_cast<std::size_t>(id)] = {coord(rng), coord(rng)};
        // a few on one spot, so ties happen
        if (id % 10 == 9) place[static_cast<std::size_t>(id)] = place[static_cast<std::size_t>(id - 1)];
        // Every third body is a solid dynamic circle and the rest are static sensors, which puts
        // bodies in both stores. The world is never stepped in this test: a step would push
        // overlapping solids apart, and the positions in place would no longer match the bodies.
        arena.circle(id, place[static_cast<std::size_t>(id)], size(rng), id % 3 == 0 ? BodyKind::Dynamic : BodyKind::Static,
                     id % 3 != 0);
    }
    const auto placeOf = [&](void* owner) -> std::optional<Vec2> {
        const int id = arena.idOf(owner);
        // Skips ids 3, 10, 17 and so on. Both searches call this function, so a skipped owner must
        // not win in either, even when it is the nearest.
        if (id % 7 == 3) return std::nullopt;  // some owners do not count
        return place[static_cast<std::size_t>(id)];
    };
    // The plain reference search: it takes everything in the box and keeps the closest. The strict
    // comparison lets the first of several equals win and rules out a body lying exactly at
    // maxDistance. It gives -1 when nothing qualifies, matching idOf for null.
    const auto everyFound = [&](Vec2 centre, Vec2 half, Vec2 from, float maxDistance) {
        std::vector<void*> found;
        arena.world.overlapBox(centre, half, PhysicsLayers::kAllLayers, found);
        int best = -1;
        float bestDistance = maxDistance;
        for (void* owner : found) {
            const std::optional<Vec2> at = placeOf(owner);
            if (!at) continue;
            const float d = (*at - from).length();
            if (d < bestDistance) { bestDistance = d; best = arena.idOf(owner); }
        }
        return best;
    };
    std::uniform_real_distribution<float> halfSize(0.5f, 30);
    int searches = 0, hits = 0;
    for (int i = 0; i < 400; ++i) {
        const Vec2 centre{coord(rng), coord(rng)};
        const Vec2 half{halfSize(rng), halfSize(rng)};
        // mostly from the middle of the box, as the game searches; sometimes from elsewhere
        const Vec2 from = i % 5 == 0 ? Vec2{coord(rng), coord(rng)} : centre;
        // Every fourth search has a short reach, so that a box full of bodies can still give no
        // answer.
        const float maxDistance = i % 4 == 0 ? 3.0f : 1e9f;
        const int expected = everyFound(centre, half, from, maxDistance);
        // The starting size may affect the work done but never the answer. Zero starts from a
        // square with no area, while 50 is larger than any box drawn here, whose half-sizes stop
        // at 30.
        for (float firstHalf : {0.0f, 0.3f, 2.0f, 50.0f}) {
            void* got = arena.world.nearestInBox(centre, half, PhysicsLayers::kAllLayers, from, maxDistance, placeOf, firstHalf);
            EXPECT_EQ(arena.idOf(got), expected) << "search " << i << " starting at half-size " << firstHalf;
            ++searches;
            hits += got != nullptr;
        }
    }
    // There are 400 boxes with four starting sizes each, so 1600 searches: more than 533 must find
    // something and at least one must not. Without this, the comparison could pass on empty
    // results alone.
    EXPECT_GT(hits, searches / 3);  // the table reaches both answers, found and not found
    EXPECT_LT(hits, searches);
}

TEST(PhysicsWorldQuery, NearestInBoxInAnEmptyWorldFindsNothing) {
    Arena arena;
    // Would accept any owner, so a null result can only come from there being no bodies. The
    // search must also stop by itself when widening finds nothing.
    const auto anywhere = [](void*) -> std::optional<Vec2> { return Vec2{0, 0}; };
    EXPECT_EQ(arena.world.nearestInBox({0, 0}, {10, 10}, PhysicsLayers::kAllLayers, {0, 0}, 1e9f, anywhere, 1.0f), nullptr);
}

// The journal starts with the bodies as they stand and then holds every call in order, so a
// bare Box2D world can be made to do the same work.
TEST(PhysicsWorldJournal, RecordsTheLiveBodiesThenEveryCallInOrder) {
    using Op = plat::PhysicsJournal::Op;
    Arena arena;
    const BodyHandle spinner = arena.circle(1, {0, 0}, 0.5f, BodyKind::Dynamic);
    const BodyHandle food = arena.circle(2, {3, 0}, 0.25f, BodyKind::Static, true, 3);
    const BodyHandle pooled = arena.circle(3, {6, 0}, 0.25f, BodyKind::Static, true);
    // Both are switched off before the journal is attached, so they have to appear in it as state
    // and not as recorded calls.
    arena.world.setBodyEnabled(pooled, false);
    arena.world.setShapeEnabled(food, false);

    plat::PhysicsJournal journal;
    arena.world.setJournal(&journal);
    // Counted straight after attaching: three circles, one shape switched off and one body
    // switched off make 5. Entry 5 is therefore the first recorded call, and the fixed indices
    // below rely on that.
    const std::size_t snapshot = journal.entries.size();
    arena.world.moveTo(spinner, {1, 0});
    arena.world.moveTo(food, {4, 0});  // a static body jumps
    arena.world.setRadius(spinner, 0.75f);
    arena.world.setShapeEnabled(food, true);
    arena.world.setBodyEnabled(pooled, true);
    arena.world.setLayer(pooled, 2);
    arena.world.step(kDt);
    std::vector<void*> found;
    arena.world.overlapBox({0, 0}, {2, 2}, PhysicsLayers::kAllLayers, found);
    arena.world.destroy(pooled);
    arena.world.setJournal(nullptr);
    // Made after the journal is detached; if it were still recorded, the list of operations would
    // be one too long.
    arena.world.teleport(spinner, {9, 9});  // no longer recorded

    std::vector<Op> ops;
    for (const auto& e : journal.entries) ops.push_back(e.op);
    const std::vector<Op> expected = {Op::Circle, Op::Circle, Op::Shape, Op::Circle, Op::Enable,  // the bodies
                                      Op::Drive,  Op::Teleport, Op::Radius, Op::Shape,  Op::Enable,
                                      Op::Layer,  Op::Step,     Op::Query,  Op::Destroy};
    EXPECT_EQ(ops, expected);
    EXPECT_EQ(snapshot, 5u);
    const auto& food0 = journal.entries[1];
    EXPECT_EQ(food0.kind, BodyKind::Static);
    EXPECT_TRUE(food0.sensor);
    EXPECT_EQ(food0.layer, 3);
    EXPECT_FLOAT_EQ(food0.value, 0.25f);
    EXPECT_FALSE(journal.entries[2].on);  // its shape was off
    // Driving a static body is recorded as a teleport carrying the target, which is what the world
    // does with it.
    EXPECT_EQ(journal.entries[6].a, (Vec2{4, 0}));
    EXPECT_FLOAT_EQ(journal.entries[7].value, 0.75f);
    // A query is stored by its corners, not as centre and half-size: centre 0 with half-size 2
    // gives -2 and 2.
    EXPECT_EQ(journal.entries[12].a, (Vec2{-2, -2}));
    EXPECT_EQ(journal.entries[12].b, (Vec2{2, 2}));
    EXPECT_EQ(journal.entries[12].mask, PhysicsLayers::kAllLayers);
}

// ---------------------------------------------------------------------------------------------
// Driving bodies

TEST(PhysicsWorldDrive, MoveToReachesTheTargetInOneStepAndStops) {
    // All three kinds must land on the target after one step, whether the body is driven there or
    // jumps.
    for (BodyKind kind : {BodyKind::Dynamic, BodyKind::Kinematic, BodyKind::Static}) {
        Arena arena;
        BodyHandle body = arena.circle(1, {0, 0}, 0.5f, kind);
        arena.world.moveTo(body, {0.7f, -0.3f});
        arena.world.moveTo(body, {0.9f, -0.4f});  // the last call wins
        arena.world.step(kDt);
        expectNear(arena.world.position(body), {0.9f, -0.4f}, 1e-4f);
        // The drive lasts for a single step. Velocity left over would carry the body past the
        // target, which the second step below would show.
        EXPECT_EQ(arena.world.velocity(body), Vec2(0, 0));
        arena.world.step(kDt);
        expectNear(arena.world.position(body), {0.9f, -0.4f}, 1e-4f);
    }
}

TEST(PhysicsWorldDrive, DrivenBodyPushesAnotherThatThenStaysPut) {
    Arena arena;
    BodyHandle pusher = arena.circle(1, {0, 0}, 0.5f, BodyKind::Dynamic);
    BodyHandle pushed = arena.circle(2, {1.2f, 0}, 0.5f, BodyKind::Dynamic);
    for (int i = 1; i <= 20; ++i) {
        // The pusher's target advances 0.1 per step and ends at 2.0. The circles touch at a
        // distance of 1, so after the initial gap of 0.2 is used up the other body is shoved ahead
        // and should end near 3.
        arena.world.moveTo(pusher, {0.1f * static_cast<float>(i), 0});
        arena.world.step(kDt);
    }
    const Vec2 a = arena.world.position(pusher);
    const Vec2 b = arena.world.position(pushed);
    EXPECT_GT(b.x, 2.5f);
    // Full separation would be 1; the bound leaves room for the overlap that remains while the
    // pushing goes on.
    EXPECT_GT(b.x - a.x, 0.9f);  // pushed ahead, not passed through
    EXPECT_NEAR(b.y, 0, 1e-3f);

    // Left alone, the solver only clears what overlap is left; then nothing drifts.
    for (int i = 0; i < 10; ++i) arena.world.step(kDt);
    const Vec2 settled = arena.world.position(pushed);
    EXPECT_NEAR(settled.x, b.x, 0.1f);
    // Ten idle steps should bring the gap close to the full 1 again. The ten that follow may
    // hardly move the body, and its velocity must be exactly zero.
    EXPECT_GT(settled.x - arena.world.position(pusher).x, 0.98f);
    for (int i = 0; i < 10; ++i) arena.world.step(kDt);
    expectNear(arena.world.position(pushed), settled, 1e-3f);
    EXPECT_EQ(arena.world.velocity(pushed), Vec2(0, 0));
}

TEST(PhysicsWorldDrive, BorderKeepsBodiesInside) {
    // All targets lie outside the border: some behind one wall, the last two beyond a corner,
    // where two walls must hold at once.
    const Vec2 targets[] = {{40, 0}, {-40, 3}, {2, 40}, {0, -40}, {40, 40}, {-35, -50}};
    for (Vec2 target : targets) {
        Arena arena;
        arena.world.createBorder({-5, -4}, {5, 4}, 0, arena.tag(9));
        BodyHandle body = arena.circle(1, {0, 0}, 0.5f, BodyKind::Dynamic);
        for (int i = 0; i < 60; ++i) {
            // Repeated each step, so the body keeps pushing outwards and is not merely stopped
            // once.
            arena.world.moveTo(body, target);
            arena.world.step(kDt);
            const Vec2 p = arena.world.position(body);
            // The walls are at 5 and 4 and the radius is 0.5, so the centre may reach 4.5 and 3.5,
            // with 0.02 allowed for overlap. Checking on every step also catches a body that slips
            // through and comes back.
            ASSERT_LE(std::abs(p.x), 4.5f + 0.02f) << "towards " << target.x << ", " << target.y;
            ASSERT_LE(std::abs(p.y), 3.5f + 0.02f) << "towards " << target.x << ", " << target.y;
        }
        // Asks for at least one pair and not exactly one, so the test does not fix how many a
        // border reports.
        EXPECT_GT(arena.touching(1, 9), 0);
    }
}

// ---------------------------------------------------------------------------------------------
// Destroying and handles

TEST(PhysicsWorldLifetime, DestroyWhileWalkingPairsLeavesNoStaleOwners) {
    Arena arena;
    arena.circle(0, {0, 0}, 2, BodyKind::Dynamic);
    std::vector<BodyHandle> food;
    // Places the food from x = -0.7 to 0.8, all within the spinner's radius of 2, so one step
    // begins six contacts. Food i has its handle at index i - 1.
    for (int i = 1; i <= 6; ++i)
        food.push_back(arena.circle(i, {0.3f * static_cast<float>(i) - 1, 0.2f}, 0.2f, BodyKind::Static, true));
    arena.world.step(kDt);
    // Has to stop the test on failure, because back() is called on this list below.
    ASSERT_EQ(arena.world.begins().size(), 6u);

    // Eat every food while walking the begins; the first delivery also eats the food of the last
    // pair out of turn, whose side must then read as null.
    const auto& begins = arena.world.begins();
    // Works for either order of the pair. Once the food is destroyed its side is null, and this
    // returns that null whichever side it was.
    auto foodOf = [&](const ContactPair& p) { return p.a == arena.tag(0) ? p.b : p.a; };
    const int eatenEarly = arena.idOf(foodOf(begins.back()));
    std::vector<int> delivered;
    for (std::size_t i = 0; i < begins.size(); ++i) {
        const void* other = foodOf(begins[i]);
        if (other == nullptr) continue;
        delivered.push_back(arena.idOf(other));
        arena.world.destroy(food[static_cast<std::size_t>(arena.idOf(other) - 1)]);
        // Runs while the last pair is still waiting in the list. When the loop gets there it finds
        // null and skips it, so five of the six are delivered.
        if (i == 0) arena.world.destroy(food[static_cast<std::size_t>(eatenEarly - 1)]);
    }
    EXPECT_EQ(delivered.size(), 5u);
    EXPECT_EQ(std::count(delivered.begin(), delivered.end(), eatenEarly), 0);
    // The touching list holds the same six pairs and must lose the destroyed owners too, without a
    // step in between.
    for (const ContactPair& p : arena.world.touching()) EXPECT_TRUE(p.a == nullptr || p.b == nullptr);

    arena.world.step(kDt);
    EXPECT_TRUE(arena.world.touching().empty());
    EXPECT_EQ(arena.world.bodyCount(), 1u);
}

TEST(PhysicsWorldLifetime, HandlesGoStaleAndNeverReachALaterBody) {
    Arena arena;
    BodyHandle first = arena.circle(1, {1, 1}, 0.5f, BodyKind::Dynamic);
    EXPECT_TRUE(arena.world.valid(first));
    EXPECT_FALSE(arena.world.valid(BodyHandle{}));
    arena.world.destroy(first);
    // Destroying through a stale handle must do nothing; the count below would show a second
    // removal.
    arena.world.destroy(first);
    EXPECT_FALSE(arena.world.valid(first));
    EXPECT_EQ(arena.world.bodyCount(), 0u);

    BodyHandle second = arena.circle(2, {3, 3}, 0.5f, BodyKind::Dynamic);
    EXPECT_NE(first, second);
    // Every call here uses the stale handle with values unlike those of the second body, so a
    // change that reached it would show in its position, radius or shape flag.
    arena.world.teleport(first, {9, 9});
    arena.world.moveTo(first, {9, 9});
    arena.world.setRadius(first, 4);
    arena.world.setShapeEnabled(first, false);
    arena.world.destroy(first);
    arena.world.step(kDt);
    EXPECT_TRUE(arena.world.valid(second));
    EXPECT_EQ(arena.world.position(second), Vec2(3, 3));
    EXPECT_FLOAT_EQ(arena.world.radius(second), 0.5f);
    EXPECT_TRUE(arena.world.shapeEnabled(second));
    // Reads through a stale handle give neutral values: a null owner and the origin.
    EXPECT_EQ(arena.world.owner(first), nullptr);
    EXPECT_EQ(arena.world.owner(second), arena.tag(2));
    EXPECT_EQ(arena.world.position(first), Vec2(0, 0));
}

// ---------------------------------------------------------------------------------------------
// Repeatability

namespace {

/// A small scripted match: spinners wander, food is eaten and placed again. Returns a trace.
std::vector<float> playScript() {
    Arena arena;
    // Tag 63 keeps the border clear of the spinners, 0 to 4, and the food, 10 to 39.
    arena.world.createBorder({-10, -10}, {10, 10}, 0, arena.tag(63));
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> coord(-9, 9);
    std::vector<BodyHandle> spinners;
    std::vector<BodyHandle> food;
    for (int i = 0; i < 5; ++i) spinners.push_back(arena.circle(i, {coord(rng), coord(rng)}, 0.6f, BodyKind::Dynamic));
    for (int i = 10; i < 40; ++i) food.push_back(arena.circle(i, {coord(rng), coord(rng)}, 0.2f, BodyKind::Static, true));

    std::vector<float> trace;
    for (int frame = 0; frame < 150; ++frame) {
        for (BodyHandle s : spinners) {
            const Vec2 p = arena.world.position(s);
            // Shifts each target by at most 0.18 per axis, starting from where the body really is,
            // so any difference between two runs carries into all later frames.
            arena.world.moveTo(s, {p.x + coord(rng) * 0.02f, p.y + coord(rng) * 0.02f});
        }
        arena.world.step(kDt);
        for (const ContactPair& pair : arena.world.begins()) {
            const int a = arena.idOf(pair.a);
            const int b = arena.idOf(pair.b);
            // Keeps the order of the two sides: ids 3 and 17 give 317, but 17 and 3 give 1703. Two
            // runs therefore have to agree on that order as well.
            trace.push_back(static_cast<float>(a * 100 + b));
            // Food ids are larger than spinner ids, so the larger one is the food. The range check
            // leaves out spinner pairs and the border.
            const int eaten = std::max(a, b);
            if (pair.sensor && eaten >= 10 && eaten < 40)
                arena.world.teleport(food[static_cast<std::size_t>(eaten - 10)], {coord(rng), coord(rng)});
        }
        trace.push_back(static_cast<float>(arena.world.touching().size()));
    }
    for (BodyHandle s : spinners) {
        trace.push_back(arena.world.position(s).x);
        trace.push_back(arena.world.position(s).y);
    }
    return trace;
}

}  // namespace

TEST(PhysicsWorldRepeatability, SameCallsGiveSameResults) {
    const std::vector<float> first = playScript();
    // 150 frames add one count each and five spinners add two coordinates each, which makes 160
    // without a single contact. Anything above that means at least one pair began.
    EXPECT_GT(first.size(), 160u);  // some contacts began
    // Exact float equality is intended: the same calls must give the same bits, not merely close
    // values.
    EXPECT_EQ(first, playScript());
}

// ---------------------------------------------------------------------------------------------
// Static sensors are kept beside Box2D, in a grid of their own. A pickup that is a dynamic
// sensor lives in Box2D but otherwise behaves the same (it is never driven, so it stays put):
// the two worlds must report the same pairs and find the same bodies, step by step.

namespace {

// What one run reported, with one entry per step in every list. The expected lists are worked out
// from the bodies' own state and not from a query.
struct Trace {
    std::vector<std::vector<std::pair<int, int>>> begins, touching;
    std::vector<std::vector<int>> found, expected;
};

// Lies between the spinners, 1 to 3, and the pickups, which start at 10, so an id tells the kind
// of body.
constexpr int kKinematic = 4;

// The pairs by id, leaving out those of the kinematic body with a dynamic pickup: a static
// pickup never pairs with it, and the test checks that apart.
std::vector<std::pair<int, int>> idPairs(Arena& arena, const std::vector<ContactPair>& pairs, BodyKind pickupKind) {
    std::vector<std::pair<int, int>> out;
    for (const ContactPair& p : pairs) {
        const int a = arena.idOf(p.a), b = arena.idOf(p.b);
        // Applied only when the pickups are dynamic. In the static run nothing is dropped, so an
        // unwanted pair with the kinematic body would show up as a difference.
        if (pickupKind == BodyKind::Dynamic && (a == kKinematic || b == kKinematic) && std::max(a, b) >= 10) continue;
        out.emplace_back(std::min(a, b), std::max(a, b));
    }
    // The two stores may list the same pairs in different orders, so both sides of a pair and the
    // pairs themselves are put in a fixed order.
    std::sort(out.begin(), out.end());
    return out;
}

// Plays 300 steps of random changes with pickups of the given kind. The seed is fixed and no draw
// depends on the kind, so two runs make the same calls; a draw added for one kind only would put
// everything after it out of step.
Trace playPickups(BodyKind pickupKind) {
    std::mt19937 rng(23);
    std::uniform_real_distribution<float> coord(-6, 6), unit(0, 1), size(0.1f, 0.8f);
    std::uniform_int_distribution<int> pickup(10, 49), op(0, 9);
    Arena arena;
    const int food = arena.world.layers().define("Food");
    const int ghost = arena.world.layers().define("Ghost");
    // A pickup or spinner that changes to the ghost layer can therefore gain or lose contacts
    // without moving.
    arena.world.layers().setCollides(food, ghost, false);
    // Pickups are indexed by id, so the first ten entries stay unused.
    std::vector<BodyHandle> spinners, pickups(50);
    for (int i = 1; i <= 3; ++i) spinners.push_back(arena.circle(i, {coord(rng), coord(rng)}, 1.0f + 0.3f * i, BodyKind::Dynamic));
    const BodyHandle kinematic = arena.circle(kKinematic, {0, 0}, 0.9f, BodyKind::Kinematic);
    for (int i = 10; i < 50; ++i)
        pickups[static_cast<std::size_t>(i)] = arena.circle(i, {coord(rng), coord(rng)}, size(rng), pickupKind, true, food);
    Trace trace;
    for (int step = 0; step < 300; ++step) {
        for (BodyHandle s : spinners) {
            const Vec2 p = arena.world.position(s);
            // Targets are held within ±6, the area where pickups are placed, so the spinners keep
            // meeting them.
            arena.world.moveTo(s, {std::clamp(p.x + coord(rng) * 0.05f, -6.0f, 6.0f), std::clamp(p.y + coord(rng) * 0.05f, -6.0f, 6.0f)});
        }
        // The same pickup may be drawn more than once, so several changes to it can pile up before
        // one step.
        for (int k = 0; k < 3; ++k) {
            BodyHandle& h = pickups[static_cast<std::size_t>(pickup(rng))];
            switch (op(rng)) {
                case 0: arena.world.teleport(h, {coord(rng), coord(rng)}); break;
                // A nudge of 0.05, as opposed to the jump across the field above.
                case 1: arena.world.teleport(h, arena.world.position(h) + Vec2{0.05f, 0}); break;
                case 2: arena.world.setRadius(h, size(rng)); break;
                case 3: arena.world.setShapeEnabled(h, !arena.world.shapeEnabled(h)); break;
                case 4: arena.world.setBodyEnabled(h, !arena.world.bodyEnabled(h)); break;
                case 5: arena.world.setLayer(h, arena.world.layer(h) == food ? ghost : food); break;
                case 6: arena.world.setLayer(spinners[0], arena.world.layer(spinners[0]) == 0 ? ghost : 0); break;
                case 7: {  // switched off and on again between two steps: the pair begins anew
                    arena.world.setBodyEnabled(h, false);
                    arena.world.setBodyEnabled(h, true);
                    break;
                }
                case 8: {  // destroyed and made again in the same slot
                    // The id and place are read before destroying, since a stale handle would
                    // return a null owner and the origin. The new pickup is enabled and on the
                    // food layer whatever state the old one was in.
                    const int id = arena.idOf(arena.world.owner(h));
                    const Vec2 at = arena.world.position(h);
                    arena.world.destroy(h);
                    h = arena.circle(id, at, size(rng), pickupKind, true, food);
                    break;
                }
                default: break;
            }
        }
        arena.world.step(kDt);
        trace.begins.push_back(idPairs(arena, arena.world.begins(), pickupKind));
        trace.touching.push_back(idPairs(arena, arena.world.touching(), pickupKind));
        // Queries ask for pickups, for a layer that both pickups and a spinner move into, and
        // for spinners and pickups at once, so each store is searched or passed over in turn.
        const plat::LayerMask masks[] = {PhysicsLayers::bit(food), PhysicsLayers::bit(ghost),
                                   PhysicsLayers::bit(0) | PhysicsLayers::bit(food)};
        const Vec2 centre{coord(rng), coord(rng)}, half{2, 1};
        const plat::LayerMask mask = masks[step % 3];
        trace.found.push_back(arena.query(centre, half, mask));
        // What the query should find, from each body's own state.
        std::vector<int> expected;
        // Works out by hand whether the query should find a body, from its state after the step.
        // The point of the box nearest the centre decides: for a box around the origin with
        // half-size (2, 1), a circle at (2.3, 1.4) has its nearest point at (2, 1), 0.5 away, so
        // it counts from radius 0.5 up.
        auto expect = [&](BodyHandle h) {
            if (!arena.world.shapeEnabled(h) || !arena.world.bodyEnabled(h)) return;
            if ((mask & PhysicsLayers::bit(arena.world.layer(h))) == 0) return;
            const Vec2 p = arena.world.position(h);
            const Vec2 nearest{std::clamp(p.x, centre.x - half.x, centre.x + half.x),
                               std::clamp(p.y, centre.y - half.y, centre.y + half.y)};
            if ((p - nearest).length() <= arena.world.radius(h)) expected.push_back(arena.idOf(arena.world.owner(h)));
        };
        for (BodyHandle h : spinners) expect(h);
        expect(kinematic);
        for (int i = 10; i < 50; ++i) expect(pickups[static_cast<std::size_t>(i)]);
        std::sort(expected.begin(), expected.end());
        trace.expected.push_back(expected);
    }
    return trace;
}

}  // namespace

TEST(PhysicsWorldStaticSensors, PairAndAreFoundAsBox2dBodiesWould) {
    const Trace grid = playPickups(BodyKind::Static);
    const Trace box2d = playPickups(BodyKind::Dynamic);
    std::size_t touchingPairs = 0, found = 0;
    for (std::size_t i = 0; i < grid.begins.size(); ++i) {
        EXPECT_EQ(grid.begins[i], box2d.begins[i]) << "begins at step " << i;
        EXPECT_EQ(grid.touching[i], box2d.touching[i]) << "touching at step " << i;
        EXPECT_EQ(grid.found[i], box2d.found[i]) << "query at step " << i;
        // Two stores could agree and both be wrong, so the result is also held against the one
        // worked out by hand.
        EXPECT_EQ(grid.found[i], grid.expected[i]) << "query at step " << i;
        touchingPairs += grid.touching[i].size();
        found += grid.found[i].size();
        for (const auto& [a, b] : grid.touching[i]) EXPECT_FALSE(a == kKinematic && b >= 10) << "step " << i;
    }
    // Both totals must come to more than one per step on average over the 300 steps; otherwise the
    // comparisons could pass on lists that are nearly all empty.
    EXPECT_GT(touchingPairs, 300u) << "the scenario should keep spinners among pickups";
    EXPECT_GT(found, 300u) << "the queries should find bodies";
}
