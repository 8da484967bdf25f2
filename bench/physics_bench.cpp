// Cost of one physics step of an arena: spinners driven around, static food sensors, and the
// box queries opponents and pickup placement make every step. The same scene in a bare Box2D
// world gives the floor to compare against. Argument: scale (1 = 20 spinners, 420 sensors and
// 40 queries per step; the arena grows with the scale so the density stays the same).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace {

// One fixed step length for both benchmarks, 50 steps a second. The bare world also divides by it
// to turn a distance into a velocity, so the drive and the step have to use the same value.
constexpr float kDt = 0.02f;
constexpr int kSpinners = 20;
constexpr int kSensors = 420;
constexpr int kQueries = 40;

// What both benchmarks are built from: the arena runs from -half to half on each axis, and the
// lists hold the centres of the bodies and of the query boxes.
struct Scene {
    float half = 0;
    std::vector<plat::Vec2> spinners, sensors, queries;
};

Scene makeScene(int scale) {
    Scene s;
    // The area has to grow with the scale, so the side grows with its square root: scale 1 gives
    // half = 40 and an area of 80 × 80 = 6400, scale 4 would give half = 80 and 25600, four times
    // as much.
    s.half = 40.0f * std::sqrt(static_cast<float>(scale));
    // The fixed seed gives both benchmarks the same scene. All three lists draw from this one
    // generator, so changing the order or the size of a fill moves everything placed after it.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-s.half + 2, s.half - 2);
    auto fill = [&](std::vector<plat::Vec2>& v, int n) {
        for (int i = 0; i < n * scale; ++i) v.push_back({coord(rng), coord(rng)});
    };
    fill(s.spinners, kSpinners);
    fill(s.sensors, kSensors);
    fill(s.queries, kQueries);
    return s;
}

/// Where spinner i heads on a step: a slow circle around its start.
plat::Vec2 wander(plat::Vec2 start, int i, int step) {
    // The angle grows 0.01 radians a step, so a lap takes about 628 steps and the target moves
    // about 0.03 units each time. Adding i spreads the spinners around their circles.
    const float t = 0.01f * static_cast<float>(step) + static_cast<float>(i);
    return {start.x + 3.0f * std::cos(t), start.y + 3.0f * std::sin(t)};
}

void OurWorldStep(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    const Scene scene = makeScene(scale);
    plat::PhysicsWorld world;
    const int food = world.layers().define("Food");
    world.createBorder({-scene.half, -scene.half}, {scene.half, scene.half}, 0, nullptr);
    std::vector<plat::BodyHandle> spinners;
    for (plat::Vec2 p : scene.spinners) spinners.push_back(world.createCircle({.position = p, .radius = 1}));
    for (plat::Vec2 p : scene.sensors)
        world.createCircle({.position = p, .radius = 0.3f, .kind = plat::BodyKind::Static, .sensor = true, .layer = food});

    std::vector<void*> found;
    int step = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < spinners.size(); ++i)
            world.moveTo(spinners[i], wander(scene.spinners[i], static_cast<int>(i), step));
        world.step(kDt);
        // Clearing keeps the vector's capacity, so later iterations can collect hits without
        // growing it again.
        found.clear();
        for (plat::Vec2 q : scene.queries) world.overlapBox(q, {2, 2}, plat::PhysicsLayers::kAllLayers, found);
        benchmark::DoNotOptimize(found.data());
        benchmark::DoNotOptimize(world.touching().size());
        ++step;
    }
}

// The bare world's bodies, made the way the game's physics world makes them.
b2Body* bareSpinner(b2World& world, b2Vec2 at, float radius) {
    b2BodyDef d;
    d.type = b2_dynamicBody;
    d.fixedRotation = true;
    d.position = at;
    b2Body* b = world.CreateBody(&d);
    b2CircleShape c;
    c.m_radius = radius;
    b->CreateFixture(&c, 1.0f);
    return b;
}

b2Body* barePickup(b2World& world, b2Vec2 at, float radius) {
    b2BodyDef d;
    // A b2BodyDef is static unless told otherwise, so only the position is set.
    d.position = at;
    b2Body* b = world.CreateBody(&d);
    b2CircleShape c;
    c.m_radius = radius;
    b2FixtureDef f;
    f.shape = &c;
    f.isSensor = true;
    b->CreateFixture(&f);
    return b;
}

class CountingQuery final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture*) override {
        ++count;
        // True asks Box2D for the next fixture; false would end the query at its first hit.
        return true;
    }
    int count = 0;
};

void BareWorldStep(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    const Scene scene = makeScene(scale);
    b2World world(b2Vec2(0, 0));
    b2BodyDef wallDef;
    b2Body* walls = world.CreateBody(&wallDef);
    for (const auto& wall : plat::PhysicsWorld::borderWalls({-scene.half, -scene.half}, {scene.half, scene.half})) {
        b2PolygonShape box;
        // SetAsBox takes half extents, which is what wall.half holds.
        box.SetAsBox(wall.half.x, wall.half.y, b2Vec2(wall.centre.x, wall.centre.y), 0);
        walls->CreateFixture(&box, 0);
    }
    std::vector<b2Body*> spinners;
    for (plat::Vec2 p : scene.spinners) spinners.push_back(bareSpinner(world, b2Vec2(p.x, p.y), 1));
    for (plat::Vec2 p : scene.sensors) barePickup(world, b2Vec2(p.x, p.y), 0.3f);

    int step = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < spinners.size(); ++i) {
            const plat::Vec2 to = wander(scene.spinners[i], static_cast<int>(i), step);
            const b2Vec2 at = spinners[i]->GetPosition();
            // The velocity that covers the whole distance in one step: 0.03 units to go gives 0.03
            // / 0.02 = 1.5 units a second. It is worked out from the actual position, so a spinner
            // that was pushed aside heads back to its circle.
            spinners[i]->SetLinearVelocity((1 / kDt) * (b2Vec2(to.x, to.y) - at));
        }
        world.Step(kDt, 8, 3);
        // The drive lasts for one step only; the next iteration sets a fresh one.
        for (b2Body* b : spinners) b->SetLinearVelocity(b2Vec2(0, 0));
        CountingQuery query;
        for (plat::Vec2 q : scene.queries) {
            b2AABB box;
            box.lowerBound.Set(q.x - 2, q.y - 2);
            box.upperBound.Set(q.x + 2, q.y + 2);
            world.QueryAABB(&query, box);
        }
        benchmark::DoNotOptimize(query.count);
        ++step;
    }
}

}  // namespace

// At scale 8 that is 160 spinners, 3360 sensors and 320 queries a step.
BENCHMARK(OurWorldStep)->Arg(1)->Arg(8);
BENCHMARK(BareWorldStep)->Arg(1)->Arg(8);
