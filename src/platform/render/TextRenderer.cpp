#include "platform/render/internal/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/render/internal/DrawLog.h"

namespace plat {
namespace {

constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 400;
constexpr std::int64_t kKeepFrames = 600;   // a texture unused this long is released
constexpr std::int64_t kSweepFrames = 60;   // how often the unused ones are looked for
constexpr std::size_t kMaxTextures = 800;
constexpr std::size_t kMaxFonts = 48;
constexpr std::size_t kMaxGlyphs = 4000;  // ten digits at many sizes and rims

// The empty check matters because all_of is true for an empty range. Bytes of multi-byte UTF-8
// characters fall outside '0' to '9', so such text is refused too.
bool allDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A file that can't be opened gives an empty vector, which loadFonts takes as failure for the
// regular font.
std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}


int ttfAlign(TextBlockAlign a) {
    switch (a) {
        case TextBlockAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
        case TextBlockAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
        case TextBlockAlign::Center: break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

std::string missingFontWhy() {
    if (!findFontFile(kFontFile).empty()) return {};
    const char* own = std::getenv("SPINNER_FONT_DIR");
    return std::string("the font ") + kFontFile + " was not found " +
           (own ? std::string("in ") + own + " (SPINNER_FONT_DIR)" : std::string("in the system's font folders")) +
           " (install fonts-dejavu-core)";
}

std::string findFontFile(const std::string& fileName) {
    std::vector<std::string> folders;
    // Named by the environment, it is the only folder looked in, so a wrong value is reported.
    if (const char* own = std::getenv("SPINNER_FONT_DIR")) folders.emplace_back(own);
    else for (const char* f : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
                          "/usr/share/fonts/truetype", "/usr/local/share/fonts", "/usr/share/fonts/dejavu-sans-fonts",
                          "/Library/Fonts", "/System/Library/Fonts/Supplemental", "C:/Windows/Fonts"})
        folders.emplace_back(f);
    if (const char* home = std::getenv("HOME"); home && !std::getenv("SPINNER_FONT_DIR")) folders.push_back(std::string(home) + "/.local/share/fonts");
    for (const std::string& folder : folders) {
        const std::string path = folder + "/" + fileName;
        if (std::ifstream(path, std::ios::binary).good()) return path;
    }
    return {};
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, RenderStats* stats) : renderer_(renderer), stats_(stats) {}

// Fonts must be closed before TTF_Quit, and the SDL renderer must still exist while its textures
// are destroyed. Runs only borrow glyph textures, so they free nothing.
TextRenderer::~TextRenderer() {
    for (auto& [key, t] : textures_) SDL_DestroyTexture(t.texture);
    for (auto& [key, g] : glyphs_) SDL_DestroyTexture(g.texture);
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

// Loading is put off until text is first wanted and tried once; a failure is remembered, so it
// isn't logged or searched for again each frame.
bool TextRenderer::available() {
    if (!triedLoad_) loaded_ = loadFonts();
    return loaded_;
}

bool TextRenderer::loadFonts() {
    triedLoad_ = true;
    if (TTF_Init() != 0) {
        log::error(std::string("Text cannot be drawn: the font library did not start (") + TTF_GetError() + ")");
        return false;
    }
    ttfStarted_ = true;
    const std::string regular = findFontFile(kFontFile);
    const std::string bold = findFontFile("DejaVuSans-Bold.ttf");
    if (regular.empty()) {
        log::error("Text cannot be drawn: " + missingFontWhy());
        return false;
    }
    regular_ = readFile(regular);
    bold_ = bold.empty() ? regular_ : readFile(bold);
    return !regular_.empty();
}

// The rim is a setting of the font object itself, so it is part of the key and each rim width gets
// its own font.
TTF_Font* TextRenderer::font(bool bold, int pixelSize, int outline) {
    const auto key = std::make_tuple(bold, pixelSize, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::vector<unsigned char>& data = bold ? bold_ : regular_;
    // SDL reads these bytes in place without copying, so regular_ and bold_ must stay unchanged
    // while a font is open. The 1 passed below makes the font close the stream with itself.
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!f) return nullptr;
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    fonts_[key] = f;
    return f;
}

TextRenderer::Texture TextRenderer::upload(SDL_Surface* surface) {
    Texture t;
    if (!surface) return t;
    t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (stats_) {
        ++stats_->textureUploads;
        // Counted at four bytes a pixel, so 100 by 20 adds 8000; the cast comes first to multiply
        // in 64 bits.
        stats_->bytesUploaded += static_cast<std::int64_t>(surface->w) * surface->h * 4;
    }
    t.width = surface->w;
    t.height = surface->h;
    SDL_FreeSurface(surface);
    if (!t.texture) return t;
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    return t;
}

const std::string& TextRenderer::keyOf(const TextRequest& r) {
    // Written into one buffer kept from call to call: a frame looks up every text it draws.
    key_.clear();
    char digits[16];
    auto number = [&](int v) {
        const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
        key_.append(digits, end);
    };
    number(r.pixelSize);
    key_ += r.bold ? 'b' : 'r';
    number(r.outline);
    key_ += '/';
    number(r.wrapWidth);
    key_ += '/';
    number(static_cast<int>(r.align));
    key_ += '|';
    key_ += r.text;
    return key_;
}

const TextRenderer::Texture* TextRenderer::get(const TextRequest& request) {
    if (request.text.empty() || request.pixelSize < kMinPixels || !available()) return nullptr;
    TextRequest r = request;
    r.pixelSize = std::min(r.pixelSize, kMaxPixels);
    const std::string& key = keyOf(r);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* f = font(r.bold, r.pixelSize, r.outline);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, ttfAlign(r.align));
    // An outlined text measures two outlines wider: its rim breaks its lines where its fill does.
    const int wrap = r.wrapWidth > 0 ? r.wrapWidth + 2 * r.outline : 0;
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, r.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(wrap));
    Texture t = upload(s);
    if (!t.texture) return nullptr;
    t.lastUsed = frame_;
    if (textures_.size() >= kMaxTextures) endFrame();
    return &(textures_[key] = t);
}

const TextRenderer::Texture* TextRenderer::glyph(bool bold, int pixelSize, int outline, char digit) {
    const auto key = std::make_tuple(bold, pixelSize, outline, digit);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    // Only '0' starts the loop, and the loop asks for '1' to '9', so the recursion is one level
    // deep. digits asks for '0' first for this reason.
    if (digit == '0') {
        // The ten digits of a size are made together, the first time any is needed: a number
        // that changes later finds all its glyphs there.
        for (char d = '1'; d <= '9'; ++d) glyph(bold, pixelSize, outline, d);
    }
    TTF_Font* f = font(bold, pixelSize, outline);
    if (!f) return nullptr;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(digit), SDL_Color{255, 255, 255, 255});
    const Texture t = upload(s);
    if (!t.texture) return nullptr;
    return &(glyphs_[key] = t);
}

const TextRenderer::Run* TextRenderer::digits(const TextRequest& request) {
    if (!allDigits(request.text) || request.pixelSize < kMinPixels || !available()) return nullptr;
    TextRequest r = request;
    r.pixelSize = std::min(r.pixelSize, kMaxPixels);
    r.wrapWidth = 0;  // a number is one short line: it never wraps
    const std::string& key = keyOf(r);
    if (auto it = runs_.find(key); it != runs_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    // Each digit starts where the plain font's line of the digits before it ends (the font's
    // own pen, fractions included); a rim's glyphs are wider by the rim on each side and start
    // at the same places, as in a whole line with a rim.
    TTF_Font* plain = font(r.bold, r.pixelSize, 0);
    TTF_Font* drawn = font(r.bold, r.pixelSize, r.outline);
    if (!plain || !drawn || !glyph(r.bold, r.pixelSize, r.outline, '0')) return nullptr;  // makes the whole set
    Run run;
    for (std::size_t i = 0; i < r.text.size(); ++i) {
        int x = 0, h = 0;
        if (i > 0 && TTF_SizeUTF8(plain, r.text.substr(0, i).c_str(), &x, &h) != 0) return nullptr;
        const Texture* g = glyph(r.bold, r.pixelSize, r.outline, r.text[i]);
        if (!g) return nullptr;
        run.pieces.push_back({g->texture, x, g->width, g->height});
        run.height = std::max(run.height, g->height);
    }
    if (TTF_SizeUTF8(drawn, r.text.c_str(), &run.width, nullptr) != 0) return nullptr;
    run.lastUsed = frame_;
    return &(runs_[key] = std::move(run));
}

void TextRenderer::endFrame() {
    ++frame_;
    if (fonts_.size() > kMaxFonts) {
        // Sizes change while a camera zooms; start over rather than keep every size ever used.
        // Only here, between frames, so no font is closed while a text is being set with it.
        for (auto& [k, f] : fonts_) TTF_CloseFont(f);
        fonts_.clear();
    }
    if (glyphs_.size() > kMaxGlyphs) {
        // Sizes keep changing somewhere: start over rather than keep every size ever used. Only
        // here, between frames, so no run being drawn loses its glyphs.
        runs_.clear();
        for (auto& [k, g] : glyphs_) SDL_DestroyTexture(g.texture);
        glyphs_.clear();
    }
    const bool full = textures_.size() >= kMaxTextures;
    if (!full && frame_ % kSweepFrames != 0) return;
    for (auto it = runs_.begin(); it != runs_.end();)
        it = frame_ - it->second.lastUsed > kKeepFrames ? runs_.erase(it) : std::next(it);
    for (auto it = textures_.begin(); it != textures_.end();) {
        const bool stale = frame_ - it->second.lastUsed > kKeepFrames || (full && it->second.lastUsed < frame_ - 1);
        if (stale) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace plat
