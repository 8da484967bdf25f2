// The renderer's textures for registered pictures and for raw images, made on first use.
// Every picture gets a chain of halved copies (made with alpha-weighted averaging), and the
// renderer picks the smallest copy at least as big as it is drawn, so shrunk art stays smooth.
// The renderer also makes the textures of every registered picture a few a frame ahead of use
// (prepare), so a picture's first appearance in a running game uploads nothing.
// Fully transparent pixels take their neighbours' colour first, so linear filtering blends
// edges towards the art's own colour instead of black.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace plat {

struct RenderStats;

/// Fills fully transparent pixels with the average colour of their visible neighbours
/// (`passes` rings deep); alpha is kept.
void bleedTransparentColour(Image& image, int passes);
/// A copy at half the width and height (at least 1×1), averaging colour by alpha.
Image halveImage(const Image& image);

class TextureCache {
public:
    /// Uploads are counted into `stats` when given.
    explicit TextureCache(SDL_Renderer* renderer, RenderStats* stats = nullptr) : renderer_(renderer), stats_(stats) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    struct Pick {
        SDL_Texture* texture = nullptr;
        int width = 0;   // of the copy picked
        int height = 0;
    };

    /// The texture of a registered picture for drawing about `drawnPixels` wide (largest side).
    Pick sprite(const Sprite& sprite, float drawnPixels);
    /// The texture of raw pixels under a unique key (made once per key).
    Pick raw(std::uint64_t key, const Image& image);
    /// Ends a drawn frame: raw textures unused for a while are released.
    void endFrame();
    /// Makes the textures of up to `budget` registered pictures that have none yet (or whose
    /// picture changed), so pictures are ready before they are first drawn; returns how many it
    /// made. A renderer calls it once a frame until it returns 0.
    int prepare(int budget);

private:
    struct Chain {
        std::uint64_t version = 0;
        std::vector<SDL_Texture*> levels;   // full size first
        std::vector<std::pair<int, int>> sizes;
    };
    struct Raw {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::int64_t lastUsed = 0;
    };
    SDL_Texture* upload(const Image& image);
    void build(Chain& chain, const Image& image);
    static void release(Chain& chain);

    SDL_Renderer* renderer_;
    RenderStats* stats_;
    std::map<int, Chain> chains_;
    std::map<std::uint64_t, Raw> raws_;
    std::int64_t frame_ = 0;
    int prepared_ = 0;  // pictures below this id were looked at by prepare()
};

}  // namespace plat
