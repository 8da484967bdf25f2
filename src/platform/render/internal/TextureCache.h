// The renderer's textures for registered pictures and for raw images, made on first use.
// Every picture gets a chain of halved copies (made with alpha-weighted averaging), and the
// renderer picks the smallest copy at least as big as it is drawn, so shrunk art stays smooth.
// The renderer also makes the textures of every registered picture a few a frame ahead of use
// (prepare), so a picture's first appearance in a running game uploads nothing.
// Fully transparent pixels take their neighbours' colour first, so linear filtering blends
// edges towards the art's own colour instead of black.
// A picture drawn whole is drawn from a copy made at the size it is drawn, rounded up to a
// ladder of fixed sizes (drawnSize), so a copy is made once per size of the ladder and kept
// while a spinner grows or the camera zooms (a size that changes is drawn from a copy made
// within a few percent of it); an opaque picture's copy has its tint multiplied in and is
// copied without blending. A picture drawn at the same size and tint for a while
// (a page of the menu, the floor while the camera holds still) gets a copy of exactly that
// size with its tint multiplied in, which is copied pixel for pixel. A picture of one colour
// all over (a shade) is drawn as a fill of that colour. On the software renderer such copies are sampled nearest
// (they are drawn at most a fiftieth smaller than made), which draws without temporary surfaces.
// Copies at the drawn size are made for the software renderer only: a renderer that scales in
// hardware (OpenGL) draws a picture from its chain, the smallest level at least as large as
// drawn, scaled and tinted as it draws, and a zooming camera or a growing spinner makes nothing.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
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
/// A copy at `width`×`height` (each at least 1): shrinking averages the covered pixels by their
/// coverage and alpha, growing samples bilinearly.
Image resizeImage(const Image& image, int width, int height);

/// The colour (0xRRGGBBAA) of a picture that has one colour all over, or nothing.
std::optional<std::uint32_t> flatColour(const Image& image);
/// The size of the ladder a picture drawn `pixels` wide (or high) is made at: every whole pixel up
/// to 64, then steps of about 2 %.
int drawnSize(float pixels);

class TextureCache {
public:
    /// Uploads are counted into `stats` when given.
    explicit TextureCache(SDL_Renderer* renderer, RenderStats* stats = nullptr);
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
    /// A copy of a registered picture made for drawing `w`×`h` pixels (sizes of the ladder),
    /// `tint` multiplied in when the picture is opaque.
    struct Drawn {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool tinted = false;     // the tint asked for is in the pixels: draw untinted
        bool unblended = false;  // opaque, tint included: copied without blending
        bool flat = false;       // every pixel of the picture is `colour` (0xRRGGBBAA): a fill draws it
        std::uint32_t colour = 0;
        const Image* picture = nullptr;
    };
    Drawn drawn(const Sprite& sprite, float w, float h, std::uint32_t tint);
    /// The texture of raw pixels under a unique key (made once per key).
    Pick raw(std::uint64_t key, const Image& image);
    /// Ends a drawn frame: raw textures unused for a while are released.
    void endFrame();
    /// Makes the textures of up to `budget` registered pictures that have none yet (or whose
    /// picture changed), so pictures are ready before they are first drawn; returns how many it
    /// made; pictures not drawn yet are waited for in later frames, not drawn here. A renderer
    /// calls it once a frame.
    int prepare(int budget);

private:
    struct Chain {
        std::uint64_t version = 0;
        std::vector<SDL_Texture*> levels;   // full size first
        std::vector<std::pair<int, int>> sizes;
        std::vector<Image> images;          // the levels' pixels, edges bled
        bool opaque = false;
        bool flat = false;                  // one colour all over
        std::uint32_t colour = 0;
        const Image* picture = nullptr;     // the bank's pixels it was made from
    };
    struct DrawnKey {
        int id, width, height;
        std::uint32_t tint;
        auto operator<=>(const DrawnKey&) const = default;
    };
    struct DrawnCopy {
        Drawn drawn;
        std::uint64_t version = 0;
        std::int64_t lastUsed = 0;
    };
    struct Wanted {
        std::int64_t lastFrame = -2;
        int frames = 0;  // frames in a row it was asked for
    };
    Chain* chainOf(const Sprite& sprite);
    Drawn& copyOf(const Chain& chain, const DrawnKey& key);
    SDL_Texture* uploadNative(const Image& image, std::uint32_t tint);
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
    std::vector<Chain> chains_;  // by picture id; a version of 0: not made
    /// The chain of picture `id`, made or not.
    Chain& chainSlot(int id) {
        if (static_cast<std::size_t>(id) >= chains_.size()) chains_.resize(static_cast<std::size_t>(id) + 1);
        return chains_[static_cast<std::size_t>(id)];
    }
    std::map<std::uint64_t, Raw> raws_;
    std::map<DrawnKey, DrawnCopy> drawn_;
    std::map<DrawnKey, Wanted> wanted_;  // exact sizes and tints asked for lately
    bool software_ = false;
    std::int64_t frame_ = 0;
    int prepared_ = 0;  // pictures below this id were looked at by prepare()
};

}  // namespace plat
