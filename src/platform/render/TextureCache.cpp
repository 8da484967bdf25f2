#include "platform/render/internal/TextureCache.h"

#include <SDL.h>

#include <algorithm>

#include "platform/render/internal/DrawLog.h"

namespace plat {
namespace {
constexpr int kSmallestLevel = 8;           // no copies below this many pixels a side
constexpr std::int64_t kRawKeepFrames = 120;
}  // namespace

void bleedTransparentColour(Image& image, int passes) {
    const int w = image.width, h = image.height;
    for (int pass = 0; pass < passes; ++pass) {
        Image src = image;
        bool changed = false;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint8_t* d = image.pixel(x, y);
                if (d[3] != 0 || (d[0] | d[1] | d[2]) != 0) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const std::uint8_t* s = src.pixel(nx, ny);
                        if (s[3] == 0 && (s[0] | s[1] | s[2]) == 0) continue;
                        for (int c = 0; c < 3; ++c) sum[c] += s[c];
                        ++n;
                    }
                }
                if (n == 0) continue;
                for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(std::max(1, sum[c] / n));
                changed = true;
            }
        }
        if (!changed) return;
    }
}

Image halveImage(const Image& image) {
    Image out(std::max(1, image.width / 2), std::max(1, image.height / 2));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            double rgb[3] = {0, 0, 0}, alpha = 0, plain[3] = {0, 0, 0};
            int n = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const int sx = std::min(image.width - 1, x * 2 + dx), sy = std::min(image.height - 1, y * 2 + dy);
                    const std::uint8_t* s = image.pixel(sx, sy);
                    const double a = s[3] / 255.0;
                    for (int c = 0; c < 3; ++c) {
                        rgb[c] += s[c] * a;
                        plain[c] += s[c];
                    }
                    alpha += a;
                    ++n;
                }
            }
            std::uint8_t* d = out.pixel(x, y);
            for (int c = 0; c < 3; ++c) {
                const double v = alpha > 0 ? rgb[c] / alpha : plain[c] / n;
                d[c] = static_cast<std::uint8_t>(std::clamp(v + 0.5, 0.0, 255.0));
            }
            d[3] = static_cast<std::uint8_t>(std::clamp(alpha / n * 255.0 + 0.5, 0.0, 255.0));
        }
    }
    return out;
}

TextureCache::~TextureCache() {
    for (auto& [id, chain] : chains_) release(chain);
    for (auto& [key, raw] : raws_) SDL_DestroyTexture(raw.texture);
}

void TextureCache::release(Chain& chain) {
    for (SDL_Texture* t : chain.levels) SDL_DestroyTexture(t);
    chain.levels.clear();
    chain.sizes.clear();
}

SDL_Texture* TextureCache::upload(const Image& image) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width,
                                       image.height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
    if (stats_) {
        ++stats_->textureUploads;
        stats_->bytesUploaded += static_cast<std::int64_t>(image.width) * image.height * 4;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

void TextureCache::build(Chain& chain, const Image& image) {
    release(chain);
    Image level = image;
    bleedTransparentColour(level, 3);
    for (;;) {
        SDL_Texture* t = upload(level);
        if (!t) break;
        chain.levels.push_back(t);
        chain.sizes.emplace_back(level.width, level.height);
        if (std::max(level.width, level.height) / 2 < kSmallestLevel) break;
        level = halveImage(level);
    }
}

TextureCache::Pick TextureCache::sprite(const Sprite& sprite, float drawnPixels) {
    const Image* image = Sprites::image(sprite);
    if (!image || image->empty()) return {};
    Chain& chain = chains_[sprite.id];
    const std::uint64_t version = textureBank().version(sprite.id);
    if (chain.version != version || chain.levels.empty()) {
        build(chain, *image);
        chain.version = version;
    }
    if (chain.levels.empty()) return {};
    size_t pick = 0;
    for (size_t i = 1; i < chain.levels.size(); ++i) {
        const auto [w, h] = chain.sizes[i];
        if (static_cast<float>(std::max(w, h)) < drawnPixels) break;
        pick = i;
    }
    return {chain.levels[pick], chain.sizes[pick].first, chain.sizes[pick].second};
}

int TextureCache::prepare(int budget) {
    const TextureBank& bank = textureBank();
    int made = 0;
    if (prepared_ >= bank.size()) {
        // A picture redrawn since (its version moved on) is made again, a few a frame.
        for (auto& [id, chain] : chains_) {
            if (made >= budget) break;
            const Image* image = bank.image(id);
            if (!image || image->empty() || chain.version == bank.version(id)) continue;
            build(chain, *image);
            chain.version = bank.version(id);
            ++made;
        }
        return made;
    }
    for (; prepared_ < bank.size() && made < budget; ++prepared_) {
        const Image* image = bank.image(prepared_);
        if (!image || image->empty()) continue;
        Chain& chain = chains_[prepared_];
        if (!chain.levels.empty() && chain.version == bank.version(prepared_)) continue;
        build(chain, *image);
        chain.version = bank.version(prepared_);
        ++made;
    }
    return made;
}

TextureCache::Pick TextureCache::raw(std::uint64_t key, const Image& image) {
    if (image.empty()) return {};
    Raw& r = raws_[key];
    if (!r.texture) {
        r.texture = upload(image);
        r.width = image.width;
        r.height = image.height;
    }
    r.lastUsed = frame_;
    return {r.texture, r.width, r.height};
}

void TextureCache::endFrame() {
    ++frame_;
    for (auto it = raws_.begin(); it != raws_.end();) {
        if (frame_ - it->second.lastUsed > kRawKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = raws_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace plat
