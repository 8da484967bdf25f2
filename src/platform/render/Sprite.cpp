/*
 * Keeps pictures in a vector whose index is the picture's id, with a map from name to index; since
 * entries are only appended or overwritten in place, an id stays good for the bank's life.
 */
#include "platform/render/Sprite.h"

namespace plat {

Sprite TextureBank::add(const std::string& name, Image image) {
    if (auto it = byName_.find(name); it != byName_.end()) {
        Entry& e = entries_[static_cast<size_t>(it->second)];
        e.image = std::move(image);
        ++e.version;
        return {it->second, name};
    }
    const int id = static_cast<int>(entries_.size());
    entries_.push_back({name, std::move(image), 1});
    byName_[name] = id;
    return {id, name};
}

Sprite TextureBank::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? Sprite{-1, name} : Sprite{it->second, name};
}

// The pointer leads into the vector, so use it before the next add, which may move the entries.
const Image* TextureBank::image(int id) const {
    if (id < 0 || id >= size()) return nullptr;
    return &entries_[static_cast<size_t>(id)].image;
}

std::uint64_t TextureBank::version(int id) const {
    if (id < 0 || id >= size()) return 0;
    return entries_[static_cast<size_t>(id)].version;
}

TextureBank& textureBank() {
    static TextureBank bank;
    return bank;
}

}  // namespace plat
