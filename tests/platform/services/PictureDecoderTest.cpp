// Downloaded pictures: PNG and JPEG decode to RGBA; other formats, damaged files and pictures
// whose header asks for a huge size are not pictures.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "platform/LocalHttpServer.h"
#include "platform/services/PictureDecoder.h"

namespace {

// A w × h picture saved by SDL_image as JPEG.
std::string jpegBytes(int w, int h) {
    // RGBA32 means the bytes lie in the order R, G, B, A in memory on any machine.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
    // A memory stream can't grow its buffer, so the whole JPEG has to fit in these 64 KiB.
    std::string out(1 << 16, '\0');
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    IMG_SaveJPG_RW(s, rw, 0, 90);
    // The write position is the length of the JPEG, so it must be read before the stream is
    // closed.
    out.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

TEST(PictureDecoderTest, DecodesPngAndJpegToStraightRgba) {
    std::string why;
    auto png = plat::decodePicture(testhttp::pngBytes(8, 6, 0x3366CCFF), why);
    ASSERT_TRUE(png) << why;
    EXPECT_EQ(png->width, 8);
    EXPECT_EQ(png->height, 6);
    // The last pixel of the 8 by 6 picture, which a wrong row length or offset would miss. Its
    // bytes follow the colour 0x3366CCFF from left to right.
    const std::uint8_t* p = png->pixel(7, 5);
    EXPECT_EQ(p[0], 0x33);
    EXPECT_EQ(p[1], 0x66);
    EXPECT_EQ(p[2], 0xCC);
    EXPECT_EQ(p[3], 0xFF);

    auto jpeg = plat::decodePicture(jpegBytes(20, 10), why);
    ASSERT_TRUE(jpeg) << why;
    EXPECT_EQ(jpeg->width, 20);
    EXPECT_EQ(jpeg->height, 10);
    // JPEG is lossy, so the red of 200 comes back only approximately.
    EXPECT_NEAR(jpeg->pixel(10, 5)[0], 200, 8);
}

TEST(PictureDecoderTest, AnythingElseIsNotAPicture) {
    std::string png = testhttp::pngBytes(8, 6);
    std::string hugePng = png;
    // In a PNG the width fills bytes 16 to 19 and the height bytes 20 to 23, high byte first:
    // 0x000186A0 is 100000. The explicit length is needed because the string starts with a zero
    // byte.
    hugePng.replace(16, 4, std::string("\x00\x01\x86\xA0", 4));  // 100000 wide
    std::string zeroPng = png;
    zeroPng[20] = zeroPng[21] = zeroPng[22] = zeroPng[23] = 0;
    std::string badData = png;
    // The header chunk ends at byte 32, so this damage leaves the stated size intact.
    badData[45] = static_cast<char>(badData[45] ^ 0x55);
    struct Case { const char* why; std::string bytes; };
    const Case cases[] = {
        {"empty", ""},
        {"text", "<html>not a picture</html>"},
        {"a GIF", "GIF89a\x01\x00\x01\x00\x00\x00\x00;"},
        {"a PNG cut short", png.substr(0, png.size() / 2)},
        {"a PNG whose data is damaged", badData},
        {"a PNG asking for a huge picture", hugePng},
        {"a PNG of no pixels", zeroPng},
        {"a JPEG cut short", jpegBytes(20, 10).substr(0, 40)},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a reason left by an earlier one can't satisfy the check.
        std::string why;
        EXPECT_FALSE(plat::decodePicture(c.bytes, why)) << c.why;
        EXPECT_FALSE(why.empty()) << c.why;
    }
}

}  // namespace
