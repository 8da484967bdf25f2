#include "platform/render/Camera.h"

#include <vector>

#include "platform/core/Engine.h"

namespace plat {

namespace {
// The cameras that are live now (enabled on a shown object), of every engine: asked for every
// frame, so the scene is not searched for them. The list is never destroyed: an engine that
// lives until the program's exit (a static one) still takes its cameras out of it then.
std::vector<Camera*>& liveCameras() {
    static auto* cameras = new std::vector<Camera*>;
    return *cameras;
}
}  // namespace

void Camera::onEnable() { liveCameras().push_back(this); }

void Camera::onDisable() { std::erase(liveCameras(), this); }

Camera* Camera::main(const Engine& engine) {
    Camera* first = nullptr;
    for (Camera* cam : liveCameras()) {
        if (&cam->engine() != &engine || !cam->isActiveAndEnabled()) continue;
        if (!first || engine.comesBefore(cam->object(), first->object())) first = cam;
    }
    return first;
}

float Camera::pixelsPerUnit(float viewHeight) const {
    const float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    return viewHeight / (2.0f * size);
}

Vec2 Camera::worldToView(Vec2 world, Vec2 viewSize) const {
    const float ppu = pixelsPerUnit(viewSize.y);
    const Vec2 eye = object().position().xy();
    return {viewSize.x * 0.5f + (world.x - eye.x) * ppu, viewSize.y * 0.5f - (world.y - eye.y) * ppu};
}

Vec2 Camera::viewToWorld(Vec2 pixel, Vec2 viewSize) const {
    const float ppu = pixelsPerUnit(viewSize.y);
    const Vec2 eye = object().position().xy();
    return {eye.x + (pixel.x - viewSize.x * 0.5f) / ppu, eye.y - (pixel.y - viewSize.y * 0.5f) / ppu};
}

}  // namespace plat
