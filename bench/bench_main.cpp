// The benchmark program: runs every benchmark (physics steps, frame drawing), then prints each
// against its floor, measures the game's start-up, and adds these summaries to the benchmark
// library's JSON file given by --benchmark_out (scripts/bench: build/release/bench.json):
// "comparison" (physics), "frame", "frameAtEightTimesTheArena" and "menuFrame" (drawing), "startup" and
// "storeWrite"; with --window, "windowFrame" and "windowFrameAtEightTimesTheArena" (see WindowTarget.h).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/SceneConfig.h"
#include "app/scenes/BootSettings.h"
#include "platform/core/HeapPages.h"
#include "platform/core/Log.h"

#include "Startup.h"
#include "StoreWrite.h"
#include "WindowTarget.h"

using app::SceneConfig;

namespace {

constexpr int kStartupRuns = 9;

/// The counters of each benchmark's fastest run, by its name without the run's settings
/// ("FrameDraw/1"). With repetitions the fastest run counts: on a shared machine it is the one
/// least disturbed.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::map<std::string, double>> fastest;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate) continue;
            const std::string name = r.benchmark_name();
            const std::string key = name.substr(0, name.find("/iterations:"));
            const char* figure = r.counters.count("step_us") ? "step_us" : "frame_us";
            auto it = r.counters.find(figure);
            if (it == r.counters.end()) continue;
            auto& best = fastest[key];
            if (!best.empty() && best[figure] <= it->second.value) continue;
            best.clear();
            for (const auto& [counter, value] : r.counters) best[counter] = value.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double get(const std::string& key, const std::string& counter) {
        auto it = fastest.find(key);
        if (it == fastest.end()) return 0;
        auto c = it->second.find(counter);
        return c == it->second.end() ? 0 : c->second;
    }
};

nlohmann::json physicsSummary(SummaryReporter& r) {
    std::printf("\nper physics step (microseconds): match, bare Box2D floor, ratio\n");
    nlohmann::json rows = nlohmann::json::array();
    double first = 0;
    for (int scale : {1, 2, 4, 8}) {
        const double match = r.get("MatchStep/" + std::to_string(scale), "step_us");
        const double bare = r.get("BareBox2dStep/" + std::to_string(scale), "step_us");
        if (match <= 0 || bare <= 0) continue;
        if (scale == 1) first = match;
        std::printf("  x%d: %9.1f  %9.1f  %5.2f   (vs x1: %.2f)\n", scale, match * 1e6, bare * 1e6, match / bare,
                    first > 0 ? match / first : 0.0);
        rows.push_back({{"scale", scale}, {"matchStepMicroseconds", match * 1e6}, {"floorStepMicroseconds", bare * 1e6},
                        {"matchOverFloor", match / bare}, {"matchOverScale1", first > 0 ? match / first : 0.0}});
    }
    return rows;
}

/// One drawn scene's figures against its floors (the replay of its own calls and the careful
/// draw of its picture); null when it or its replay was not run.
nlohmann::json frameFigures(SummaryReporter& r, const std::string& ours, const char* label) {
    // "FrameDraw/1" -> "FrameDrawFloor/1", "MenuFrameDraw" -> "MenuFrameDrawFloor"
    const std::size_t at = ours.find("FrameDraw") + std::char_traits<char>::length("FrameDraw");
    const std::string floor = std::string(ours).insert(at, "Floor"), careful = std::string(ours).insert(at, "Careful");
    const double us = r.get(ours, "frame_us"), floorUs = r.get(floor, "frame_us"), carefulUs = r.get(careful, "frame_us");
    if (us <= 0 || floorUs <= 0) return nullptr;
    nlohmann::json f{{"microseconds", us},
                     {"floorMicroseconds", floorUs},
                     {"ratio", us / floorUs},
                     {"drawCalls", r.get(ours, "drawCalls")},
                     {"uploadsPerFrame", r.get(ours, "uploadsPerFrame")},
                     {"bytesUploadedPerFrame", r.get(ours, "bytesUploadedPerFrame")}};
    if (carefulUs > 0) {
        f["carefulFloorMicroseconds"] = carefulUs;
        f["carefulRatio"] = us / carefulUs;
        f["carefulPicture"] = {{"meanChannelDifference", r.get(careful, "meanChannelDifference")},
                               {"shareOfPixelsOffBy32", r.get(careful, "shareOfPixelsOff")}};
    }
    std::printf("  %-14s %9.1f  %9.1f  %5.2f  %9.1f  %5.2f  %6.2f  %6.2f%%  %8.1f  %8.3f  %12.1f\n", label, us, floorUs,
                us / floorUs, carefulUs, carefulUs > 0 ? us / carefulUs : 0.0, r.get(careful, "meanChannelDifference"),
                100 * r.get(careful, "shareOfPixelsOff"), f["drawCalls"].get<double>(),
                f["uploadsPerFrame"].get<double>(), f["bytesUploadedPerFrame"].get<double>());
    return f;
}

/// The middle value (the mean of the two middle ones for an even count).
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

nlohmann::json startupSummary(bool wanted) {
    if (!wanted) return nullptr;
    char* base = SDL_GetBasePath();
    const std::string binary = std::string(base ? base : "") + "spinner-arena";
    SDL_free(base);
    const double bar = scenes::BootSettings::read(SceneConfig::load("Boot")).startupFillingTime;
    std::vector<double> seconds, toMenu, waited, firstFrame, afterWaits;
    for (int i = 0; i < kStartupRuns; ++i) {
        const bench::StartupTiming t = bench::measureStartup(binary, bar);
        if (!t.ok) {
            std::printf("\nstart-up: %s\n", t.error.c_str());
            return nullptr;
        }
        seconds.push_back(t.seconds());
        toMenu.push_back(t.toMenu);
        waited.push_back(t.waited);
        firstFrame.push_back(t.firstFrame);
        afterWaits.push_back(t.afterWaits());
    }
    auto least = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    std::printf("\nstart-up (median of %d launches, fastest in brackets): first frame %.3f s (%.3f); first interactive "
                "menu frame %.3f s from launch (%.3f), %.3f s less the splash's and the loading bar's waits (%.3f), "
                "%.3f s after those waits end (%.3f)\n",
                kStartupRuns, median(firstFrame), least(firstFrame), median(toMenu), least(toMenu), median(seconds),
                least(seconds), median(afterWaits), least(afterWaits));
    return {{"seconds", least(seconds)},
            {"toMenuSeconds", least(toMenu)},
            {"waitedSeconds", median(waited)},
            {"firstFrameSeconds", median(firstFrame)},
            {"afterWaitsSeconds", median(afterWaits)},
            {"median", {{"seconds", median(seconds)}, {"toMenuSeconds", median(toMenu)},
                        {"firstFrameSeconds", median(firstFrame)}, {"afterWaitsSeconds", median(afterWaits)}}},
            {"fastest", {{"seconds", least(seconds)}, {"toMenuSeconds", least(toMenu)},
                         {"firstFrameSeconds", least(firstFrame)}, {"afterWaitsSeconds", least(afterWaits)}}},
            {"launches", kStartupRuns}};
}

// Always measured: it takes a second.
nlohmann::json storeWriteSummary() {
    char* base = SDL_GetBasePath();
    const std::string folder = std::string(base ? base : "") + "bench-store";
    SDL_free(base);
    const bench::StoreWriteTiming t = bench::measureStoreWrites(folder, 5000);
    if (!t.ok) {
        std::printf("\nstore writes: %s\n", t.error.c_str());
        return nullptr;
    }
    std::printf("\nstore write on the game's thread (%d writes, one in ten a purchase): p50 %.0f us, p99 %.0f us, "
                "max %.0f us\n",
                t.writes, t.p50Microseconds, t.p99Microseconds, t.maxMicroseconds);
    return {{"writes", t.writes},
            {"p50Microseconds", t.p50Microseconds},
            {"p99Microseconds", t.p99Microseconds},
            {"maxMicroseconds", t.maxMicroseconds}};
}

// The file given by --benchmark_out=FILE, if any.
std::string outputFile(int argc, char** argv) {
    const std::string flag = "--benchmark_out=";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind(flag, 0) == 0) return a.substr(flag.size());
    }
    return {};
}

// Whether the start-up is measured: always, unless a --benchmark_filter names only some (and
// not "Startup").
bool allBenchmarks(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--benchmark_filter=", 0) == 0) return a.find("Startup") != std::string::npos;
    }
    return true;
}

/// Adds `summaries` to the benchmark library's JSON file at `path`.
void addSummaries(const std::string& path, const nlohmann::json& summaries) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    // The library writes NaN for the spread of a counter that is 0 in every repetition;
    // JSON has no such number, so it becomes null and the file strict JSON.
    const std::string strict = std::regex_replace(text.str(), std::regex(R"(: -?(NaN|nan|Infinity|inf)\b)"), ": null");
    nlohmann::json all = nlohmann::json::parse(strict, nullptr, false);
    if (!all.is_object()) {
        std::printf("\nthe benchmark file %s could not be read; the summaries are not in it\n", path.c_str());
        return;
    }
    for (const auto& [key, value] : summaries.items())
        if (!value.is_null()) all[key] = value;
    std::ofstream(path) << all.dump(2) << '\n';
}

/// --window[=FILE]: the frames are drawn by a window's renderer, and the summaries go into FILE
/// (else the --benchmark_out file). The flag is taken out of the arguments.
struct WindowMode {
    bool on = false;
    std::string into;
    WindowMode(int& argc, char** argv) {
        int kept = 1;
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            if (a == "--window" || a.rfind("--window=", 0) == 0) {
                on = true;
                if (a.size() > 9) into = a.substr(9);
            } else {
                argv[kept++] = argv[i];
            }
        }
        argc = kept;
    }
};

/// The window's figures: the game's draw against the replay of its own calls, and the eightfold
/// arena against the shipped one (the game's draw, and the replay's, which says how much more
/// the eightfold arena's screen holds).
nlohmann::json windowSummary(SummaryReporter& reporter) {
    std::printf("\non the window's renderer (%s), per drawn frame (microseconds): ours, replay floor, ratio\n",
                bench::windowRendererName().c_str());
    nlohmann::json one = frameFigures(reporter, "FrameDraw/1", "match");
    nlohmann::json eight = frameFigures(reporter, "FrameDraw/8", "match x8");
    if (!one.is_null()) one["renderer"] = bench::windowRendererName();
    if (!eight.is_null()) eight["renderer"] = bench::windowRendererName();
    if (!one.is_null() && !eight.is_null()) {
        const double grow = eight["microseconds"].get<double>() / one["microseconds"].get<double>();
        eight["overShippedArena"] = grow;
        // What the screen itself holds more: the same frames' own calls replayed. The shipped
        // arena's walls leave part of its view empty, and the spinners in view differ.
        const double screen = eight["floorMicroseconds"].get<double>() / one["floorMicroseconds"].get<double>();
        eight["replayOverShippedArena"] = screen;
        std::printf("  the eightfold arena's frame is %.2f times the shipped arena's (its replay %.2f times, %.0f against %.0f draw calls)\n",
                    grow, screen, eight["drawCalls"].get<double>(), one["drawCalls"].get<double>());
    }
    return {{"windowFrame", one}, {"windowFrameAtEightTimesTheArena", eight}};
}

}  // namespace

int main(int argc, char** argv) {
    plat::reserveHugePageHeap();  // as the game does, so the match runs on the same heap
    plat::log::configure("", false);
    app::loadArt();
    const WindowMode window(argc, argv);
    std::string out = outputFile(argc, argv);
    const bool everything = allBenchmarks(argc, argv) && !window.on;
    std::vector<char*> args(argv, argv + argc);
    std::string windowFilter = "--benchmark_filter=^(FrameDraw|FrameDrawFloor)/";
    if (window.on) {
        std::string why;
        if (!bench::openWindowTarget(why)) {
            std::printf("no window's renderer to draw with (%s): the window figures are not measured\n", why.c_str());
            return 0;
        }
        if (!std::any_of(args.begin() + 1, args.end(), [](const char* a) { return std::string(a).rfind("--benchmark_filter=", 0) == 0; }))
            args.push_back(windowFilter.data());
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    nlohmann::json summaries;
    if (window.on) {
        summaries = windowSummary(reporter);
        if (!window.into.empty()) out = window.into;
        bench::closeWindowTarget();
    } else {
        summaries["comparison"] = physicsSummary(reporter);
        std::printf("\nper drawn frame (microseconds): ours, replay floor, ratio, careful floor, ratio, careful picture's\n"
                    "mean channel difference and pixels off by more than 32, draw calls, uploads, bytes uploaded\n");
        summaries["frame"] = frameFigures(reporter, "FrameDraw/1", "match");
        summaries["frameAtEightTimesTheArena"] = frameFigures(reporter, "FrameDraw/8", "match x8");
        summaries["menuFrame"] = frameFigures(reporter, "MenuFrameDraw", "menu");
        summaries["startup"] = startupSummary(everything);
        summaries["storeWrite"] = storeWriteSummary();
    }
    if (!out.empty()) addSummaries(out, summaries);
    benchmark::Shutdown();
    return 0;
}
