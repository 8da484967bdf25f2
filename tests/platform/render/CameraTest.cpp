// The camera's mapping between world units and view pixels.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/core/Engine.h"

namespace {

TEST(Camera, MapsTheWorldAroundItsPositionWithYUp) {
    plat::Engine engine{plat::EngineConfig{.headless = true}};
    plat::SceneObject* eye = engine.createObject("Main Camera");
    eye->setLocalPosition({10, 20, -10});
    auto* cam = eye->add<plat::Camera>();
    cam->orthographicSize = 5;
    struct Case {
        plat::Vec2 view;
        plat::Vec2 world;
        plat::Vec2 pixel;
    };
    const Case cases[] = {
        {{1280, 720}, {10, 20}, {640, 360}},   // the camera's position is the centre
        {{1280, 720}, {10, 25}, {640, 0}},     // half the view's height above: the top edge
        {{1280, 720}, {11, 19}, {712, 432}},   // 72 pixels a unit
        {{1920, 1080}, {11, 20}, {1068, 540}}, // the size holds the height: 108 a unit
        {{720, 1280}, {9, 20}, {288, 640}},    // portrait: the size holds the width, 72 a unit
    };
    for (const Case& c : cases) {
        const plat::Vec2 p = cam->worldToView(c.world, c.view);
        EXPECT_NEAR(p.x, c.pixel.x, 1e-3) << c.view.x << "x" << c.view.y;
        EXPECT_NEAR(p.y, c.pixel.y, 1e-3);
        const plat::Vec2 w = cam->viewToWorld(c.pixel, c.view);
        EXPECT_NEAR(w.x, c.world.x, 1e-3);
        EXPECT_NEAR(w.y, c.world.y, 1e-3);
    }
}

TEST(Camera, TheFirstShownCameraIsTheMainOne) {
    plat::Engine engine{plat::EngineConfig{.headless = true}};
    EXPECT_EQ(plat::Camera::main(engine), nullptr);
    auto* first = engine.createObject("a")->add<plat::Camera>();
    auto* second = engine.createObject("b")->add<plat::Camera>();
    EXPECT_EQ(plat::Camera::main(engine), first);
    first->object().setActive(false);
    EXPECT_EQ(plat::Camera::main(engine), second);
    second->setEnabled(false);
    EXPECT_EQ(plat::Camera::main(engine), nullptr);
}

}  // namespace
