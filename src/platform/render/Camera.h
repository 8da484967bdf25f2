// The orthographic camera that shows the world: the view is centred on its object's position,
// `orthographicSize` is half the view's shorter side in world units (its height in a wide
// window, its width in a tall one), and the other side follows the window's shape, so a
// window of any shape is filled and shows at least as much as the camera's size asks. The first active camera in hierarchy order draws the world.
//
//   auto* cam = engine.createObject("Main Camera")->add<plat::Camera>();
//   cam->orthographicSize = 5;
//   cam->background = plat::Color::hex(0x9FD3F0);
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace plat {

class Engine;

class Camera : public Component {
public:
    PLAT_COMPONENT(Camera)

    /// Half the view's height in world units.
    float orthographicSize = 5.0f;
    /// What the view is cleared to before the world is drawn.
    Color background = Color::hex(0x1E2A3A);

    /// The first active and enabled camera in hierarchy order, or null.
    static Camera* main(const Engine& engine);

    void onEnable() override;
    void onDisable() override;

    /// Pixels per world unit in a view of `viewSize` pixels.
    float pixelsPerUnit(Vec2 viewSize) const;
    /// Maps a world point into a view of `viewSize` pixels (origin top left, y down).
    Vec2 worldToView(Vec2 world, Vec2 viewSize) const;
    /// Maps a view pixel back into the world.
    Vec2 viewToWorld(Vec2 pixel, Vec2 viewSize) const;
};

}  // namespace plat
