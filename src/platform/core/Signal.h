// A list of listeners to one kind of news, for "call down, signal up": a lower part of the game
// announces what happened, and the parts above it that care listen, without the lower part
// knowing them.
//
//   plat::Signal<int> scored;
//   int id = scored.connect([](int points) { plat::log::info("scored " + std::to_string(points)); });
//   scored.emit(5);
//   scored.disconnect(id);
//
// Listeners are called in the order they connected. A listener may connect or disconnect
// listeners while it is called: one connected during an emit is called from the next emit on,
// one disconnected during an emit is not called any more in it.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace plat {

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; returns the id that disconnects it (never 0).
    int connect(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    /// Removes the listener with this id; unknown ids (and 0) are ignored.
    void disconnect(int id) {
        for (Entry& e : listeners_)
            if (e.id == id) e.id = 0;
        if (emitting_ == 0) compact();
    }
    /// Calls every listener with the arguments.
    void emit(Args... args) {
        ++emitting_;
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (listeners_[i].id != 0) {
                Listener call = listeners_[i].call;  // the listener may disconnect itself
                call(args...);
            }
        if (--emitting_ == 0) compact();
    }
    /// Whether any listener is connected.
    bool empty() const {
        for (const Entry& e : listeners_)
            if (e.id != 0) return false;
        return true;
    }

private:
    struct Entry {
        int id;
        Listener call;
    };
    void compact() {
        std::erase_if(listeners_, [](const Entry& e) { return e.id == 0; });
    }
    std::vector<Entry> listeners_;
    int lastId_ = 0;
    int emitting_ = 0;
};

}  // namespace plat
