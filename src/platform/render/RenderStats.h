// What a drawn frame cost the renderer (Renderer::lastFrame).
#pragma once

#include <cstdint>

namespace plat {

/// The cost of one drawn frame.
struct RenderStats {
    /// Textured or plain copies and triangle lists handed to SDL.
    int drawCalls = 0;
    /// Textures made or filled with new pixels (pictures and texts).
    int textureUploads = 0;
    std::int64_t bytesUploaded = 0;
};

}  // namespace plat
