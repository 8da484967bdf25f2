#include "Startup.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

extern char** environ;

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kGiveUpSeconds = 30;

// The log lines that mark the waits: the splash starts ("... for N s") and ends, and the loading
// bar's end shows the app-open advert (none offline).
constexpr const char* kSplashStart = "MoviePlayer: playing SplashVideo.mp4 for ";
constexpr const char* kSplashEnd = "MoviePlayer: finished SplashVideo.mp4";
constexpr const char* kBarEnd = "SHOW OPEN";

/// The length of the union of two intervals.
double unionLength(double a0, double a1, double b0, double b1) {
    // Apart, the lengths add up: 0 to 2 and 3 to 5 give 4. Overlapping, the shared part counts
    // once: 0 to 3 and 2 to 5 give 5.
    if (a1 < b0 || b1 < a0) return (a1 - a0) + (b1 - b0);
    return std::max(a1, b1) - std::min(a0, b0);
}

/// A launched copy of the game: its process, its standard error, when it was started and its
/// temporary data folder (also its working folder).
struct Launch {
    pid_t pid = -1;
    int err = -1;
    Clock::time_point at;
    std::string dataDir;
    double since() const { return std::chrono::duration<double>(Clock::now() - at).count(); }
};

/// Starts the game on the dummy drivers, offline, with `extraEnv` added; empty on failure.
std::string launch(const std::string& binary, const std::vector<std::string>& extraEnv, Launch& l) {
    char pattern[] = "/tmp/spinner-startup-XXXXXX";
    if (!mkdtemp(pattern)) return "no temporary folder";
    l.dataDir = pattern;
    int err[2];
    if (pipe(err) != 0) return "no pipe";
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("SDL_VIDEODRIVER=", 0) != 0 && v.rfind("SDL_AUDIODRIVER=", 0) != 0) env.push_back(v);
    }
    env.emplace_back("SDL_VIDEODRIVER=dummy");
    env.emplace_back("SDL_AUDIODRIVER=dummy");
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = {binary, "--offline", "--seed", "1", "--data-dir", l.dataDir};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    posix_spawn_file_actions_addchdir_np(&actions, l.dataDir.c_str());
    l.at = Clock::now();
    const int spawned = posix_spawn(&l.pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(err[1]);
    l.err = err[0];
    if (spawned != 0) return "the game could not be started";
    return {};
}

/// Stops the game and removes its folder.
void finish(Launch& l) {
    if (l.pid > 0) {
        kill(l.pid, SIGTERM);
        int status = 0;
        waitpid(l.pid, &status, 0);
    }
    if (l.err >= 0) close(l.err);
    std::error_code ec;
    if (!l.dataDir.empty()) std::filesystem::remove_all(l.dataDir, ec);
}

/// Launch to the first frame the window shows: the dummy video driver is asked to write every
/// shown frame into the working folder, and the first file to appear marks it.
std::optional<double> firstFrame(const std::string& binary) {
    Launch l;
    std::optional<double> shown;
    if (launch(binary, {"SDL_VIDEO_DUMMY_SAVE_FRAMES=1"}, l).empty()) {
        fcntl(l.err, F_SETFL, O_NONBLOCK);
        while (!shown && l.since() < kGiveUpSeconds) {
            char chunk[4096];
            while (read(l.err, chunk, sizeof chunk) > 0) {}  // keep the game's log from blocking it
            std::error_code ec;
            for (const auto& f : std::filesystem::directory_iterator(l.dataDir, ec))
                if (f.path().filename().string().rfind("SDL_window", 0) == 0) shown = l.since();
            if (!shown) usleep(200);
        }
    }
    finish(l);
    return shown;
}

}  // namespace

StartupTiming measureStartup(const std::string& binary, double loadingBarSeconds) {
    StartupTiming t;
    Launch l;
    t.error = launch(binary, {}, l);
    if (!t.error.empty()) {
        finish(l);
        return t;
    }
    std::optional<double> splashSeconds, splashStart, splashEnd, barEnd;
    std::string buffer;
    while (!(splashEnd && barEnd) && l.since() < kGiveUpSeconds) {
        pollfd p{l.err, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char chunk[4096];
        const ssize_t n = read(l.err, chunk, sizeof chunk);
        if (n <= 0) break;  // the game ended
        const double now = l.since();
        buffer.append(chunk, static_cast<std::size_t>(n));
        for (std::size_t nl; (nl = buffer.find('\n')) != std::string::npos; buffer.erase(0, nl + 1)) {
            const std::string line = buffer.substr(0, nl);
            if (auto at = line.find(kSplashStart); at != std::string::npos) {
                splashSeconds = std::atof(line.c_str() + at + std::char_traits<char>::length(kSplashStart));
                splashStart = now;
            }
            if (line.find(kSplashEnd) != std::string::npos) splashEnd = now;
            if (line.find(kBarEnd) != std::string::npos) barEnd = now;
        }
    }
    finish(l);
    if (!splashEnd || !barEnd || !splashSeconds || !splashStart) {
        t.error = "the game did not reach its menu";
        return t;
    }
    t.toMenu = std::max(*splashEnd, *barEnd);
    t.waitsEnd = std::max(*splashStart + *splashSeconds, *barEnd);
    const std::optional<double> shown = firstFrame(binary);
    if (!shown) {
        t.error = "the game showed no frame";
        return t;
    }
    t.ok = true;
    t.firstFrame = *shown;
    t.waited = unionLength(*splashEnd - *splashSeconds, *splashEnd, *barEnd - loadingBarSeconds, *barEnd);
    return t;
}

}  // namespace bench
