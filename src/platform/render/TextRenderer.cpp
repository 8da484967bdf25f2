#include "platform/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

namespace plat {
namespace {

constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 400;
constexpr std::int64_t kKeepFrames = 120;   // a texture unused this long is released
constexpr std::size_t kMaxTextures = 800;
constexpr std::size_t kMaxFonts = 48;

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string cacheKey(const TextRequest& r) {
    return std::to_string(r.pixelSize) + (r.bold ? "b" : "r") + std::to_string(r.outline) + "/" +
           std::to_string(r.wrapWidth) + "/" + std::to_string(static_cast<int>(r.align)) + "|" + r.text;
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

std::string findFontFile(const std::string& fileName) {
    std::vector<std::string> folders;
    if (const char* own = std::getenv("SPINNER_FONT_DIR")) folders.emplace_back(own);
    for (const char* f : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
                          "/usr/share/fonts/truetype", "/usr/local/share/fonts", "/usr/share/fonts/dejavu-sans-fonts",
                          "/Library/Fonts", "/System/Library/Fonts/Supplemental", "C:/Windows/Fonts"})
        folders.emplace_back(f);
    if (const char* home = std::getenv("HOME")) folders.push_back(std::string(home) + "/.local/share/fonts");
    for (const std::string& folder : folders) {
        const std::string path = folder + "/" + fileName;
        if (std::ifstream(path, std::ios::binary).good()) return path;
    }
    return {};
}

TextRenderer::TextRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

TextRenderer::~TextRenderer() {
    for (auto& [key, t] : textures_) SDL_DestroyTexture(t.texture);
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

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
    const std::string regular = findFontFile("DejaVuSans.ttf");
    const std::string bold = findFontFile("DejaVuSans-Bold.ttf");
    if (regular.empty()) {
        log::error("Text cannot be drawn: the font DejaVuSans.ttf was not found (install fonts-dejavu-core)");
        return false;
    }
    regular_ = readFile(regular);
    bold_ = bold.empty() ? regular_ : readFile(bold);
    return !regular_.empty();
}

TTF_Font* TextRenderer::font(bool bold, int pixelSize, int outline) {
    const auto key = std::make_tuple(bold, pixelSize, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (fonts_.size() >= kMaxFonts) {
        // Sizes change while a camera zooms; start over rather than keep every size ever used.
        for (auto& [k, f] : fonts_) TTF_CloseFont(f);
        fonts_.clear();
    }
    const std::vector<unsigned char>& data = bold ? bold_ : regular_;
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!f) return nullptr;
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    fonts_[key] = f;
    return f;
}

const TextRenderer::Texture* TextRenderer::get(const TextRequest& request) {
    if (request.text.empty() || request.pixelSize < kMinPixels || !available()) return nullptr;
    TextRequest r = request;
    r.pixelSize = std::min(r.pixelSize, kMaxPixels);
    const std::string key = cacheKey(r);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* f = font(r.bold, r.pixelSize, r.outline);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, ttfAlign(r.align));
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, r.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(std::max(0, r.wrapWidth)));
    if (!s) return nullptr;
    Texture t;
    t.texture = SDL_CreateTextureFromSurface(renderer_, s);
    t.width = s->w;
    t.height = s->h;
    t.lastUsed = frame_;
    SDL_FreeSurface(s);
    if (!t.texture) return nullptr;
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    if (textures_.size() >= kMaxTextures) endFrame();
    return &(textures_[key] = t);
}

void TextRenderer::endFrame() {
    ++frame_;
    const bool full = textures_.size() >= kMaxTextures;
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
