// Answers of the outside services are handed to the main thread: a service queues them here
// with a delay on unscaled time (adverts and fetches go on while the game is paused) and runs
// the due ones from its update, before the game's own updates see the result.
//
//   handOff_.after(0.5, [this] { deliverFetch(); });   // from a request
//   handOff_.runDue();                                 // from update()
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace plat {

class HandOff {
public:
    /// Queues `fn` to run `delaySeconds` of unscaled time from now (0: at the next run).
    void after(double delaySeconds, std::function<void()> fn);
    /// Runs every queued call that is due, oldest due time first; calls queued meanwhile wait
    /// for the next run.
    void runDue();
    /// Drops every queued call.
    void clear() { tasks_.clear(); }
    bool empty() const { return tasks_.empty(); }

private:
    struct Task {
        double due;
        std::uint64_t order;
        std::function<void()> fn;
    };
    std::vector<Task> tasks_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace plat
