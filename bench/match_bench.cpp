// What one physics step of a running match costs, next to the floor: a bare Box2D world that
// replays everything the match asked of its physics world, from the empty world on, and is
// timed over the same stretch of play. So it holds the same bodies, built up in the same order,
// moves them the same way and answers the same box queries, with nothing of the game around it.
// Every body goes into Box2D there, pickups included; the game's own world keeps its pickups in
// a grid beside Box2D, which is why the match can cost less than this floor.
// Run at the shipped counts and at 2×, 4× and 8× the opponents and pickups (the arena grows with
// them so the crowding stays the same). The program prints both, their ratio, and writes
// everything to the JSON file given by --benchmark_out (scripts/bench: build/release/bench.json).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/Game.h"
#include "app/SceneConfig.h"
#include "match/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/HeapPages.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsJournal.h"
#include "platform/physics/PhysicsWorld.h"

#include "BareReplay.h"

namespace {

constexpr int kWarmFrames = 240;  // the match is running and the spinner steers by then
constexpr int kMeasuredIterations = 250;
constexpr int kFramesPerIteration = 6;  // six frames of 1/60 s hold five steps

nlohmann::json scaledSettings(int scale) {
    const float grow = std::sqrt(static_cast<float>(scale));
    return {{"opponentCount", 20 * scale},   {"foodCount", 400 * scale},
            {"coinCount", 10 * scale},       {"boosterCount", 6 * scale},
            {"arenaHalfSize", 30.0f * grow}, {"Min", {-25.0f * grow, -25.0f * grow}},
            {"Max", {25.0f * grow, 25.0f * grow}}, {"scatterMargin", {2.5f * grow, 3.0f * grow}}};
}

// A running match, warmed up. With a journal it records its physics from the empty world on;
// measuredFrom is where the journal stood when the warm-up ended.
struct Match {
    std::unique_ptr<plat::Engine> engine;
    std::size_t measuredFrom = 0;
    explicit Match(int scale, plat::PhysicsJournal* journal = nullptr) {
        SceneConfig::setOverride("InGame", scaledSettings(scale));
        engine = std::make_unique<plat::Engine>(plat::EngineConfig{});
        engine->physics().setJournal(journal);  // from the empty world on
        game::registerScenes(*engine);
        GameManager::resetStatics();
        engine->loadScene("InGame");
        engine->applyPendingLoad();
        engine->createObject("Autopilot")->add<Autopilot>();
        for (int i = 0; i < kWarmFrames; ++i) engine->runFrame();
        if (journal != nullptr) measuredFrom = journal->entries.size();
    }
    ~Match() { SceneConfig::setOverride("InGame", nullptr); }
};

void MatchStep(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    Match match(scale);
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
    Match match(scale, &r.journal);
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
    plat::reserveHugePageHeap();  // as the game does, so the match runs on the same heap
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
