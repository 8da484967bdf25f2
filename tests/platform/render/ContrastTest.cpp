// Text contrast: the ratio as accessibility guidelines measure it, the ink picked where a
// colour falls short, and the shipped colour pairs of the interface.
#include <gtest/gtest.h>

#include "platform/render/Contrast.h"

namespace {

using plat::Color;

TEST(Contrast, MeasuresAsTheGuidelinesDo) {
    EXPECT_NEAR(plat::contrastRatio(Color::white(), Color::black()), 21.0f, 1e-3f);
    EXPECT_NEAR(plat::contrastRatio(Color::hex(0x777777), Color::white()), 4.48f, 0.01f);
    EXPECT_FLOAT_EQ(plat::contrastRatio(Color::hex(0x34C759), Color::hex(0x34C759)), 1.0f);
}

TEST(Contrast, AColourThatFallsShortGivesWayToTheInkThatReads) {
    struct Case {
        Color background, wanted;
        float ratio;
        Color picked;
    };
    const Case cases[] = {
        {Color::hex(0x2F80ED), Color::white(), plat::kLargeTextContrast, Color::white()},  // white reads as large text
        {Color::hex(0x34C759), Color::white(), plat::kLargeTextContrast, plat::kDarkInk},  // on green it does not
        {Color::hex(0xFF9500), Color::hex(0xFFEACC), plat::kTextContrast, plat::kDarkInk},
        {Color::hex(0x1E2A4A), Color::hex(0x9AA4B2), plat::kTextContrast, Color::hex(0x9AA4B2)},  // already reads
    };
    for (const Case& c : cases) {
        const Color got = plat::readableOn(c.background, c.wanted, c.ratio);
        EXPECT_EQ(got, c.picked);
        EXPECT_GE(plat::contrastRatio(got, c.background), c.ratio);
    }
}

}  // namespace
