#include "platform/ui/UIImage.h"

#include <cmath>

namespace plat {
namespace {

std::vector<UvTriangle> box(float x0, float y0, float x1, float y1) {
    return {UvTriangle{Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}}, UvTriangle{Vec2{x0, y0}, Vec2{x1, y1}, Vec2{x0, y1}}};
}

/// Where the ray from the centre at `turn` (0..1 of a clockwise turn from straight up) leaves the square.
Vec2 edgePoint(float turn) {
    const float a = turn * 2 * kPi;
    const Vec2 d{std::sin(a), std::cos(a)};
    const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return {0.5f + d.x * t, 0.5f + d.y * t};
}

std::vector<UvTriangle> sweep(float amount) {
    // The square's outline clockwise from the top middle, with the turn at which each corner lies.
    static constexpr std::array<std::pair<float, Vec2>, 4> corners{
        {{0.125f, {1, 1}}, {0.375f, {1, 0}}, {0.625f, {0, 0}}, {0.875f, {0, 1}}}};
    std::vector<Vec2> rim{{0.5f, 1}};
    for (const auto& [turn, corner] : corners)
        if (turn < amount) rim.push_back(corner);
    rim.push_back(edgePoint(amount));
    std::vector<UvTriangle> out;
    const Vec2 centre{0.5f, 0.5f};
    for (size_t i = 0; i + 1 < rim.size(); ++i) out.push_back({centre, rim[i], rim[i + 1]});
    return out;
}

}  // namespace

std::vector<UvTriangle> fillTriangles(FillMethod method, float amount) {
    const float a = clamp01(amount);
    if (method == FillMethod::None) return box(0, 0, 1, 1);
    if (a <= 0) return {};
    switch (method) {
        case FillMethod::Horizontal: return box(0, 0, a, 1);
        case FillMethod::Vertical: return box(0, 0, 1, a);
        case FillMethod::Radial360: return sweep(a);
        case FillMethod::None: break;
    }
    return box(0, 0, 1, 1);
}

}  // namespace plat
