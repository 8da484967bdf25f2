// Runs the game binary headless with the automation console and talks to it line by line, as
// a quality-assurance script would. What the game writes on standard error (its log, and any
// sanitizer report) goes to a file: a sanitizer report fails the test, and the last lines are
// shown when the test has failed, so the output of passing tests stays short.
//
//   ConsoleSession game({"--scene", "InGame"});
//   auto answer = game.send({{"cmd", "step"}, {"frames", 10}});
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class ConsoleSession {
public:
    /// Whether the player has already accepted the welcome page of the first start
    /// (Welcomed: "IsGotWelcomeGift" is preset where the folder does not hold it yet, so a
    /// session starting from Boot meets the menu) or the install is brand new (Fresh).
    enum class Install { Welcomed, Fresh };

    /// Starts `spinner-arena --headless --drive --data-dir <dataDir> <extra...>`, with `--seed 7`
    /// unless `extra` names a seed.
    /// An empty dataDir makes a fresh temporary folder that is removed afterwards. `inChild`
    /// runs in the new process before the game starts (false: the process ends with 126).
    explicit ConsoleSession(std::vector<std::string> extra = {}, std::string dataDir = {},
                            std::function<bool()> inChild = {}, Install install = Install::Welcomed);
    ~ConsoleSession();
    ConsoleSession(const ConsoleSession&) = delete;
    ConsoleSession& operator=(const ConsoleSession&) = delete;

    /// Sends one command and returns its answer (a JSON object; {"ok": false} on a broken pipe,
    /// or when no answer comes within two minutes).
    nlohmann::json send(const nlohmann::json& command);
    /// Sends a raw line (for malformed input).
    nlohmann::json sendLine(const std::string& line);
    /// Shorthands.
    nlohmann::json state() { return send({{"cmd", "state"}}); }
    nlohmann::json step(int frames) { return send({{"cmd", "step"}, {"frames", frames}}); }
    nlohmann::json wait(double seconds) { return send({{"cmd", "wait"}, {"seconds", seconds}}); }
    /// The first player piece of the match snapshot.
    nlohmann::json player(int index = 0);

    /// Closes standard input and waits; returns the exit code. A sanitizer report on the game's
    /// standard error fails the test.
    int finish();
    /// Kills the process at once (SIGKILL), as a crash would.
    void kill();
    const std::string& dataDir() const { return dataDir_; }
    /// The game's process id.
    int pid() const { return pid_; }

private:
    int pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffer_;
    std::string dataDir_;
    bool ownDir_ = false;
    std::string stderrPath_;
    int stderrFd_ = -1;
    std::string readLine();
    void reviewStandardError();
};
