/*
 * Keeps named pictures in entries that are never removed, so an id is an index that stays good. An
 * entry holds either finished pixels or a maker, and its drawn flag tells which. Both image() and
 * the background thread go through draw(), which runs a pending maker once, under that entry's own
 * lock.
 */
#include "platform/render/Sprite.h"

#include <algorithm>

namespace plat {

TextureBank::~TextureBank() {
    // Set before the join, since the thread looks at it between pictures: the wait is then at most
    // the picture in hand.
    stopping_ = true;
    if (maker_.joinable()) maker_.join();
}

void TextureBank::draw(Entry& e) {
    if (e.drawn.load(std::memory_order_acquire)) return;
    const std::lock_guard<std::mutex> lock(e.drawing);
    // Checked again because another thread may have drawn the picture while this one waited for
    // the lock.
    if (e.drawn.load(std::memory_order_relaxed)) return;
    e.image = e.make ? e.make() : Image{};
    e.make = nullptr;
    // Stored last, with release, so that a thread reading true with acquire also sees the finished
    // image.
    e.drawn.store(true, std::memory_order_release);
}

Sprite TextureBank::add(const std::string& name, Image image) {
    Sprite s = addMade(name, nullptr);
    Entry& e = *entries_[static_cast<size_t>(s.id)];
    const std::lock_guard<std::mutex> lock(e.drawing);
    e.image = std::move(image);
    e.drawn.store(true, std::memory_order_release);
    return s;
}

Sprite TextureBank::addMade(const std::string& name, Maker make) {
    if (auto it = byName_.find(name); it != byName_.end()) {
        Entry& e = *entries_[static_cast<size_t>(it->second)];
        const std::lock_guard<std::mutex> lock(e.drawing);
        e.image = Image{};
        e.make = std::move(make);
        e.drawn.store(false, std::memory_order_release);
        ++e.version;
        return {it->second, name};
    }
    const int id = static_cast<int>(entries_.size());
    auto e = std::make_unique<Entry>();
    e->name = name;
    e->make = std::move(make);
    // The vector may move its pointers as it grows, but not the entries, so the Entry pointers
    // held by the background thread stay good.
    entries_.push_back(std::move(e));
    byName_[name] = id;
    return {id, name};
}

Sprite TextureBank::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? Sprite{-1, name} : Sprite{it->second, name};
}

const Image* TextureBank::image(int id) const {
    if (id < 0 || id >= size()) return nullptr;
    Entry& e = *entries_[static_cast<size_t>(id)];
    draw(e);
    return &e.image;
}

bool TextureBank::ready(int id) const {
    return id >= 0 && id < size() && entries_[static_cast<size_t>(id)]->drawn.load(std::memory_order_acquire);
}

std::uint64_t TextureBank::version(int id) const {
    if (id < 0 || id >= size()) return 0;
    return entries_[static_cast<size_t>(id)]->version;
}

void TextureBank::makeInBackground(const std::vector<std::string>& first) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A build without threads (the browser's, unless served for threads) draws each picture
    // when it is first shown.
    return;
#endif
    // Assigning to a thread that is still joinable would end the program, so an earlier run is
    // waited for.
    if (maker_.joinable()) maker_.join();
    std::vector<Entry*> todo;
    auto want = [&todo](Entry* e) {
        if (!e->drawn.load(std::memory_order_acquire) && std::find(todo.begin(), todo.end(), e) == todo.end())
            todo.push_back(e);
    };
    for (const std::string& name : first)
        if (auto it = byName_.find(name); it != byName_.end()) want(entries_[static_cast<size_t>(it->second)].get());
    // With a, b and c undrawn and b in first, the order is b, a, c.
    for (const auto& e : entries_) want(e.get());
    if (todo.empty()) return;
    maker_ = std::thread([this, todo = std::move(todo)] {
        for (Entry* e : todo) {
            if (stopping_) return;
            draw(*e);
        }
    });
}

TextureBank& textureBank() {
    static TextureBank bank;
    return bank;
}

}  // namespace plat
