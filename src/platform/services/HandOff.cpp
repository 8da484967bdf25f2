/*
 * Keeps delayed calls in a list and runs those whose time has come, ordered by due time and then
 * by queueing order.
 */
#include "platform/services/HandOff.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace plat {

void HandOff::after(double delaySeconds, std::function<void()> fn) {
    tasks_.push_back({Time::unscaledTime() + std::max(0.0, delaySeconds), nextOrder_++, std::move(fn)});
}

void HandOff::runDue() {
    const double now = Time::unscaledTime();
    std::vector<Task> due;
    // Due tasks leave tasks_ before any runs, so a callback may call after or clear without
    // disturbing the loop.
    auto split = std::stable_partition(tasks_.begin(), tasks_.end(), [now](const Task& t) { return t.due > now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(tasks_.end()));
    tasks_.erase(split, tasks_.end());
    std::sort(due.begin(), due.end(), [](const Task& a, const Task& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Task& t : due)
        if (t.fn) t.fn();
}

}  // namespace plat
