// What one physics step of a running match costs, next to the floor: a bare Box2D world that
// replays everything the match asked of its physics world, from the empty world on, and is
// timed over the same stretch of play. So it holds the same bodies, built up in the same order,
// moves them the same way and answers the same box queries, with nothing of the game around it.
// Every body goes into Box2D there, pickups included; the game's own world keeps its pickups in
// a grid beside Box2D, which is why the match can cost less than this floor.
// Run at the shipped counts and at 2×, 4× and 8× the opponents and pickups (the arena grows with
// them so the crowding stays the same). bench_main.cpp prints both and their ratio.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/physics/internal/PhysicsJournal.h"
#include "platform/physics/PhysicsWorld.h"

#include "BareReplay.h"
#include "BenchRigs.h"

namespace {

constexpr int kMeasuredIterations = 250;
constexpr int kFramesPerIteration = 6;  // six frames of 1/60 s hold five steps

void MatchStep(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    bench::Match match(scale);
    plat::Engine& e = *match.engine;
    const std::int64_t steps0 = e.clock().stepCount;
    const std::uint64_t queries0 = e.physics().overlapQueryCount();
    for (auto _ : state) {
        for (int i = 0; i < kFramesPerIteration; ++i) e.runFrame();
    }
    const double steps = static_cast<double>(e.clock().stepCount - steps0);
    state.counters["step_us"] = benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                   benchmark::Counter::OneK::kIs1000);
    state.counters["bodies"] = static_cast<double>(e.physics().bodyCount());
    state.counters["queriesPerStep"] = static_cast<double>(e.physics().overlapQueryCount() - queries0) / steps;
}

// What each scale's match asked of its physics world, recorded once, and where in it the
// measured stretch begins.
struct Recording {
    plat::PhysicsJournal journal;
    std::size_t measuredFrom = 0;
};
std::map<int, Recording> g_recordings;

// The stretch MatchStep measures, played once more with a journal: the match is the same from
// run to run (a fixed seed, fixed frames), and recording it inside MatchStep would put the
// journal's own work into the match's time.
const Recording& recording(int scale) {
    auto it = g_recordings.find(scale);
    if (it != g_recordings.end()) return it->second;
    Recording& r = g_recordings[scale];
    bench::Match match(scale, &r.journal);
    r.measuredFrom = match.measuredFrom;
    for (int i = 0; i < kMeasuredIterations * kFramesPerIteration; ++i) match.engine->runFrame();
    match.engine->physics().setJournal(nullptr);
    return r;
}

// The floor: the match's physics replayed into a bare Box2D world (see BareReplay), timed over
// the stretch MatchStep measures.
void BareBox2dStep(benchmark::State& state) {
    const Recording& r = recording(static_cast<int>(state.range(0)));
    double steps = 0;
    for (auto _ : state) {
        state.PauseTiming();  // the world is built and torn down outside the measure
        auto replay = std::make_unique<BareReplay>(r.journal, r.measuredFrom);
        state.ResumeTiming();
        steps += static_cast<double>(replay->run());
        benchmark::DoNotOptimize(replay->answered());
        state.PauseTiming();
        replay.reset();
        state.ResumeTiming();
    }
    state.counters["step_us"] = benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                   benchmark::Counter::OneK::kIs1000);
}

// A match changes as it goes (opponents grow, scattered food stays until eaten), so every
// scale is measured over the same stretch of play: 250 × 5 steps after the warm-up.
BENCHMARK(MatchStep)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Iterations(kMeasuredIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareBox2dStep)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Iterations(2)->Unit(benchmark::kMicrosecond);

}  // namespace
