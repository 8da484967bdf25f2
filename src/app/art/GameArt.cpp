/*
 * Collects the name and drawing function of each picture, and can draw them all at once on several
 * threads. gameArtMakers draws nothing itself, so a caller may keep the makers and draw later.
 * drawGameArt runs the same list through runAll and joins names to images by index, which keeps
 * the order independent of thread timing.
 */
#include "app/art/GameArt.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <set>
#include <thread>

#include "app/art/ArenaArt.h"
#include "app/art/IconArt.h"
#include "app/art/InterfaceArt.h"
#include "app/art/PickupArt.h"
#include "app/art/PromoArt.h"
#include "app/art/SpinnerArt.h"
#include "arena/BoosterKinds.h"

namespace art {

int spinnerDesignCount() { return kSpinnerDesignCount; }

namespace {

using Job = std::function<plat::Image()>;

// Runs the jobs on a few threads; each job writes only its own slot, so the result is the same
// however the work is shared out.
std::vector<plat::Image> runAll(const std::vector<Job>& jobs) {
    // Sized before any thread starts, so the vector never reallocates while workers write to their
    // slots.
    std::vector<plat::Image> out(jobs.size());
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // The atomic increment hands each index to exactly one worker, and a worker stops once its
        // index is past the end.
        for (size_t i = next++; i < jobs.size(); i = next++) out[i] = jobs[i]();
    };
    // hardware_concurrency may return 0 when the count is unknown, hence the lower limit of 1. The
    // calling thread works too, so a count of 4 starts 3 extra threads.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    // The workers hold references to out, next and jobs, so all must finish before this function
    // returns.
    for (std::thread& t : pool) t.join();
    return out;
}

}  // namespace

std::vector<PictureMaker> gameArtMakers() {
    std::vector<PictureMaker> all;
    auto add = [&](std::string name, Job job) { all.push_back({std::move(name), std::move(job)}); };
    for (int i = 1; i <= kSpinnerDesignCount; ++i) {
        // The number is captured by value because the maker runs after this loop has ended.
        add("spinner/" + std::to_string(i), [i] { return drawSpinner(i); });
        add("head/" + std::to_string(i), [i] { return drawSpinnerHead(i); });
    }
    for (int i = 0; i < kFoodColorCount; ++i) add("food/" + std::to_string(i), [i] { return drawFood(i); });
    add("coin", drawCoin);
    // Several booster kinds may share a picture level; the set keeps one of each, so no name is
    // registered twice.
    std::set<int> boosterLevels;
    for (const arena::BoosterKind& kind : arena::kBoosterKinds) boosterLevels.insert(kind.pictureLevel);
    for (int level : boosterLevels) add("booster/" + std::to_string(level), [level] { return drawBooster(level); });
    add("arrow/heading", drawHeadingRing);
    add("arrow/direction", drawDirectionArrow);
    add("blast/particle", drawBlastParticle);
    add("blast/spark", drawBlastSpark);
    add("background/tile", drawFloorTile);
    add("background/border", drawWallTile);
    add("joystick/base", drawJoystickBase);
    add("joystick/knob", drawJoystickKnob);
    add("ui/panel", drawPanel);
    add("ui/button", drawButton);
    add("ui/circle", drawCircle);
    add("ui/ring", drawRing);
    add("ui/step", drawStepButton);
    add("ui/shade", drawShade);
    add("ui/glow", drawGlow);
    add("logo", drawLogo);
    for (int n = 1; n <= 2; ++n) add("promo/menuAd" + std::to_string(n), [n] { return drawMenuAdPoster(n); });
    for (int n = 1; n <= 3; ++n) add("promo/game" + std::to_string(n), [n] { return drawPromoTile(n); });
    for (PictureMaker& icon : iconMakers()) all.push_back(std::move(icon));
    return all;
}

std::vector<NamedImage> drawGameArt() {
    std::vector<PictureMaker> makers = gameArtMakers();
    std::vector<Job> jobs;
    for (const PictureMaker& m : makers) jobs.push_back(m.make);
    std::vector<plat::Image> images = runAll(jobs);
    std::vector<NamedImage> all;
    for (size_t i = 0; i < images.size(); ++i) all.push_back({std::move(makers[i].name), std::move(images[i])});
    return all;
}

}  // namespace art
