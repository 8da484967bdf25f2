// Delayed calls and timed routines of components, run in the engine's delayed-call phase on
// scaled time. Calls due in the same frame run in the order of their due time, then in the
// order they were scheduled.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Routine.h"

namespace plat {

class Component;

class Scheduler {
public:
    ~Scheduler();
    void invoke(Component* owner, const std::string& name, double due, float rate, std::function<void()> fn);
    void cancel(const Component* owner, const std::string& name);
    void cancelAll(const Component* owner);
    bool pending(const Component* owner, const std::string& name) const;

    /// Takes the routine and runs it up to its first wait.
    void start(Component* owner, Routine routine, double now);
    void stopRoutines(const Component* owner);

    /// Runs the delayed calls due at `now`, then resumes the routines whose wait is over.
    void run(double now);
    std::size_t callCount() const {
        return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.cancelled; }));
    }
    std::size_t routineCount() const { return routines_.size(); }

private:
    struct Call {
        std::weak_ptr<Component> owner;
        const Component* ownerRaw;
        std::string name;
        double due;
        float rate;           // < 0: once
        std::uint64_t order;
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct Running {
        std::weak_ptr<Component> owner;
        const Component* ownerRaw;
        Routine::Handle handle;
        std::uint64_t startFrame;
    };

    /// The call scheduled as `order`, if it is still in the list.
    const Call* findCall(std::uint64_t order) const;
    Call* findCall(std::uint64_t order) { return const_cast<Call*>(std::as_const(*this).findCall(order)); }
    /// Forgets the owner's calls that are gone or cancelled.
    void pruneOwner(std::vector<std::uint64_t>& orders);
    /// Cancels a call; cancelled calls leave the list in batches.
    void drop(Call& c);
    /// Notes when the call is due next.
    void pushDue(const Call& c);
    void resumeOnce(Routine::Handle h);
    void runDueCalls(double now);
    void runReadyRoutines(double now);

    std::vector<Call> calls_;  // in the order they were scheduled
    // The calls of each owner, by order (some may be gone already), so that cancelling one
    // does not walk every call of every component.
    std::unordered_map<const Component*, std::vector<std::uint64_t>> byOwner_;
    // When the calls are due, soonest first (then by order), so that a frame finds its due
    // calls without walking all of them. An entry whose call was cancelled or rescheduled
    // since is skipped when it comes up.
    struct DueEntry {
        double due;
        std::uint64_t order;
        // Heap order: the soonest due on top, then the one scheduled first.
        static bool later(const DueEntry& a, const DueEntry& b) {
            return a.due != b.due ? a.due > b.due : a.order > b.order;
        }
    };
    std::vector<DueEntry> dueHeap_;
    std::size_t dropped_ = 0;  // cancelled calls still in calls_
    std::vector<Running> routines_;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t pass_ = 0;
    Routine::Handle resuming_{};
    bool stopResuming_ = false;
};

}  // namespace plat
