// What one physics step of a running match costs, next to the floor: a bare Box2D world that
// holds the same bodies, moves them the same way and answers as many box queries. Run at the
// shipped counts and at 2×, 4× and 8× the opponents and pickups (the arena grows with them so
// the crowding stays the same). The program prints both, their ratio, and writes everything to
// the JSON file given by --benchmark_out (scripts/bench: build/release/bench.json).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/Game.h"
#include "app/SceneConfig.h"
#include "arena/enemyController.h"
#include "match/GameManager.h"
#include "platform/CircleCollider.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/PhysicsWorld.h"

#include "BareBodies.h"

namespace {

constexpr int kWarmFrames = 240;  // the match is running and the spinner steers by then

nlohmann::json scaledSettings(int scale) {
    const float grow = std::sqrt(static_cast<float>(scale));
    return {{"opponentCount", 20 * scale},   {"foodCount", 400 * scale},
            {"coinCount", 10 * scale},       {"boosterCount", 6 * scale},
            {"arenaHalfSize", 30.0f * grow}, {"Min", {-25.0f * grow, -25.0f * grow}},
            {"Max", {25.0f * grow, 25.0f * grow}}, {"scatterLimits", {27.5f * grow, 28.0f * grow}}};
}

struct Match {
    std::unique_ptr<plat::Engine> engine;
    explicit Match(int scale) {
        SceneConfig::setOverride("InGame", scaledSettings(scale));
        engine = std::make_unique<plat::Engine>(plat::EngineConfig{});
        game::registerScenes(*engine);
        GameManager::resetStatics();
        engine->loadScene("InGame");
        engine->applyPendingLoad();
        engine->createObject("Autopilot")->add<Autopilot>();
        for (int i = 0; i < kWarmFrames; ++i) engine->runFrame();
    }
    ~Match() { SceneConfig::setOverride("InGame", nullptr); }
};

// Queries per physics step that the running match made, their mean box side, and the static
// bodies it placed anew per step (scattered food gliding out), measured once per scale.
std::map<int, double> g_queriesPerStep;
std::map<int, double> g_querySide;
std::map<int, double> g_glidesPerStep;
std::map<int, double> g_switchedOff;

// Bodies the match's world holds switched off.
std::size_t switchedOffBodies(plat::Engine& e) {
    std::size_t shown = 1;  // the border
    for (plat::SceneObject* o : e.allObjects())
        if (o->get<plat::CircleCollider>() && o->activeInHierarchy()) ++shown;
    return e.physics().bodyCount() > shown ? e.physics().bodyCount() - shown : 0;
}

void MatchStep(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    Match match(scale);
    plat::Engine& e = *match.engine;
    const std::int64_t steps0 = e.clock().stepCount;
    const std::uint64_t queries0 = e.physics().overlapQueryCount();
    const double area0 = e.physics().overlapQueryArea();
    const std::uint64_t teleports0 = e.physics().staticTeleportCount();
    const double off0 = static_cast<double>(switchedOffBodies(e));
    for (auto _ : state) {
        for (int i = 0; i < 6; ++i) e.runFrame();  // six frames of 1/60 s hold five steps
    }
    const double steps = static_cast<double>(e.clock().stepCount - steps0);
    const double queries = static_cast<double>(e.physics().overlapQueryCount() - queries0);
    g_queriesPerStep[scale] = queries / steps;
    g_switchedOff[scale] = 0.5 * (off0 + static_cast<double>(switchedOffBodies(e)));
    g_glidesPerStep[scale] = static_cast<double>(e.physics().staticTeleportCount() - teleports0) / steps;
    g_querySide[scale] = queries > 0 ? std::sqrt((e.physics().overlapQueryArea() - area0) / queries) : 10.0;
    state.counters["step_us"] = benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                   benchmark::Counter::OneK::kIs1000);
    state.counters["bodies"] = static_cast<double>(e.physics().bodyCount());
    state.counters["queriesPerStep"] = g_queriesPerStep[scale];
    state.counters["glidesPerStep"] = g_glidesPerStep[scale];
    state.counters["querySide"] = g_querySide[scale];
}

// The same bodies in a bare Box2D world, moved the way the match moves them:
// - spinners move at the game's speeds with the velocity that reaches the next point in one
//   step, heading for the nearest pickup their searches find, as the match's spinners do;
// - a pickup that a spinner touches jumps to a new spot at once;
// - as many pickups as the match had gliding glide the way scattered food does (a share of the
//   way to a spot up to 5 units off, every step);
// - every touching pair is visited each step;
// - as many box queries of the same mean size are answered, each candidate of the broad phase
//   tested against the box, as an answer needs;
// - as many bodies as the match held switched off (pooled pickups) are held switched off.
struct BoxAnswer : b2QueryCallback {
    b2Vec2 lo, hi, middle;
    int found = 0;
    const b2Body* nearest = nullptr;
    float nearestDistance = 1e30f;
    BoxAnswer(b2Vec2 l, b2Vec2 h) : lo(l), hi(h), middle(0.5f * (l + h)) {}
    bool ReportFixture(b2Fixture* f) override {
        if (f->GetType() != b2Shape::e_circle) return true;  // the walls: never asked for
        const auto* circle = static_cast<const b2CircleShape*>(f->GetShape());
        const b2Vec2 c = f->GetBody()->GetWorldPoint(circle->m_p);
        const float dx = c.x - std::clamp(c.x, lo.x, hi.x), dy = c.y - std::clamp(c.y, lo.y, hi.y);
        if (dx * dx + dy * dy >= circle->m_radius * circle->m_radius) return true;
        ++found;
        const float d = (c - middle).LengthSquared();
        if (f->IsSensor() && d < nearestDistance) {
            nearestDistance = d;
            nearest = f->GetBody();
        }
        return true;
    }
};

struct TouchedPickups : b2ContactListener {
    std::vector<b2Body*> touched;
    void BeginContact(b2Contact* c) override {
        b2Fixture* a = c->GetFixtureA();
        b2Fixture* b = c->GetFixtureB();
        if (a->IsSensor() && !b->IsSensor()) touched.push_back(a->GetBody());
        if (b->IsSensor() && !a->IsSensor()) touched.push_back(b->GetBody());
    }
};

void BareBox2dStep(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    std::vector<std::pair<plat::Vec2, float>> spinners, sensors;
    {
        Match match(scale);
        for (plat::SceneObject* o : match.engine->allObjects()) {
            auto* c = o->get<plat::CircleCollider>();
            if (!c || !o->activeInHierarchy()) continue;
            const float r = c->radius() * std::fabs(o->lossyScale().x);
            (c->kind() == plat::BodyKind::Dynamic ? spinners : sensors).push_back({o->position().xy(), r});
        }
    }
    b2World world(b2Vec2(0, 0));
    TouchedPickups listener;
    world.SetContactListener(&listener);
    const float half = 30.0f * std::sqrt(static_cast<float>(scale));
    const float spawn = 25.0f * std::sqrt(static_cast<float>(scale));
    b2BodyDef wallDef;
    b2Body* walls = world.CreateBody(&wallDef);
    b2PolygonShape box;
    box.SetAsBox(half + 1, 1, b2Vec2(0, half + 1), 0); walls->CreateFixture(&box, 0);
    box.SetAsBox(half + 1, 1, b2Vec2(0, -half - 1), 0); walls->CreateFixture(&box, 0);
    box.SetAsBox(1, half + 1, b2Vec2(half + 1, 0), 0); walls->CreateFixture(&box, 0);
    box.SetAsBox(1, half + 1, b2Vec2(-half - 1, 0), 0); walls->CreateFixture(&box, 0);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(-spawn, spawn);
    std::vector<b2Body*> moving;
    std::vector<b2Vec2> targets;
    for (auto& [p, r] : spinners) {
        moving.push_back(bare::spinner(world, b2Vec2(p.x, p.y), r));
        targets.emplace_back(coord(rng), coord(rng));
    }
    std::vector<b2Body*> pickups;
    for (auto& [p, r] : sensors) pickups.push_back(bare::pickup(world, b2Vec2(p.x, p.y), r));
    // Gliders: each moves 4% of the way to its spot every step and, once there, sets off again.
    // They start at every stage of a glide, as the match's do, rather than all at once.
    std::uniform_real_distribution<float> unit(-1, 1);
    const auto glideTarget = [&](b2Vec2 from) {
        return b2Vec2(std::clamp(from.x + 5 * unit(rng), -spawn, spawn), std::clamp(from.y + 5 * unit(rng), -spawn, spawn));
    };
    const double glides = g_glidesPerStep.count(scale) ? g_glidesPerStep[scale] : 0.0;
    const auto gliderCount = std::min(pickups.size(), static_cast<std::size_t>(std::lround(glides)));
    std::vector<b2Vec2> glideTargets;
    std::uniform_int_distribution<int> stage(0, 270);
    for (std::size_t i = 0; i < gliderCount; ++i) {
        const b2Vec2 start = pickups[i]->GetPosition();
        const b2Vec2 target = glideTarget(start);
        glideTargets.push_back(target);
        pickups[i]->SetTransform(target - std::pow(0.96f, static_cast<float>(stage(rng))) * (target - start), 0);
    }
    const auto switchedOff = static_cast<std::size_t>(std::lround(g_switchedOff.count(scale) ? g_switchedOff[scale] : 0.0));
    for (std::size_t i = 0; i < switchedOff; ++i) {
        const b2Vec2 at(coord(rng), coord(rng));
        bare::pickup(world, at, 0.3f, false);
    }
    const double queriesPerStep = g_queriesPerStep.count(scale) ? g_queriesPerStep[scale] : 20.0 * scale;
    const float halfSide = static_cast<float>((g_querySide.count(scale) ? g_querySide[scale] : 10.0) / 2);
    double queryDebt = 0;
    std::size_t asking = 0;  // the spinner whose turn it is to search
    for (auto _ : state) {
        for (int s = 0; s < 5; ++s) {
            for (std::size_t i = 0; i < moving.size(); ++i) {
                const b2Vec2 p = moving[i]->GetPosition();
                b2Vec2 to = targets[i] - p;
                const float d = to.Length();
                if (d < 0.5f) targets[i] = b2Vec2(coord(rng), coord(rng));
                const float speed = i == 0 ? 0.08f : 0.05f;  // the player's and an opponent's step
                if (d > 1e-5f) to *= speed / d;
                moving[i]->SetLinearVelocity(1.0f / 0.02f * to);
            }
            for (std::size_t i = 0; i < gliderCount; ++i) {
                const b2Vec2 q = pickups[i]->GetPosition();
                const b2Vec2 d = glideTargets[i] - q;
                if (std::fabs(d.x) + std::fabs(d.y) < 1e-4f) glideTargets[i] = glideTarget(q);
                pickups[i]->SetTransform(q + 0.04f * d, 0);
            }
            listener.touched.clear();
            world.Step(0.02f, 8, 3);
            for (b2Body* b : moving) b->SetLinearVelocity(b2Vec2(0, 0));
            for (b2Body* eaten : listener.touched) eaten->SetTransform(b2Vec2(coord(rng), coord(rng)), 0);
            int touching = 0;
            for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) touching += c->IsTouching() ? 1 : 0;
            benchmark::DoNotOptimize(touching);
            queryDebt += queriesPerStep;
            for (; queryDebt >= 1; queryDebt -= 1) {
                const std::size_t who = asking++ % moving.size();
                const b2Vec2 at = moving[who]->GetPosition();
                b2AABB aabb;
                aabb.lowerBound = at - b2Vec2(halfSide, halfSide);
                aabb.upperBound = at + b2Vec2(halfSide, halfSide);
                BoxAnswer q(aabb.lowerBound, aabb.upperBound);
                world.QueryAABB(&q, aabb);
                benchmark::DoNotOptimize(q.found);
                if (q.nearest) targets[who] = q.nearest->GetPosition();
            }
        }
    }
    const double steps = static_cast<double>(state.iterations()) * 5;
    state.counters["step_us"] = benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                   benchmark::Counter::OneK::kIs1000);
    state.counters["bodies"] = static_cast<double>(world.GetBodyCount());
}

// A match changes as it goes (opponents grow, scattered food stays until eaten), so every
// scale is measured over the same stretch of play: 250 × 5 steps after the warm-up.
BENCHMARK(MatchStep)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Iterations(250)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareBox2dStep)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

// Collects the per-step times so the ratios can be printed after the run. With repetitions the
// fastest run of each counts: on a shared machine it is the one least disturbed.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> perStep;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate) continue;
            auto it = r.counters.find("step_us");
            if (it == r.counters.end()) continue;
            // "MatchStep/8/iterations:250" → "MatchStep/8"
            const std::string name = r.benchmark_name();
            const auto second = name.find('/', name.find('/') + 1);
            const std::string key = name.substr(0, second);
            const double value = it->second.value;
            perStep[key] = perStep.count(key) ? std::min(perStep[key], value) : value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

// The file given by --benchmark_out=FILE, if any.
std::string outputFile(int argc, char** argv) {
    const std::string flag = "--benchmark_out=";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind(flag, 0) == 0) return a.substr(flag.size());
    }
    return {};
}

int main(int argc, char** argv) {
    plat::log::configure("", false);
    game::loadArt();
    const std::string out = outputFile(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nper physics step (microseconds): match, bare Box2D floor, ratio\n");
    nlohmann::json ratios = nlohmann::json::array();
    double first = 0;
    for (int scale : {1, 2, 4, 8}) {
        const auto match = reporter.perStep["MatchStep/" + std::to_string(scale)];
        const auto bare = reporter.perStep["BareBox2dStep/" + std::to_string(scale)];
        if (match <= 0 || bare <= 0) continue;
        if (scale == 1) first = match;
        std::printf("  x%d: %9.1f  %9.1f  %5.2f   (vs x1: %.2f)\n", scale, match * 1e6, bare * 1e6, match / bare,
                    first > 0 ? match / first : 0.0);
        ratios.push_back({{"scale", scale}, {"matchStepMicroseconds", match * 1e6}, {"floorStepMicroseconds", bare * 1e6},
                          {"matchOverFloor", match / bare}, {"matchOverScale1", first > 0 ? match / first : 0.0}});
    }
    // Add the comparison to the benchmark's own JSON file.
    if (!out.empty()) {
        std::ifstream in(out);
        nlohmann::json all = nlohmann::json::parse(in, nullptr, false);
        in.close();
        if (all.is_object()) {
            all["comparison"] = ratios;
            std::ofstream(out) << all.dump(2) << '\n';
        }
    }
    benchmark::Shutdown();
    return 0;
}
