// The single-instance lock when copies of the game start together, with nothing, a folder or a
// named pipe in the lock file's place: exactly one copy gets the folder, and every other is
// refused with that copy's process id.
#include "platform/store/DataFolderLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "platform/store/FaultKit.h"

namespace {

using plat::DataFolderLock;

struct Start {
    pid_t pid = 0;
    std::string answer;  // "held", or the refusal's message
};

// Starts `copies` children that take the lock of `folder` at the same moment; each says what it
// got and keeps it until every child has answered.
std::vector<Start> startTogether(const std::string& folder, int copies) {
    int go[2], answers[2], hold[2];
    if (::pipe(go) != 0 || ::pipe(answers) != 0 || ::pipe(hold) != 0) return {};
    std::vector<Start> starts;
    for (int i = 0; i < copies; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(go[1]);
            ::close(answers[0]);
            ::close(hold[1]);
            ::alarm(20);
            char c;
            while (::read(go[0], &c, 1) > 0) {}  // the parent closing its end starts everyone
            const DataFolderLock lock(folder);
            std::string line = std::to_string(::getpid()) + " " +
                               (lock.state() == DataFolderLock::State::Held ? std::string("held") : lock.message());
            line = std::string(1, static_cast<char>(line.size())) + line;  // one write, under PIPE_BUF
            [[maybe_unused]] const ssize_t n = ::write(answers[1], line.data(), line.size());
            while (::read(hold[0], &c, 1) > 0) {}
            ::_exit(0);
        }
        starts.push_back({pid, {}});
    }
    ::close(go[0]);
    ::close(answers[1]);
    ::close(hold[0]);
    ::close(go[1]);
    std::string all;
    char chunk[4096];
    for (ssize_t n = 0; (n = ::read(answers[0], chunk, sizeof chunk)) > 0;) {
        all.append(chunk, static_cast<std::size_t>(n));
        // Every child has answered once the answers add up to `copies` lines.
        int lines = 0;
        for (std::size_t at = 0; at < all.size(); at += 1 + static_cast<unsigned char>(all[at])) ++lines;
        if (lines == copies) break;
    }
    ::close(hold[1]);
    ::close(answers[0]);
    for (Start& s : starts) ::waitpid(s.pid, nullptr, 0);
    std::vector<Start> told;
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t size = static_cast<unsigned char>(all[at]);
        const std::string line = all.substr(at + 1, size);
        at += 1 + size;
        const std::size_t space = line.find(' ');
        told.push_back({static_cast<pid_t>(std::stol(line.substr(0, space))), line.substr(space + 1)});
    }
    return told;
}

TEST(DataFolderLock, CopiesStartingTogetherLeaveOneHolderAndNameItToTheOthers) {
    struct InTheWay {
        const char* name;
        std::function<bool(const std::string&)> make;
    };
    const InTheWay cases[] = {
        {"nothing", [](const std::string&) { return true; }},
        {"a folder", fault::makeFolder},
        {"a named pipe", fault::makeFifo},
    };
    constexpr int kRounds = 50, kCopies = 4;
    for (int round = 0; round < kRounds; ++round) {
        const InTheWay& c = cases[round % 3];
        SCOPED_TRACE(std::string(c.name) + ", round " + std::to_string(round));
        testutil::TempFolder folder;
        ASSERT_TRUE(c.make((folder / DataFolderLock::kFileName).string()));
        const std::vector<Start> starts = startTogether(folder.str(), kCopies);
        ASSERT_EQ(starts.size(), static_cast<std::size_t>(kCopies));
        pid_t holder = 0;
        int held = 0;
        for (const Start& s : starts)
            if (s.answer == "held") holder = s.pid, ++held;
        ASSERT_EQ(held, 1);
        for (const Start& s : starts) {
            if (s.pid == holder) continue;
            EXPECT_NE(s.answer.find("in use by another copy of the game (process " + std::to_string(holder) + ")"),
                      std::string::npos)
                << s.answer;
        }
    }
}

}  // namespace
