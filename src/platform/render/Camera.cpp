/*
 * Cameras enlist with the engine while enabled; main() picks one of them, and two inverse mappings
 * share one scale.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"

namespace plat {

void Camera::onEnable() { engine().setLive(this, true); }

void Camera::onDisable() { engine().setLive(this, false); }

Camera* Camera::main(const Engine& engine) {
    Camera* first = nullptr;
    for (Camera* cam : engine.liveCameras()) {
        if (!cam->isActiveAndEnabled()) continue;
        // Compares them all, so the list's own order is irrelevant.
        if (!first || engine.comesBefore(cam->object(), first->object())) first = cam;
    }
    return first;
}

float Camera::pixelsPerUnit(Vec2 viewSize) const {
    // Keeps the divisor above zero for a zero or negative size.
    const float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    return std::min(viewSize.x, viewSize.y) / (2.0f * size);
}

Vec2 Camera::worldToView(Vec2 world, Vec2 viewSize) const {
    const float ppu = pixelsPerUnit(viewSize);
    const Vec2 eye = object().position().xy();
    // With size 5 in an 800x600 view, ppu is 60: a point 1 unit above the eye lands at y 240.
    return {viewSize.x * 0.5f + (world.x - eye.x) * ppu, viewSize.y * 0.5f - (world.y - eye.y) * ppu};
}

Vec2 Camera::viewToWorld(Vec2 pixel, Vec2 viewSize) const {
    const float ppu = pixelsPerUnit(viewSize);
    const Vec2 eye = object().position().xy();
    return {eye.x + (pixel.x - viewSize.x * 0.5f) / ppu, eye.y - (pixel.y - viewSize.y * 0.5f) / ppu};
}

}  // namespace plat
