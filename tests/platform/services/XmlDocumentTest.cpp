// The XML reader: selected elements as plain values in document order; text that is not XML
// is refused with a reason; a bad path selects nothing.
#include <gtest/gtest.h>

#include <string>

#include "platform/services/XmlDocument.h"

namespace {

TEST(XmlDocumentTest, SelectsElementsWithTheirTextAndChildrenInOrder) {
    std::string why;
    // The declaration follows the opening parenthesis directly because XML allows nothing before
    // it, not even a line break.
    auto doc = plat::XmlDocument::parse(R"(<?xml version="1.0"?>
<root>
  <game><name>Orbit Dash</name><stars>4.5</stars><icon><![CDATA[https://x.example/i.png]]></icon></game>
  <other><game><name>not on the path</name></game></other>
  <game><name>Tile &amp; Tumble</name></game>
</root>)", why);
    ASSERT_TRUE(doc) << why;
    // Each step after root names a direct child, so the game inside other is left out.
    const auto games = doc->select("//root/game");
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].name, "game");
    ASSERT_EQ(games[0].children.size(), 3u);
    EXPECT_EQ(games[0].children[0].text, "Orbit Dash");
    EXPECT_EQ(games[0].children[1].text, "4.5");
    // CDATA arrives as plain text, and in the next check "&amp;" has become "&".
    EXPECT_EQ(games[0].children[2].text, "https://x.example/i.png");
    EXPECT_EQ(games[1].children[0].text, "Tile & Tumble");
    EXPECT_TRUE(doc->select("//root/nothing").empty());
    EXPECT_TRUE(doc->select("//root[").empty());  // not an XPath
}

TEST(XmlDocumentTest, TextThatIsNotXmlIsRefused) {
    // Nothing at all, text without markup, and a tag closed by the wrong name.
    for (const char* text : {"", "plain text", "<root><game></root>"}) {
        std::string why;
        EXPECT_FALSE(plat::XmlDocument::parse(text, why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
    // An entity naming a file is not expanded.
    std::string why;
    // The document itself is well formed, so parsing succeeds and the check falls on the text of
    // g, which must not contain "root:" from the named file.
    auto doc = plat::XmlDocument::parse(R"(<!DOCTYPE r [<!ENTITY e SYSTEM "file:///etc/passwd">]><r><g>&e;</g></r>)", why);
    ASSERT_TRUE(doc) << why;
    const auto g = doc->select("//r/g");
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].text.find("root:"), std::string::npos);
}

TEST(XmlDocumentTest, ElementsNestedVeryDeeplyAreCutAtTheDepthLimit) {
    std::string text;
    // 200 nested elements give the top one 199 levels below it. Going too deep shortens the result
    // and does not make parsing fail.
    for (int i = 0; i < 200; ++i) text += "<a>";
    for (int i = 0; i < 200; ++i) text += "</a>";
    std::string why;
    auto doc = plat::XmlDocument::parse(text, why);
    ASSERT_TRUE(doc) << why;
    const auto top = doc->select("/a");
    ASSERT_EQ(top.size(), 1u);
    int depth = 0;
    // Follows the first child down and counts the steps, with the top element as 0, so kMaxDepth
    // is the number of levels kept beneath a selected element.
    for (const plat::XmlElement* e = &top[0]; !e->children.empty(); e = &e->children[0]) ++depth;
    EXPECT_EQ(depth, plat::XmlDocument::kMaxDepth);
}

}  // namespace
