/*
 * Checks the shape of easing curves by bounds and tolerances rather than by tables of exact
 * values. evaluateEase() is called at chosen points or over the even grid that sample() makes. One
 * table drives the end checks that all its curves share; the other tests take a family of curves
 * and check what sets it apart, such as overshoot, mirror symmetry or settling.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Tween.h"

namespace {

using plat::Ease;
using plat::evaluateEase;

struct EaseCase {
    Ease ease;
    const char* name;
    float endValue;  // 1 for every curve but punch
};

// Only the end test runs over this table, so a new curve gets its end checks from a row here.
// Punch ends at 0 because it returns to where it started.
const std::vector<EaseCase> kEveryEase = {
    {Ease::Linear, "Linear", 1},           {Ease::Spring, "Spring", 1},
    {Ease::EaseInBack, "InBack", 1},       {Ease::EaseOutBack, "OutBack", 1},
    {Ease::EaseInOutBack, "InOutBack", 1}, {Ease::EaseInQuad, "InQuad", 1},
    {Ease::EaseOutQuad, "OutQuad", 1},     {Ease::EaseInOutQuad, "InOutQuad", 1},
    {Ease::EaseInCubic, "InCubic", 1},     {Ease::EaseOutCubic, "OutCubic", 1},
    {Ease::EaseInOutCubic, "InOutCubic", 1}, {Ease::EaseInSine, "InSine", 1},
    {Ease::EaseOutSine, "OutSine", 1},     {Ease::EaseInOutSine, "InOutSine", 1},
    {Ease::EaseInExpo, "InExpo", 1},       {Ease::EaseOutExpo, "OutExpo", 1},
    {Ease::EaseOutBounce, "OutBounce", 1}, {Ease::EaseOutElastic, "OutElastic", 1},
    {Ease::Punch, "Punch", 0},
};

// Returns n + 1 values, both ends included: by default 401, with v[i] taken at t = i / 400. Index
// 100 is thus t = 0.25, and fractions of v.size() below stand for fractions of the time.
std::vector<float> sample(Ease e, int n = 400) {
    std::vector<float> out;
    for (int i = 0; i <= n; ++i) out.push_back(evaluateEase(e, static_cast<float>(i) / n));
    return out;
}

TEST(EaseCurves, EveryCurveMeetsItsEndsAndIsContinuousThere) {
    for (const EaseCase& c : kEveryEase) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(evaluateEase(c.ease, 0), 0, 1e-6);
        EXPECT_NEAR(evaluateEase(c.ease, 1), c.endValue, 1e-6);
        // No jump right next to the ends (a curve that only reaches its end by clamping fails).
        EXPECT_NEAR(evaluateEase(c.ease, 1e-4f), 0, 5e-3);
        // At 0.0001 before the end the value may be off by 0.005, which allows a slope of about 50
        // but no larger jump.
        EXPECT_NEAR(evaluateEase(c.ease, 1 - 1e-4f), c.endValue, 5e-3);
        // Out-of-range input is held at the ends.
        EXPECT_NEAR(evaluateEase(c.ease, -0.5f), 0, 1e-6);
        EXPECT_NEAR(evaluateEase(c.ease, 1.5f), c.endValue, 1e-6);
    }
}

TEST(EaseCurves, PlainCurvesRiseSteadilyWithinZeroToOne) {
    // Spring, back, bounce, elastic and punch are left out, since they may turn back or leave the
    // range.
    const std::vector<EaseCase> plain = {
        {Ease::Linear, "Linear", 1},         {Ease::EaseInQuad, "InQuad", 1},
        {Ease::EaseOutQuad, "OutQuad", 1},   {Ease::EaseInOutQuad, "InOutQuad", 1},
        {Ease::EaseInCubic, "InCubic", 1},   {Ease::EaseOutCubic, "OutCubic", 1},
        {Ease::EaseInOutCubic, "InOutCubic", 1}, {Ease::EaseInSine, "InSine", 1},
        {Ease::EaseOutSine, "OutSine", 1},   {Ease::EaseInOutSine, "InOutSine", 1},
        {Ease::EaseInExpo, "InExpo", 1},     {Ease::EaseOutExpo, "OutExpo", 1},
    };
    for (const EaseCase& c : plain) {
        SCOPED_TRACE(c.name);
        const std::vector<float> v = sample(c.ease);
        for (std::size_t i = 1; i < v.size(); ++i) {
            ASSERT_GE(v[i], v[i - 1] - 1e-6f) << "at sample " << i;
            ASSERT_GE(v[i], -1e-6f);
            ASSERT_LE(v[i], 1 + 1e-6f);
        }
    }
}

// An out curve is its in curve turned round: out(t) = 1 - in(1 - t). For an in curve of t * t,
// out(0.1) is 1 - 0.81 = 0.19.
TEST(EaseCurves, OutCurvesMirrorTheirInCurvesAndInOutCurvesMeetHalfway) {
    struct Pair { Ease in, out, inOut; const char* name; };
    const std::vector<Pair> pairs = {
        {Ease::EaseInQuad, Ease::EaseOutQuad, Ease::EaseInOutQuad, "Quad"},
        {Ease::EaseInCubic, Ease::EaseOutCubic, Ease::EaseInOutCubic, "Cubic"},
        {Ease::EaseInSine, Ease::EaseOutSine, Ease::EaseInOutSine, "Sine"},
        {Ease::EaseInBack, Ease::EaseOutBack, Ease::EaseInOutBack, "Back"},
        {Ease::EaseInExpo, Ease::EaseOutExpo, Ease::EaseInExpo, "Expo"},  // no in-out variant
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.name);
        for (float t : {0.1f, 0.25f, 0.4f, 0.7f, 0.9f})
            EXPECT_NEAR(evaluateEase(p.out, t), 1 - evaluateEase(p.in, 1 - t), 1e-4) << "t=" << t;
        // The Expo row repeats its in curve in the inOut place, which marks that there is no
        // midpoint to check.
        if (p.inOut != p.in) {
            EXPECT_NEAR(evaluateEase(p.inOut, 0.5f), 0.5f, 1e-4);
        }
        EXPECT_LT(evaluateEase(p.in, 0.3f), 0.3f);  // in curves start slow
        EXPECT_GT(evaluateEase(p.out, 0.3f), 0.3f);
    }
}

TEST(EaseCurves, SpringShootsPastTheTargetThenSettlesOnIt) {
    const std::vector<float> v = sample(Ease::Spring);
    const auto peak = std::max_element(v.begin(), v.end());
    EXPECT_GT(*peak, 1.05f);
    const std::size_t peakAt = static_cast<std::size_t>(peak - v.begin());
    // 401 / 2 is 200, so the peak must lie before t = 0.5. The settling check then starts at index
    // 360, t = 0.9.
    EXPECT_LT(peakAt, v.size() / 2);  // the overshoot comes early
    for (std::size_t i = v.size() * 9 / 10; i < v.size(); ++i) EXPECT_NEAR(v[i], 1, 0.02) << "sample " << i;
}

TEST(EaseCurves, BackCurvesLeaveTheRangeOnTheirLeadingSide) {
    const std::vector<float> in = sample(Ease::EaseInBack), out = sample(Ease::EaseOutBack);
    // The in curve dips below 0 in its first half and must be back at 0 or above from index 300, t
    // = 0.75; the out curve passes 1 in its second half.
    EXPECT_LT(*std::min_element(in.begin(), in.begin() + in.size() / 2), -0.05f);
    EXPECT_GE(*std::min_element(in.begin() + in.size() * 3 / 4, in.end()), 0.0f);
    EXPECT_GT(*std::max_element(out.begin() + out.size() / 2, out.end()), 1.05f);
}

TEST(EaseCurves, PunchKicksOutEarlyAndDiesAway) {
    const std::vector<float> v = sample(Ease::Punch);
    const auto peak = std::max_element(v.begin(), v.end());
    EXPECT_GT(*peak, 0.5f);
    // 401 / 4 is 100, so the peak must come before t = 0.25.
    EXPECT_LT(static_cast<std::size_t>(peak - v.begin()), v.size() / 4);
    for (std::size_t i = v.size() * 9 / 10; i < v.size(); ++i) EXPECT_NEAR(v[i], 0, 0.02);
}

TEST(EaseCurves, BounceAndElasticStayNearTheTargetAtTheEnd) {
    for (Ease e : {Ease::EaseOutBounce, Ease::EaseOutElastic}) {
        const std::vector<float> v = sample(e);
        EXPECT_GE(*std::min_element(v.begin(), v.end()), -1e-6f);
        // Starts at index 380, which is t = 0.95.
        for (std::size_t i = v.size() * 19 / 20; i < v.size(); ++i) EXPECT_NEAR(v[i], 1, 0.03);
    }
    const std::vector<float> bounce = sample(Ease::EaseOutBounce), elastic = sample(Ease::EaseOutElastic);
    EXPECT_LE(*std::max_element(bounce.begin(), bounce.end()), 1 + 1e-6f);  // a bounce never passes
    EXPECT_GT(*std::max_element(elastic.begin(), elastic.end()), 1.1f);     // elastic does
}

}  // namespace
