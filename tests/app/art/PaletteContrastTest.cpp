// The shipped palette's text pairs read: captions on the buttons and panels they sit on reach
// 4.5:1, or 3:1 where the text is large (button captions, titles).
#include <gtest/gtest.h>

#include "app/art/Palette.h"
#include "platform/render/Contrast.h"
#include "platform/ui/UIText.h"

namespace {

namespace pal = art::palette;
using plat::Color;

TEST(PaletteContrast, EveryShippedTextPairReads) {
    const plat::UIText rimDefaults;
    struct Pair {
        const char* what;
        Color text, background;
        float ratio;
    };
    const Pair pairs[] = {
        {"dark text on panels", pal::kText, pal::kPanel, plat::kTextContrast},
        {"titles on panels", pal::kIndigo, pal::kPanel, plat::kLargeTextContrast},
        {"white captions on grey buttons (No thanks)", Color::white(), pal::kButtonGrey, plat::kTextContrast},
        {"white captions on blue buttons", Color::white(), pal::kButtonBlue, plat::kLargeTextContrast},
        {"white captions on red buttons", Color::white(), pal::kButtonRed, plat::kLargeTextContrast},
        {"white captions on their dark rim", Color::white(), rimDefaults.outlineColor, plat::kTextContrast},
        {"white on the dark panels", Color::white(), pal::kPanelDark, plat::kTextContrast},
    };
    for (const Pair& p : pairs) EXPECT_GE(plat::contrastRatio(p.text, p.background), p.ratio) << p.what;
    // The play buttons' subtitles take the ink that reads on their colour.
    for (Color button : {pal::kButtonGreen, pal::kButtonBlue, pal::kButtonOrange}) {
        const Color hint = plat::readableOn(button, art::lighten(button, 0.8f), plat::kTextContrast);
        EXPECT_GE(plat::contrastRatio(hint, button), plat::kTextContrast);
    }
}

}  // namespace
