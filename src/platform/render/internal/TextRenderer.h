// Text for the renderer: DejaVu Sans (and Bold) found at run time, opened at the exact pixel size
// asked for, and cached text textures (white; the renderer tints them). Fonts missing from the
// machine give one logged error, and text is then simply not drawn.
//
// A text of digits only (masses, coins, counts: the texts that change all the time) is also
// offered as a run of cached digit glyphs, set side by side as the font sets them: a number that
// changes is drawn from glyphs that already exist, so it makes no new texture.
//
//   TextRenderer text(sdlRenderer);
//   if (const TextRenderer::Texture* t = text.get({"Play", 40, true})) ... draw t->texture ...
//   text.endFrame();   // forgets textures unused for a while
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/render/Fonts.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace plat {

struct RenderStats;

/// Horizontal alignment of wrapped lines inside a text block.
enum class TextBlockAlign { Left, Center, Right };

/// What to draw: the text, its line height in pixels, the weight, a rim and a wrap width.
struct TextRequest {
    std::string text;
    int pixelSize = 16;
    bool bold = false;
    /// Rim width in pixels (0: plain glyphs). A rim texture is drawn under the plain one.
    int outline = 0;
    /// Lines wider than this many pixels break at spaces (0: only at newlines).
    int wrapWidth = 0;
    TextBlockAlign align = TextBlockAlign::Center;
};

class TextRenderer {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::int64_t lastUsed = 0;
    };

    /// Uploads are counted into `stats` when given.
    explicit TextRenderer(SDL_Renderer* renderer, RenderStats* stats = nullptr);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    /// Whether the fonts were found (text can be drawn).
    bool available();
    /// The cached texture for a request (white glyphs), or null when nothing can be drawn.
    const Texture* get(const TextRequest& request);

    /// A line set from cached glyph textures: each piece's left edge in the line, and the
    /// line's size, the same as the whole text's texture would have.
    struct Run {
        struct Piece {
            SDL_Texture* texture = nullptr;
            int x = 0;
            int width = 0;
            int height = 0;
        };
        std::vector<Piece> pieces;
        int width = 0;
        int height = 0;
        std::int64_t lastUsed = 0;
    };
    /// The run for a request whose text is all ASCII digits and does not wrap; null for any
    /// other request (draw it with get) or when nothing can be drawn.
    const Run* digits(const TextRequest& request);
    /// Ends a drawn frame: textures unused for a while are released.
    void endFrame();

private:
    /// Makes a blended, smoothly scaled texture of `surface` (which it frees), counting the
    /// upload; a null texture when either is missing.
    Texture upload(SDL_Surface* surface);
    bool loadFonts();
    TTF_Font* font(bool bold, int pixelSize, int outline);
    /// The key a request's texture or run is kept under (valid until the next call).
    const std::string& keyOf(const TextRequest& r);

    SDL_Renderer* renderer_;
    RenderStats* stats_;
    bool triedLoad_ = false;
    bool ttfStarted_ = false;
    bool loaded_ = false;
    std::vector<unsigned char> regular_;
    std::vector<unsigned char> bold_;
    std::map<std::tuple<bool, int, int>, TTF_Font*> fonts_;
    const Texture* glyph(bool bold, int pixelSize, int outline, char digit);

    // Looked up for every text a frame draws: hashed, and swept for what went unused only now
    // and then.
    std::unordered_map<std::string, Texture> textures_;
    std::map<std::tuple<bool, int, int, char>, Texture> glyphs_;
    std::unordered_map<std::string, Run> runs_;
    std::string key_;
    std::int64_t frame_ = 0;
};

}  // namespace plat
