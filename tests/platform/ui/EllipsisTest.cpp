// Names cut to their column with an ellipsis instead of wrapping over the panel.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Ellipsis.h"

namespace {

// Every character 10 units wide, the ellipsis too (it is one character of three bytes).
float measure(const std::string& s) {
    float w = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) w += 10;
    return w;
}

TEST(Ellipsis, CutsAtTheLastCharacterThatFitsAndNeverSplitsOne) {
    struct Case {
        std::string text;
        float width;
        std::string shown;
    };
    const Case cases[] = {
        {"Vet", 190, "Vet"},                                     // fits: unchanged
        {"Cyclonic Spinner", 160, "Cyclonic Spinner"},           // exactly fits
        {"Cyclonic Spinner", 100, "Cyclonic\xE2\x80\xA6"},       // the space before the cut goes too
        {"Cyclonic Spinner", 55, "Cycl\xE2\x80\xA6"},
        {"Zo\xC3\xAB Ch\xC3\xA2telet", 50, "Zo\xC3\xAB\xE2\x80\xA6"},  // a two-byte character stays whole
        {"Anyone", 5, "\xE2\x80\xA6"},                            // no room at all
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
        const std::string shown = plat::fitWithEllipsis(c.text, c.width, measure);
        EXPECT_EQ(shown, c.shown);
        if (c.width >= 10) {
            EXPECT_LE(measure(shown), c.width);
        }
    }
}

}  // namespace
