// The picture bank and the preparation of pictures for textures.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/internal/TextureCache.h"

namespace {

// A sprite taken before the replacement still reaches the picture by its id, so the version is the
// sign that the pixels behind it changed.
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

TEST(TextureBank, APictureRegisteredByHowItIsDrawnIsDrawnOnceWhenFirstWanted) {
    plat::TextureBank bank;
    int drawn = 0;
    const plat::Sprite a = bank.addMade("late", [&] {
        ++drawn;
        return plat::Image(3, 2);
    });
    EXPECT_FALSE(bank.ready(a.id));
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(bank.image(a.id)->width, 3);
    EXPECT_EQ(bank.image(a.id)->height, 2);
    EXPECT_TRUE(bank.ready(a.id));
    EXPECT_EQ(drawn, 1);

    // Replaced by pixels: those count, and the version moves on.
    const std::uint64_t before = bank.version(a.id);
    bank.add("late", plat::Image(5, 5));
    EXPECT_EQ(bank.image(a.id)->width, 5);
    EXPECT_GT(bank.version(a.id), before);
    EXPECT_EQ(drawn, 1);
}

TEST(TextureBank, TheBackgroundDrawsEveryPictureNotDrawnYet) {
    plat::TextureBank bank;
    std::vector<plat::Sprite> all;
    for (int i = 0; i < 6; ++i) all.push_back(bank.addMade("p" + std::to_string(i), [i] { return plat::Image(i + 1, 1); }));
    EXPECT_EQ(bank.image(all[2].id)->width, 3);  // one wanted before the background starts
    bank.makeInBackground();
    for (const plat::Sprite& s : all) EXPECT_EQ(bank.image(s.id)->width, s.id + 1);  // waits where needed
    for (const plat::Sprite& s : all) EXPECT_TRUE(bank.ready(s.id));
}

TEST(TextureBank, TheBackgroundDrawsTheNamedPicturesFirstInTheirOrder) {
    std::vector<std::string> order;  // written by the background thread only
    std::vector<plat::Sprite> all;
    plat::TextureBank bank;
    for (const char* name : {"a", "b", "c", "d", "e"})
        all.push_back(bank.addMade(name, [&order, name] {
            order.emplace_back(name);
            return plat::Image(1, 1);
        }));
    EXPECT_EQ(bank.image(all[1].id)->width, 1);  // "b", drawn before: not drawn again
    order.clear();
    // Unknown names and names given twice change nothing.
    bank.makeInBackground({"d", "nothing", "b", "a", "d"});
    bank.makeInBackground();  // waits for the first to end, and finds nothing left to draw
    EXPECT_EQ(order, (std::vector<std::string>{"d", "a", "c", "e"}));
    for (const plat::Sprite& s : all) EXPECT_TRUE(bank.ready(s.id));
}

// Fills the image in storage order, four bytes a pixel. The list must not hold more than w * h
// pixels, or the writes run past the buffer.
plat::Image pixels(int w, int h, std::initializer_list<std::array<std::uint8_t, 4>> rgba) {
    plat::Image img(w, h);
    size_t i = 0;
    for (const auto& p : rgba)
        for (std::uint8_t c : p) img.rgba[i++] = c;
    return img;
}

// One opaque pixel and three clear ones: weighted by alpha the red is 200 * 255 / 255 = 200, where
// a plain mean would give 50. Alpha itself is a plain mean, 255 / 4 = 63.75, hence the tolerance
// of 1.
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
    // Pixel 2 now turns green although its neighbour, pixel 1, still has zero alpha.
    plat::bleedTransparentColour(img, 1);
    EXPECT_EQ(img.pixel(2, 0)[1], 255);
}

TEST(TexturePreparation, ResizingAveragesByAlphaAndKeepsFlatColoursFlat) {
    // Shrinking: each output pixel averages the pixels it covers, weighed by their alpha.
    const plat::Image half = plat::resizeImage(pixels(4, 1, {{200, 40, 0, 255}, {0, 0, 0, 0}, {10, 20, 30, 255}, {10, 20, 30, 255}}), 2, 1);
    EXPECT_EQ(half.pixel(0, 0)[0], 200);
    EXPECT_NEAR(half.pixel(0, 0)[3], 128, 1);
    EXPECT_EQ(half.pixel(1, 0)[2], 30);
    EXPECT_EQ(half.pixel(1, 0)[3], 255);
    // Three pixels into two: the middle one is shared out by how much of it each covers.
    const plat::Image thirds = plat::resizeImage(pixels(3, 1, {{0, 0, 0, 255}, {90, 90, 90, 255}, {180, 180, 180, 255}}), 2, 1);
    EXPECT_NEAR(thirds.pixel(0, 0)[0], 30, 1);
    EXPECT_NEAR(thirds.pixel(1, 0)[0], 150, 1);
    // Growing: a flat picture stays flat, corners included.
    plat::Image flat(2, 2);
    for (int i = 0; i < 4; ++i) {
        std::uint8_t* p = flat.pixel(i % 2, i / 2);
        p[0] = 50, p[1] = 100, p[2] = 150, p[3] = 255;
    }
    const plat::Image big = plat::resizeImage(flat, 7, 5);
    ASSERT_EQ(big.width, 7);
    ASSERT_EQ(big.height, 5);
    for (int y : {0, 4})
        for (int x : {0, 3, 6}) {
            EXPECT_EQ(big.pixel(x, y)[1], 100);
            EXPECT_EQ(big.pixel(x, y)[3], 255);
        }
}

// The sizes copies are made at: every pixel while small, then steps of about 2 %, each size
// always to the same step, never below the size asked for.
TEST(TexturePreparation, TheSizeLadderRoundsUpToFixedSteps) {
    const struct { float pixels; int size; } cases[] = {{0.2f, 1}, {1, 1}, {17.3f, 18}, {64, 64}, {64.5f, 66}, {65.9f, 66}};
    for (const auto& c : cases) EXPECT_EQ(plat::drawnSize(c.pixels), c.size) << c.pixels;
    int last = plat::drawnSize(65);
    for (float px = 65; px < 3000; px += 0.37f) {
        const int size = plat::drawnSize(px);
        EXPECT_GE(size, px - 0.01f);  // a hundredth over a whole size is that size
        EXPECT_LE(size, px * 1.021f + 1) << px;
        EXPECT_GE(size, last) << px;
        EXPECT_EQ(plat::drawnSize(static_cast<float>(size)), size) << "a step is its own step";
        last = size;
    }
}

}  // namespace
