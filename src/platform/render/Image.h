// A picture in memory: straight (not premultiplied) RGBA, 8 bits a channel, rows top to bottom.
// The art generator draws into these; the renderer turns them into textures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

struct Image {
    int width = 0;
    int height = 0;
    /// width * height pixels, each 0xAABBGGRR in memory order R, G, B, A.
    std::vector<std::uint8_t> rgba;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const std::uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

}  // namespace plat
