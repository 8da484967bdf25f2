/*
 * Runs the game as a headless child process and drives it over pipes, one JSON command line out
 * and one JSON answer line back. The constructor prepares the data folder, arguments and
 * environment, then forks; sending writes a line and blocks until its answer arrives, so commands
 * and answers stay in step. Ending the session closes the game's input, waits for it to exit and
 * then examines its captured standard error. The process id doubles as the running flag, which
 * lets the destructor end a session that the test has not ended itself.
 */
#include "ConsoleSession.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/PreferenceStore.h"

#ifndef SPINNER_BINARY
#define SPINNER_BINARY "spinner-arena"
#endif

namespace {

// The player has accepted the welcome page before, unless the folder says otherwise.
void presetWelcomed(const std::string& dataDir) {
    try {
        plat::PreferenceStore store(dataDir);
        // A value already in the folder wins, so a test can prepare its own.
        if (!store.hasKey("IsGotWelcomeGift")) store.setString("IsGotWelcomeGift", "true");
    } catch (const std::exception&) {
        // A folder the store cannot open: the game meets the same folder and says so itself.
    }
}

}  // namespace

ConsoleSession::ConsoleSession(std::vector<std::string> extra, std::string dataDir, std::function<bool()> inChild,
                               Install install)
    : dataDir_(std::move(dataDir)) {
    if (dataDir_.empty()) {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array. Only a
        // folder made here is marked as owned and deleted at the end.
        char pattern[] = "/tmp/spinner-e2e-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) throw std::runtime_error("could not make a temporary folder");
        dataDir_ = made;
        ownDir_ = true;
    }
    // Everything the child needs is made before the fork: a test may run threads (a local web
    // server), and a forked child must not allocate, since another thread may have held the
    // allocator's lock at the fork.
    std::vector<std::string> args = {SPINNER_BINARY, "--headless", "--drive", "--data-dir", dataDir_};
    // The default seed gives way only to an argument that is exactly "--seed".
    if (std::find(extra.begin(), extra.end(), "--seed") == extra.end()) args.insert(args.end(), {"--seed", "7"});
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    // These pointers refer to the strings inside args, which must not change or grow from here
    // until the exec.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e) {
        const std::string_view entry(*e);
        // The inherited SDL driver entries are dropped, so the dummy ones are the only entries of
        // that name.
        if (!entry.starts_with("SDL_VIDEODRIVER=") && !entry.starts_with("SDL_AUDIODRIVER=")) env.emplace_back(entry);
    }
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // With a preparation step the folder may be replaced in the child, so presetting it here could
    // write to the wrong place.
    if (!inChild && install == Install::Welcomed) presetWelcomed(dataDir_);
    // Standard error goes to a file because nobody reads it while the game runs; an undrained pipe
    // could fill up and block the game. If no file can be made, the child keeps the test's own
    // standard error.
    char stderrPattern[] = "/tmp/spinner-e2e-stderr-XXXXXX";
    stderrFd_ = mkstemp(stderrPattern);
    if (stderrFd_ >= 0) stderrPath_ = stderrPattern;
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("could not make pipes");
    pid_ = fork();
    if (pid_ == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        if (stderrFd_ >= 0) dup2(stderrFd_, 2);
        // If the child kept its copy of the write end, it would never see the end of its own
        // input.
        close(in[1]);
        close(out[0]);
        if (inChild && !inChild()) _exit(126);
        // A child that prepares its own folder (a file system mounted over it) is presetted
        // there, after that preparation; such tests run no threads.
        if (inChild && install == Install::Welcomed) presetWelcomed(dataDir_);
        execve(argv[0], argv.data(), envp.data());
        // Reached only when the exec fails. _exit skips the exit handlers and stream buffers
        // copied from the test process; 126 marks a failed preparation, 127 a failed start.
        _exit(127);
    }
    close(in[0]);
    // While the parent held this end open, reading would not report the end of output after the
    // game died.
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
}

ConsoleSession::~ConsoleSession() {
    // The game must have exited before its error file and data folder are removed.
    if (pid_ > 0) finish();
    if (stderrFd_ >= 0) {
        close(stderrFd_);
        unlink(stderrPath_.c_str());
    }
    if (ownDir_) {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

std::string ConsoleSession::readLine() {
    for (;;) {
        const auto nl = buffer_.find('\n');
        if (nl != std::string::npos) {
            std::string line = buffer_.substr(0, nl);
            // Bytes after the newline stay in the buffer for the next call, since one read may
            // bring part of a line or several.
            buffer_.erase(0, nl + 1);
            return line;
        }
        // A game that hangs fails the test instead of stopping it for good.
        pollfd ready{fromChild_, POLLIN, 0};
        // The 120 s limit applies to each wait for more bytes, not to the whole line. A timeout,
        // an error or the end of output gives an empty line.
        if (poll(&ready, 1, 120000) <= 0) return {};
        char chunk[65536];
        const ssize_t n = read(fromChild_, chunk, sizeof chunk);
        if (n <= 0) return {};
        buffer_.append(chunk, static_cast<size_t>(n));
    }
}

nlohmann::json ConsoleSession::sendLine(const std::string& line) {
    const std::string text = line + "\n";
    if (write(toChild_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        return {{"ok", false}, {"error", "broken pipe"}};
    const std::string answer = readLine();
    try {
        return nlohmann::json::parse(answer);
    } catch (const nlohmann::json::exception&) {
        // An empty line from a timeout or a dead game also fails to parse and ends up here, so
        // callers see "ok" false instead of an exception.
        return {{"ok", false}, {"error", "unreadable answer: " + answer}};
    }
}

nlohmann::json ConsoleSession::send(const nlohmann::json& command) { return sendLine(command.dump()); }

// Gives null when no match is loaded or the index is past the last piece.
nlohmann::json ConsoleSession::player(int index) {
    const nlohmann::json s = state();
    if (!s.contains("match") || s["match"].is_null()) return nullptr;
    const auto& players = s["match"]["players"];
    if (index >= static_cast<int>(players.size())) return nullptr;
    return players[static_cast<size_t>(index)];
}

int ConsoleSession::finish() {
    // A repeated call returns -1 and touches no closed descriptor.
    if (pid_ <= 0) return -1;
    close(toChild_);
    int status = 0;
    waitpid(pid_, &status, 0);
    close(fromChild_);
    pid_ = -1;
    reviewStandardError();
    // A normal exit gives its own code; death by a signal gives 128 plus its number, so SIGKILL
    // (9) reads as 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void ConsoleSession::reviewStandardError() {
    if (stderrPath_.empty()) return;
    std::ifstream file(stderrPath_);
    std::vector<std::string> lines;
    std::string report;
    for (std::string line; std::getline(file, line);) {
        const bool sanitizer = line.find("Sanitizer") != std::string::npos || line.find("runtime error:") != std::string::npos;
        // From the first matching line on, everything is kept, because the stack trace follows the
        // headline.
        if (sanitizer || !report.empty()) report += line + "\n";
        lines.push_back(std::move(line));
    }
    if (!report.empty()) ADD_FAILURE() << "the game (" << dataDir_ << ") reported on standard error:\n" << report;
    // This also sees a failure added just above, so a sanitizer report prints the tail too, while
    // a passing test stays quiet.
    if (!::testing::Test::HasFailure()) return;
    constexpr std::size_t kShown = 60;
    // With 200 lines, printing starts at index 140; with 60 or fewer, at 0.
    const std::size_t first = lines.size() > kShown ? lines.size() - kShown : 0;
    std::cerr << "--- the game's standard error, its last " << (lines.size() - first) << " of " << lines.size()
              << " lines ---\n";
    for (std::size_t i = first; i < lines.size(); ++i) std::cerr << lines[i] << '\n';
    std::cerr << "--- end of the game's standard error ---\n";
}

void ConsoleSession::kill() {
    // Needed because the id is -1 after finishing, and signalling -1 would reach every process the
    // user may signal.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    // Reaps the killed child and closes the pipes; its standard error is still examined.
    finish();
}
