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
    if (a1 < b0 || b1 < a0) return (a1 - a0) + (b1 - b0);
    return std::max(a1, b1) - std::min(a0, b0);
}

}  // namespace

StartupTiming measureStartup(const std::string& binary, double loadingBarSeconds) {
    StartupTiming t;
    char pattern[] = "/tmp/spinner-startup-XXXXXX";
    if (!mkdtemp(pattern)) {
        t.error = "no temporary folder";
        return t;
    }
    const std::string dataDir = pattern;
    int err[2];
    if (pipe(err) != 0) {
        t.error = "no pipe";
        return t;
    }
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("SDL_VIDEODRIVER=", 0) != 0 && v.rfind("SDL_AUDIODRIVER=", 0) != 0) env.push_back(v);
    }
    env.emplace_back("SDL_VIDEODRIVER=dummy");
    env.emplace_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = {binary, "--offline", "--seed", "1", "--data-dir", dataDir};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    pid_t pid = -1;
    const auto launched = Clock::now();
    const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(err[1]);
    if (spawned != 0) {
        close(err[0]);
        t.error = "the game could not be started";
        return t;
    }
    auto since = [&] { return std::chrono::duration<double>(Clock::now() - launched).count(); };

    std::optional<double> splashSeconds, splashStart, splashEnd, barEnd;
    std::string buffer;
    while (!(splashEnd && barEnd) && since() < kGiveUpSeconds) {
        pollfd p{err[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char chunk[4096];
        const ssize_t n = read(err[0], chunk, sizeof chunk);
        if (n <= 0) break;  // the game ended
        const double now = since();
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
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    close(err[0]);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    if (!splashEnd || !barEnd || !splashSeconds) {
        t.error = "the game did not reach its menu";
        return t;
    }
    t.ok = true;
    t.toMenu = std::max(*splashEnd, *barEnd);
    t.firstFrame = *splashStart;
    t.waited = unionLength(*splashEnd - *splashSeconds, *splashEnd, *barEnd - loadingBarSeconds, *barEnd);
    return t;
}

}  // namespace bench
