// Text for the renderer: DejaVu Sans (and Bold) found at run time, opened at the exact pixel size
// asked for, and cached text textures (white; the renderer tints them). Fonts missing from the
// machine give one logged error, and text is then simply not drawn.
//
//   TextRenderer text(sdlRenderer);
//   if (const TextRenderer::Texture* t = text.get({"Play", 40, true})) ... draw t->texture ...
//   text.endFrame();   // forgets textures unused for a while
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace plat {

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

    explicit TextRenderer(SDL_Renderer* renderer);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    /// Whether the fonts were found (text can be drawn).
    bool available();
    /// The cached texture for a request (white glyphs), or null when nothing can be drawn.
    const Texture* get(const TextRequest& request);
    /// Ends a drawn frame: textures unused for a while are released.
    void endFrame();

private:
    bool loadFonts();
    TTF_Font* font(bool bold, int pixelSize, int outline);

    SDL_Renderer* renderer_;
    bool triedLoad_ = false;
    bool ttfStarted_ = false;
    bool loaded_ = false;
    std::vector<unsigned char> regular_;
    std::vector<unsigned char> bold_;
    std::map<std::tuple<bool, int, int>, TTF_Font*> fonts_;
    std::map<std::string, Texture> textures_;
    std::int64_t frame_ = 0;
};

/// The first readable path of a font file among the usual font folders, or "".
std::string findFontFile(const std::string& fileName);

}  // namespace plat
