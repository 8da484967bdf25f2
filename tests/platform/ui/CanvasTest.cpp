// The scale of the 1280×720 reference canvas in windows of other shapes.
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"

namespace {

using plat::CanvasFit;
using plat::Vec2;

TEST(CanvasFit, MapsWindowPixelsToCanvasUnitsAndBack) {
    struct Case {
        Vec2 window;
        float scale;
        Vec2 pixel;   // a window pixel
        Vec2 canvas;  // where it lands on the canvas
    };
    const Case cases[] = {
        {{1280, 720}, 1.0f, {0, 0}, {-640, 360}},        // top left corner
        {{1280, 720}, 1.0f, {640, 360}, {0, 0}},         // centre
        {{1920, 1080}, 1.5f, {1920, 1080}, {640, -360}}, // same shape, bigger
        {{640, 360}, 0.5f, {320, 0}, {0, 360}},
        {{1280, 1024}, 1024 / 720.0f, {640, 0}, {0, 360}},  // taller: the shorter side sets the scale
        {{2560, 720}, 1.0f, {640, 360}, {-640, 0}},         // wider: the canvas reaches past the sides
        {{720, 1280}, 1.0f, {0, 640}, {-360, 0}},           // portrait phone: 720 units across
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
        const CanvasFit fit = CanvasFit::forWindow(c.window);
        EXPECT_FLOAT_EQ(fit.scale, c.scale);
        const Vec2 p = fit.toCanvas(c.pixel);
        EXPECT_NEAR(p.x, c.canvas.x, 1e-3);
        EXPECT_NEAR(p.y, c.canvas.y, 1e-3);
        const Vec2 back = fit.toWindow(c.canvas);
        EXPECT_NEAR(back.x, c.pixel.x, 1e-3);
        EXPECT_NEAR(back.y, c.pixel.y, 1e-3);
    }
}

TEST(CanvasFit, ADegenerateWindowKeepsAUsableScale) {
    const CanvasFit fit = CanvasFit::forWindow({0, 0});
    EXPECT_GT(fit.scale, 0);
}

}  // namespace
