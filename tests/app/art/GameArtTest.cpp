/*
 * Draws the game's whole set of pictures once and checks the pixels against what the game needs
 * from them. The suite's setup keeps the drawn list and an index from name to picture, and the
 * tests look pictures up through that index without changing them. One list of expected names and
 * sizes serves both the completeness check and the choice of icons that must be white. The
 * remaining tests measure pixels: difference between designs, balance about the centre, matching
 * tile edges, whiteness and direction. Their limits are tolerances, so a picture can be redrawn as
 * long as it stays within them.
 */
#include "app/art/GameArt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "arena/BoosterKinds.h"

namespace art {
namespace {

struct Expected {
    std::string name;
    int width, height;
};

// The result must name each picture exactly once, because its length is compared with the number
// of distinct names drawn. A new picture therefore has to be added here too.
std::vector<Expected> expectedPictures() {
    std::vector<Expected> list;
    for (int i = 1; i <= spinnerDesignCount(); ++i) {
        list.push_back({"spinner/" + std::to_string(i), 256, 256});
        list.push_back({"head/" + std::to_string(i), 128, 128});
    }
    for (int i = 0; i < 8; ++i) list.push_back({"food/" + std::to_string(i), 48, 48});
    // Booster kinds may share a level; the set keeps one entry for each, so a shared picture is
    // not listed twice.
    std::set<int> boosterLevels;  // each picture level the booster kinds name
    for (const arena::BoosterKind& kind : arena::kBoosterKinds) boosterLevels.insert(kind.pictureLevel);
    for (int level : boosterLevels) list.push_back({"booster/" + std::to_string(level), 96, 96});
    const Expected fixed[] = {
        {"coin", 96, 96},
        {"arrow/heading", 256, 256},
        {"arrow/direction", 128, 128},
        {"blast/particle", 64, 64},
        {"blast/spark", 64, 64},
        {"background/tile", 256, 256},
        {"background/border", 64, 64},
        {"joystick/base", 256, 256},
        {"joystick/knob", 128, 128},
        {"ui/panel", 128, 128},
        {"ui/button", 128, 64},
        {"ui/circle", 128, 128},
        {"ui/ring", 256, 256},
        {"ui/step", 128, 128},
        {"ui/shade", 8, 8},
        {"ui/glow", 256, 256},
        {"logo", 512, 256},
        {"promo/menuAd1", 640, 360},
        {"promo/menuAd2", 640, 360},
        {"promo/game1", 256, 256},
        {"promo/game2", 256, 256},
        {"promo/game3", 256, 256},
    };
    list.insert(list.end(), std::begin(fixed), std::end(fixed));
    for (const char* icon : {"coin", "pause", "play", "split", "home", "video", "star", "share", "settings",
                             "sound_on", "sound_off", "heart", "lock", "trophy", "close", "gift", "more", "check",
                             "hand_left", "hand_right", "hand_float", "leaderboard", "kills", "clock", "size",
                             "rate", "wifi_off", "shield", "ticket"})
        list.push_back({std::string("icon/") + icon, 128, 128});
    return list;
}

// Drawn once for the whole suite: the pictures never change between calls.
class GameArtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        art_ = new std::vector<NamedImage>(drawGameArt());
        // The index points into the vector's own elements, so the vector must not grow or be
        // replaced while the index is in use.
        for (const NamedImage& p : *art_) byName_[p.name] = &p.image;
    }
    static void TearDownTestSuite() {
        // Cleared before the vector is deleted, so the index never holds pointers to freed
        // pictures.
        byName_.clear();
        delete art_;
        art_ = nullptr;
    }
    // An unknown name records a failure and gives an empty picture, so the caller still has a
    // valid reference. That picture is static because the reference outlives the call.
    static const plat::Image& picture(const std::string& name) {
        auto it = byName_.find(name);
        EXPECT_NE(it, byName_.end()) << name;
        static const plat::Image none;
        return it == byName_.end() ? none : *it->second;
    }
    static std::vector<NamedImage>* art_;
    static std::map<std::string, const plat::Image*> byName_;
};
std::vector<NamedImage>* GameArtTest::art_ = nullptr;
std::map<std::string, const plat::Image*> GameArtTest::byName_;

// Averages over all four channels of all pixels, transparent ones included. If one channel differs
// by 40 everywhere and the other three match, the result is 10. The loop runs over the first
// picture's size, so the second must be at least as large, and the first must not be empty or the
// division is 0 by 0.
double meanAbsoluteDifference(const plat::Image& a, const plat::Image& b) {
    double sum = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) sum += std::abs(a.rgba[i] - b.rgba[i]);
    return sum / static_cast<double>(a.rgba.size());
}

TEST_F(GameArtTest, EveryPictureExistsOnceWithItsSizeAndSomethingVisible) {
    EXPECT_GE(spinnerDesignCount(), 30);
    std::map<std::string, int> seen;
    for (const NamedImage& p : *art_) ++seen[p.name];
    const std::vector<Expected> expected = expectedPictures();
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        // Looking up a missing name adds it with a count of 0, which fails here. It also means
        // that the size comparison at the end can differ only through pictures that are not on the
        // list.
        EXPECT_EQ(seen[e.name], 1);
        const plat::Image& img = picture(e.name);
        // These stop the whole test when they fail, because the pixel loop below relies on the
        // size being right.
        ASSERT_EQ(img.width, e.width);
        ASSERT_EQ(img.height, e.height);
        ASSERT_EQ(img.rgba.size(), static_cast<size_t>(e.width) * e.height * 4);
        int maxAlpha = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) maxAlpha = std::max<int>(maxAlpha, img.pixel(x, y)[3]);
        EXPECT_GT(maxAlpha, 128);
    }
    EXPECT_EQ(seen.size(), expected.size()) << "no pictures beyond the listed ones";
}

TEST_F(GameArtTest, DrawingAgainGivesTheSamePixels) {
    const std::vector<NamedImage> again = drawGameArt();
    // Must stop the test on a mismatch, since the loop uses the same index in both lists.
    ASSERT_EQ(again.size(), art_->size());
    for (size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].name, (*art_)[i].name);
        EXPECT_TRUE(again[i].image.rgba == (*art_)[i].image.rgba) << again[i].name;
    }
}

TEST_F(GameArtTest, SpinnerDesignsAndHeadsAreDistinct) {
    // Heads are small caps that share a design's colours, so they need a smaller margin.
    const std::pair<const char*, double> kinds[] = {{"spinner/", 10.0}, {"head/", 6.0}};
    for (const auto& [kind, least] : kinds) {
        for (int i = 1; i <= spinnerDesignCount(); ++i) {
            // Starting after i compares each pair once and never a picture with itself, whose
            // difference would be 0.
            for (int j = i + 1; j <= spinnerDesignCount(); ++j) {
                const double diff = meanAbsoluteDifference(picture(kind + std::to_string(i)),
                                                           picture(kind + std::to_string(j)));
                EXPECT_GT(diff, least) << kind << i << " vs " << j;
            }
        }
    }
}

// A spinner spins about the picture's centre: it must be centred and reach nearly to the edge.
TEST_F(GameArtTest, SpinnersAreCentredAndFillThePicture) {
    for (int i = 1; i <= spinnerDesignCount(); ++i) {
        SCOPED_TRACE("spinner/" + std::to_string(i));
        const plat::Image& img = picture("spinner/" + std::to_string(i));
        // The centre is the average pixel position weighted by opacity. Adding 0.5 uses the middle
        // of each pixel: in a 256 wide picture they run from 0.5 to 255.5 and average exactly 128.
        double mass = 0, mx = 0, my = 0, reach = 0;
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x) {
                const double a = img.pixel(x, y)[3] / 255.0;
                mass += a;
                mx += a * (x + 0.5);
                my += a * (y + 0.5);
                // Only pixels more than half opaque count, so a faint glow or soft edge cannot
                // pass for the rim. The result must lie between 115.2 and 128.
                if (a > 0.5) reach = std::max(reach, std::hypot(x + 0.5 - 128, y + 0.5 - 128));
            }
        }
        EXPECT_NEAR(mx / mass, 128, 2.0);
        EXPECT_NEAR(my / mass, 128, 2.0);
        EXPECT_GT(reach, 0.9 * 128);
        EXPECT_LT(reach, 128);
        EXPECT_EQ(img.pixel(0, 0)[3], 0) << "corners stay transparent";
    }
}

// Opposite edges of a tile must match, or the floor shows a grid of seams.
TEST_F(GameArtTest, FloorAndWallTilesAreSeamless) {
    for (const char* name : {"background/tile", "background/border"}) {
        SCOPED_TRACE(name);
        const plat::Image& img = picture(name);
        const int w = img.width, h = img.height;
        // The sums for across and inner cover one pair of neighbouring columns each: the first and
        // last column, which meet when the tile repeats, and the two in the middle. The middle
        // pair shows how much the pattern normally changes from one pixel to the next.
        double across = 0, down = 0, inner = 0;
        for (int i = 0; i < h; ++i)
            for (int c = 0; c < 4; ++c) {
                across += std::abs(img.pixel(0, i)[c] - img.pixel(w - 1, i)[c]);
                inner += std::abs(img.pixel(w / 2, i)[c] - img.pixel(w / 2 - 1, i)[c]);
            }
        for (int i = 0; i < w; ++i)
            for (int c = 0; c < 4; ++c) down += std::abs(img.pixel(i, 0)[c] - img.pixel(i, h - 1)[c]);
        // Across a wrap the step must be no larger than between neighbours inside the tile.
        EXPECT_LE(across, inner * 1.25 + 4 * h);
        // Dividing by four channels for each pixel of the edge gives the average step. For a 256
        // wide tile that is 1024 values, so their differences may add up to 12288 at most.
        EXPECT_LE(down / (4.0 * w), 12.0);
        EXPECT_LE(across / (4.0 * h), 12.0);
        EXPECT_EQ(img.pixel(w / 3, h / 3)[3], 255) << "tiles are opaque";
    }
}

// Pictures tinted by code must be white where they are solid, or the tint comes out wrong.
TEST_F(GameArtTest, TintablePicturesAreWhite) {
    std::vector<std::string> names = {"arrow/heading", "arrow/direction", "blast/particle", "blast/spark",
                                      "ui/panel",      "ui/button",       "ui/circle",      "ui/ring",
                                      "ui/shade",      "ui/glow",         "joystick/base",  "joystick/knob"};
    // The coin and the heart have colours of their own, so they are left out.
    for (const Expected& e : expectedPictures())
        if (e.name.rfind("icon/", 0) == 0 && e.name != "icon/coin" && e.name != "icon/heart") names.push_back(e.name);
    for (const std::string& name : names) {
        const plat::Image& img = picture(name);
        int brightest = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const std::uint8_t* p = img.pixel(x, y);
                // The smallest of the three colour channels tells how white a pixel is: pure red
                // (255, 0, 0) scores 0. Nearly transparent pixels are skipped because their colour
                // hardly shows.
                if (p[3] >= 64) brightest = std::max(brightest, std::min({int(p[0]), int(p[1]), int(p[2])}));
                // Icons are held to a stricter rule: every solid pixel must be near white, while
                // the other pictures only need one that is.
                if (p[3] >= 250 && name.rfind("icon/", 0) == 0) {
                    ASSERT_GE(std::min({p[0], p[1], p[2]}), 240) << name << " at " << x << "," << y;
                }
            }
        EXPECT_GE(brightest, 250) << name;
    }
    const std::uint8_t* heart = picture("icon/heart").pixel(64, 70);
    EXPECT_GT(heart[0], 150);
    EXPECT_LT(heart[1], 120) << "the heart is red, not white";
}

// Walks in from one side and returns the column of the first nearly solid pixel, or -1 when the
// row has none.
int opaqueEnd(const plat::Image& img, int row, bool fromRight) {
    for (int i = 0; i < img.width; ++i) {
        const int x = fromRight ? img.width - 1 - i : i;
        if (img.pixel(x, row)[3] > 200) return x;
    }
    return -1;
}

TEST_F(GameArtTest, ArrowsPointAlongPlusX) {
    const plat::Image& ring = picture("arrow/heading");
    EXPECT_GT(opaqueEnd(ring, 128, true), 246) << "the notch sticks out on the right";
    // Column 9 mirrors column 246 in a picture 256 wide, so a matching notch on the left would
    // start at or before it and fail.
    EXPECT_GT(opaqueEnd(ring, 128, false), 255 - 246) << "and only there";
    const plat::Image& dart = picture("arrow/direction");
    // Both are distances from the middle column, so they can be compared directly. A tip ending at
    // column 120 gives 56, and a tail starting at 30 gives 34, which passes by 22.
    const int right = opaqueEnd(dart, 64, true) - 64, left = 64 - opaqueEnd(dart, 64, false);
    EXPECT_GT(right, left + 16) << "the tip is on the right, the notched tail on the left";
}

TEST_F(GameArtTest, BoostersGrowStrongerWithTheirLevel) {
    // Counts the solid, almost white pixels; the comparison adds 1 or 0 to the count. More of them
    // stands for a stronger booster.
    auto whiteMarks = [](const plat::Image& img) {
        int count = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const std::uint8_t* p = img.pixel(x, y);
                count += p[3] > 250 && std::min({p[0], p[1], p[2]}) > 235;
            }
        return count;
    };
    const int one = whiteMarks(picture("booster/1")), two = whiteMarks(picture("booster/2")),
              three = whiteMarks(picture("booster/3"));
    EXPECT_LT(one, two);
    EXPECT_LT(two, three);
    EXPECT_GT(meanAbsoluteDifference(picture("booster/1"), picture("booster/3")), 20.0);
}

}  // namespace
}  // namespace art
