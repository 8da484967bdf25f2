#include "platform/core/internal/Scheduler.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace plat {
namespace {
// Frame times add up in binary fractions (1/60 is not exact), so a call due at 0.5 s must run in
// the frame whose clock reads 0.49999999.
constexpr double kTimeSlack = 1e-7;
}  // namespace

Scheduler::~Scheduler() {
    for (Running& r : routines_)
        if (r.handle) r.handle.destroy();
}

void Scheduler::invoke(Component* owner, const std::string& name, double due, float rate,
                       std::function<void()> fn) {
    std::vector<std::uint64_t>& orders = byOwner_[owner];
    if (orders.size() >= 8) pruneOwner(orders);  // calls that ran or were cancelled
    orders.push_back(nextOrder_);
    calls_.push_back(Call{owner->weak_from_this(), owner, name, due, rate, nextOrder_++, std::move(fn)});
    pushDue(calls_.back());
}

void Scheduler::pushDue(const Call& c) {
    dueHeap_.push_back({c.due, c.order});
    std::push_heap(dueHeap_.begin(), dueHeap_.end(), DueEntry::later);
}

void Scheduler::drop(Call& c) {
    if (c.cancelled) return;
    c.cancelled = true;
    ++dropped_;
}

const Scheduler::Call* Scheduler::findCall(std::uint64_t order) const {
    auto it = std::lower_bound(calls_.begin(), calls_.end(), order,
                               [](const Call& c, std::uint64_t o) { return c.order < o; });
    return it != calls_.end() && it->order == order ? &*it : nullptr;
}

void Scheduler::pruneOwner(std::vector<std::uint64_t>& orders) {
    std::erase_if(orders, [this](std::uint64_t order) {
        const Call* c = findCall(order);
        return c == nullptr || c->cancelled;
    });
}

void Scheduler::cancel(const Component* owner, const std::string& name) {
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return;
    for (std::uint64_t order : it->second)
        if (Call* c = findCall(order); c != nullptr && c->name == name) drop(*c);
    pruneOwner(it->second);
}

void Scheduler::cancelAll(const Component* owner) {
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return;
    for (std::uint64_t order : it->second)
        if (Call* c = findCall(order)) drop(*c);
    byOwner_.erase(it);
}

bool Scheduler::pending(const Component* owner, const std::string& name) const {
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](std::uint64_t order) {
        const Call* c = findCall(order);
        return c != nullptr && !c->cancelled && c->name == name && !c->owner.expired();
    });
}

void Scheduler::start(Component* owner, Routine routine, double /*now*/) {
    Routine::Handle h = routine.release();
    if (!h) return;
    routines_.push_back(Running{owner->weak_from_this(), owner, h, pass_ + 1});
    // Run at once up to the first wait.
    resumeOnce(h);
    std::erase_if(routines_, [](const Running& r) { return !r.handle; });
}

void Scheduler::resumeOnce(Routine::Handle h) {
    // A routine may start or stop routines while it runs; remember the outer one.
    Routine::Handle outer = resuming_;
    bool outerStop = stopResuming_;
    resuming_ = h;
    stopResuming_ = false;
    h.resume();
    const bool finished = h.done() || stopResuming_;
    resuming_ = outer;
    stopResuming_ = outerStop;
    if (!finished) return;
    // The list may have grown while the routine ran, so find the entry again by handle.
    auto it = std::find_if(routines_.begin(), routines_.end(), [&](const Running& r) { return r.handle == h; });
    h.destroy();
    if (it != routines_.end()) it->handle = {};
}

void Scheduler::stopRoutines(const Component* owner) {
    for (Running& r : routines_)
        if (r.ownerRaw == owner && r.handle) {
            if (r.handle == resuming_) {
                stopResuming_ = true;  // destroyed once it suspends
            } else {
                r.handle.destroy();
                r.handle = {};
            }
        }
    if (!resuming_) std::erase_if(routines_, [](const Running& r) { return !r.handle; });
}

void Scheduler::run(double now) {
    ++pass_;
    if (!dueHeap_.empty() && dueHeap_.front().due <= now + kTimeSlack) runDueCalls(now);
    runReadyRoutines(now);
}

void Scheduler::runDueCalls(double now) {
    // Delayed calls: those scheduled before this pass that are due, by due time then order.
    // Calls scheduled while these run wait for the next pass.
    std::vector<std::uint64_t> dueOrders;
    while (!dueHeap_.empty() && dueHeap_.front().due <= now + kTimeSlack) {
        const DueEntry e = dueHeap_.front();
        std::pop_heap(dueHeap_.begin(), dueHeap_.end(), DueEntry::later);
        dueHeap_.pop_back();
        const Call* c = findCall(e.order);
        if (c != nullptr && !c->cancelled && c->due == e.due) dueOrders.push_back(e.order);
    }
    for (std::uint64_t order : dueOrders) {
        // The list can change while calls run, so look each one up again by its order.
        Call* it = findCall(order);
        if (it == nullptr || it->cancelled) continue;
        if (it->owner.expired() || it->ownerRaw->isDestroyed()) {
            drop(*it);
            continue;
        }
        std::function<void()> fn;
        if (it->rate >= 0) {
            // Repeat: the next call is due one interval after this one; a zero interval means
            // once a frame.
            fn = it->fn;
            it->due = it->rate > 0 ? it->due + it->rate : now + 1e-9;
            while (it->rate > 0 && it->due <= now + kTimeSlack) it->due += it->rate;
            pushDue(*it);
        } else {
            fn = std::move(it->fn);
            drop(*it);
        }
        fn();
    }
    // Cancelled calls leave once they are half the list, so the walk costs little per call.
    if (2 * dropped_ > calls_.size()) {
        std::erase_if(calls_, [](const Call& c) { return c.cancelled || c.owner.expired(); });
        dropped_ = 0;
        // The due list likewise keeps only what still counts.
        dueHeap_.clear();
        for (const Call& c : calls_) dueHeap_.push_back({c.due, c.order});
        std::make_heap(dueHeap_.begin(), dueHeap_.end(), DueEntry::later);
    }
}

void Scheduler::runReadyRoutines(double now) {
    // Routines whose wait is over; those started during this pass wait for the next one.
    std::vector<Routine::Handle> ready;
    for (const Running& r : routines_)
        if (r.handle && r.startFrame <= pass_ && r.handle.promise().wakeTime <= now + kTimeSlack) ready.push_back(r.handle);
    for (Routine::Handle h : ready) {
        auto it = std::find_if(routines_.begin(), routines_.end(), [&](const Running& r) { return r.handle == h; });
        if (it == routines_.end()) continue;
        if (it->owner.expired() || it->ownerRaw->isDestroyed()) {
            it->handle.destroy();
            it->handle = {};
            continue;
        }
        it->startFrame = pass_ + 1;
        resumeOnce(h);
    }
    std::erase_if(routines_, [](const Running& r) { return !r.handle; });
}

}  // namespace plat
