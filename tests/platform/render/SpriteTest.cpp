// The picture bank and the preparation of pictures for textures.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "platform/render/Sprite.h"
#include "platform/render/internal/TextureCache.h"

namespace {

TEST(TextureBank, ReplacingAPictureKeepsItsIdAndChangesItsVersion) {
    plat::TextureBank bank;
    const plat::Sprite a = bank.add("coin", plat::Image(4, 4));
    const plat::Sprite b = bank.add("gem", plat::Image(2, 2));
    const std::uint64_t before = bank.version(a.id);
    const plat::Sprite again = bank.add("coin", plat::Image(8, 8));
    EXPECT_EQ(again.id, a.id);
    EXPECT_NE(a.id, b.id);
    EXPECT_GT(bank.version(a.id), before);
    EXPECT_EQ(bank.image(a.id)->width, 8);
    EXPECT_EQ(bank.find("gem"), b);

    const plat::Sprite missing = bank.find("nothing");
    EXPECT_FALSE(missing.valid());
    EXPECT_EQ(missing.name, "nothing");
    EXPECT_EQ(bank.image(missing.id), nullptr);
    EXPECT_EQ(bank.image(99), nullptr);
}

plat::Image pixels(int w, int h, std::initializer_list<std::array<std::uint8_t, 4>> rgba) {
    plat::Image img(w, h);
    size_t i = 0;
    for (const auto& p : rgba)
        for (std::uint8_t c : p) img.rgba[i++] = c;
    return img;
}

TEST(TexturePreparation, HalvingWeighsColourByAlphaSoEdgesDoNotDarken) {
    const plat::Image half = plat::halveImage(pixels(2, 2, {{200, 40, 0, 255}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
    ASSERT_EQ(half.width, 1);
    const std::uint8_t* p = half.pixel(0, 0);
    EXPECT_EQ(p[0], 200);
    EXPECT_EQ(p[1], 40);
    EXPECT_NEAR(p[3], 64, 1);
}

TEST(TexturePreparation, BleedingColoursClearPixelsButKeepsThemClear) {
    plat::Image img = pixels(3, 1, {{0, 255, 0, 255}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    plat::bleedTransparentColour(img, 1);
    EXPECT_EQ(img.pixel(1, 0)[1], 255);
    EXPECT_EQ(img.pixel(1, 0)[3], 0);
    EXPECT_EQ(img.pixel(2, 0)[1], 0);  // one ring deep only
    plat::bleedTransparentColour(img, 1);
    EXPECT_EQ(img.pixel(2, 0)[1], 255);
}

}  // namespace
