// Pictures the game draws, by name. The art is drawn into plat::Images at start and registered
// once; drawing components then hold a small plat::Sprite handle:
//
//   plat::Sprites::add("coin", std::move(coinImage));     // at start
//   renderer->sprite = plat::Sprites::get("coin");        // in a scene layout
//   if (!renderer->sprite.valid()) ...                     // no picture of that name
//
// The bank lives for the whole process, so pictures registered before or after the engine is
// made serve every engine; the renderers turn them into textures when first drawn.
// A picture can also be registered by how it is drawn (addMade): it is drawn when it is first
// wanted, or before that by makeInBackground(), which draws every picture not yet drawn on a
// thread of its own, so start-up need not wait for art that is not shown yet; the pictures it
// is given by name come first, so the ones shown first are ready soonest.
//
//   plat::Sprites::addMade("coin", [] { return drawCoin(); });
//   plat::textureBank().makeInBackground();
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/Image.h"

namespace plat {

/// A handle to a registered picture: its id in the bank (-1: none) and its name.
struct Sprite {
    int id = -1;
    std::string name;

    /// Whether the handle names a registered picture.
    bool valid() const { return id >= 0; }
    bool operator==(const Sprite& o) const { return id == o.id; }
};

/// Named pictures, each with a stable id. Registering a name again replaces its pixels and
/// keeps its id (the version changes, so textures made from it are rebuilt).
class TextureBank {
public:
    using Maker = std::function<Image()>;

    TextureBank() = default;
    ~TextureBank();
    TextureBank(const TextureBank&) = delete;
    TextureBank& operator=(const TextureBank&) = delete;

    /// Registers (or replaces) the picture under `name` and returns its handle.
    Sprite add(const std::string& name, Image image);
    /// Registers (or replaces) the picture under `name`, drawn by `make` when first wanted.
    Sprite addMade(const std::string& name, Maker make);
    /// The handle of the picture named `name`; an invalid handle (carrying the name) when absent.
    Sprite find(const std::string& name) const;
    /// The pixels of picture `id` (drawn now if they were not yet), or null for an unknown id.
    const Image* image(int id) const;
    /// Whether picture `id`'s pixels are drawn (image() then returns at once).
    bool ready(int id) const;
    /// Bumped every time picture `id` is replaced (0 for an unknown id).
    std::uint64_t version(int id) const;
    /// Number of registered pictures.
    int size() const { return static_cast<int>(entries_.size()); }
    /// Draws every picture registered so far that is not drawn yet, on a thread of its own
    /// (once at a time; the bank waits for it when it is destroyed): the ones named in `first`
    /// before the others, in that order.
    void makeInBackground(const std::vector<std::string>& first = {});

private:
    struct Entry {
        std::string name;
        Image image;
        std::uint64_t version = 1;
        Maker make;  // set while the picture is still to be drawn
        std::atomic<bool> drawn{false};
        std::mutex drawing;
    };
    static void draw(Entry& e);
    std::vector<std::unique_ptr<Entry>> entries_;
    std::map<std::string, int> byName_;
    std::thread maker_;
    std::atomic<bool> stopping_{false};
};

/// The process-wide picture bank.
TextureBank& textureBank();

/// Static front door to the picture bank.
class Sprites {
public:
    /// The handle of a registered picture (invalid when there is none of that name).
    static Sprite get(const std::string& name) { return textureBank().find(name); }
    /// Registers (or replaces) a picture.
    static Sprite add(const std::string& name, Image image) { return textureBank().add(name, std::move(image)); }
    /// Registers (or replaces) a picture drawn by `make` when first wanted.
    static Sprite addMade(const std::string& name, TextureBank::Maker make) {
        return textureBank().addMade(name, std::move(make));
    }
    /// The pixels behind a handle, or null.
    static const Image* image(const Sprite& sprite) { return textureBank().image(sprite.id); }
};

}  // namespace plat
