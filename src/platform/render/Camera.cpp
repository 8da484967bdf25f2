#include "platform/render/Camera.h"

#include "platform/core/Engine.h"

namespace plat {

Camera* Camera::main(const Engine& engine) {
    for (SceneObject* o : engine.allObjects()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->isActiveAndEnabled()) return cam;
    }
    return nullptr;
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
