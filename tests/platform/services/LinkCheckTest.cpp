// Which outside links open and which download: http and https with a host, store links naming
// a package; nothing else.
#include <gtest/gtest.h>

#include "platform/services/LinkCheck.h"

namespace {

TEST(LinkCheckTest, OpensOnlyWebLinksAndStoreLinksThatNameAPackage) {
    // The two flags are the expected answers of isOpenable() and isWebLink(). They differ just for
    // store links, which open but can't be downloaded.
    struct Case { const char* link; bool opens; bool downloads; };
    const Case cases[] = {
        {"https://spinner-arena.example/games", true, true},
        {"http://127.0.0.1:8080/games.xml", true, true},
        {"HTTPS://Example.org", true, true},
        {"https://example.org?x=1", true, true},
        {"market://details?id=com.spinnerarena.game", true, false},
        {"market://details?id=com.example.game_2&referrer=menu", true, false},
        {"MARKET://details?id=org.example.app", true, false},
        {"market://details?id=", false, false},
        {"market://details?id=nodots", false, false},
        {"market://details?id=com..game", false, false},
        {"market://details?id=com.1game", false, false},
        {"market://details?id=com.game;rm", false, false},
        {"market://search?q=spinner", false, false},
        {"https://", false, false},
        {"https:///path", false, false},
        {"https://exa mple.org", false, false},
        {"https://example.org/\n", false, false},
        {"file:///etc/passwd", false, false},
        {"javascript:alert(1)", false, false},
        {"intent://scan/#Intent;scheme=zxing;end", false, false},
        {"data:text/html,hi", false, false},
        {"ftp://example.org/file", false, false},
        {"//example.org", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::links::isOpenable(c.link), c.opens) << c.link;
        EXPECT_EQ(plat::links::isWebLink(c.link), c.downloads) << c.link;
    }
}

TEST(LinkCheckTest, PackageNamesAreDotSeparatedPartsStartingWithALetter) {
    EXPECT_TRUE(plat::links::isPackageName("com.example.game"));
    EXPECT_TRUE(plat::links::isPackageName("a.b"));
    // Capitals, digits and underscores are fine once a part has begun with a letter.
    EXPECT_TRUE(plat::links::isPackageName("Com.Example_1.x9"));
    // One part alone is too few, and a dot at either end leaves an empty part. The others start a
    // part with an underscore or hold a hyphen, a letter outside ASCII or a space.
    for (const char* bad : {"", "com", ".com.game", "com.game.", "com._game", "com.ga-me", "com.gäme", "com. game"})
        EXPECT_FALSE(plat::links::isPackageName(bad)) << bad;
    // All 302 characters are allowed ones and both parts start with a letter, so it is the length
    // that gets this name refused.
    EXPECT_FALSE(plat::links::isPackageName("a." + std::string(300, 'b')));
}

}  // namespace
