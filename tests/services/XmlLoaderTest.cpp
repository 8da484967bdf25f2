// The more-games document against a local HTTP server: the games read by position, mended
// where the document is faulty, every picture downloaded and decoded, the fallback page while
// the panel is not ready; a document or picture that does not load leaves the fallback on.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/LocalHttpServer.h"
#include "platform/services/DevicePlugin.h"
#include "services/KitTestRig.h"
#include "services/XmlLoader.h"

using services::XmlLoader;

namespace {

// The ratings give one partial and one full row of stars: 3.5 / 5 = 0.7 and 5 / 5 = 1.0.
const char* kGoodDocument = R"(<root>
  <game><n>Orbit Dash</n><s>3.5</s><i>{base}/icon.png</i><f>{base}/feature.png</f><l>https://x.example/orbit</l></game>
  <game><n>Tile Tumble</n><s>5</s><i>{base}/icon.png</i><f>{base}/feature.png</f><l>market://details?id=com.example.tile</l></game>
</root>)";

// GoogleTest builds a new fixture for each test, so the server, the rig and the recorded links
// start afresh per test, but they are shared by all the passes of a loop inside one test.
class XmlLoaderTest : public ::testing::Test {
protected:
    testhttp::LocalHttpServer server;
    kittest::KitRig rig;
    // This initialiser uses the rig, so the member must stay declared after it: members are
    // initialised in declaration order.
    plat::DevicePlugin* plugin = rig.engine.createObject("Services")->add<plat::DevicePlugin>();
    XmlLoader* loader = nullptr;

    // Builds the loader on `path` and runs frames until its downloads are over (at most ten
    // seconds of real time).
    void load(const std::string& path, double seconds = 5) {
        // The links, the time limit and the panel objects are all set between beginBuild and
        // endBuild, before the first frame runs.
        rig.engine.beginBuild();
        loader = rig.addPopup<XmlLoader>("XmlLoader");
        // A path is the local server's; a whole link (or none) is taken as it stands.
        const bool whole = path.empty() || path.find("://") != std::string::npos;
        // An empty path stays empty here instead of turning into a link to the server, which is
        // what lets a test cover a loader with no document.
        loader->moreGamesXmlUrl = whole ? path : server.url(path);
        loader->moreGamesUrl = "https://spinner-arena.example/more-games";
        loader->downloadSeconds = seconds;
        loader->MoreGamePanel = rig.engine.createObject("MoreGamePanel");
        // The panel starts inactive, so finding it active later shows that the click opened it.
        loader->MoreGamePanel->setActive(false);
        loader->MoreGameButton = rig.engine.createObject("MoreGameButton");
        rig.engine.endBuild();
        // The steady clock does not jump when the system time is changed. Past this limit the loop
        // ends and the test's own checks report what is missing.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // At least one frame runs before the condition is read. A pending count of 0 could also
        // mean that nothing has been asked for yet, hence the extra check that the document was
        // requested.
        do {
            rig.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while ((!loader->documentRequested() || loader->downloadsPending() > 0) &&
                 std::chrono::steady_clock::now() < until);
    }
};

TEST_F(XmlLoaderTest, ReadsEveryGameAndItsPicturesThenOpensThePanel) {
    server.document = kGoodDocument;
    load("/games.xml");
    // An ASSERT, because the checks below index games 0 and 1.
    ASSERT_EQ(loader->nodeCount(), 2);
    EXPECT_TRUE(loader->allImagesLoaded());
    EXPECT_EQ(loader->numberOfIconLoaded(), 2);
    EXPECT_EQ(loader->numberOfFeatureImagesLoaded(), 2);
    const auto& games = loader->games();
    EXPECT_EQ(games[0].GameName, "Orbit Dash");
    EXPECT_FLOAT_EQ(games[0].starsFill, 0.7f);
    EXPECT_FLOAT_EQ(games[1].starsFill, 1.0f);
    // Stops the test before the next line dereferences an empty picture.
    ASSERT_TRUE(games[0].Icon);
    EXPECT_EQ(games[0].Icon->width, 8);
    ASSERT_TRUE(games[1].featureGraphic);

    // With every picture loaded, the click opens the panel, hides the button and requests no link.
    // The link opened below then comes from the game click alone, whose index counts from 0.
    loader->OnMoreButtonClick();
    EXPECT_TRUE(loader->MoreGamePanel->activeSelf());
    EXPECT_FALSE(loader->MoreGameButton->activeSelf());
    EXPECT_TRUE(plugin->linkRequests().empty());
    loader->OnGameClick(1);
    ASSERT_EQ(plugin->openedLinks().size(), 1u);
    EXPECT_EQ(plugin->openedLinks()[0], "market://details?id=com.example.tile");
}

TEST_F(XmlLoaderTest, AFaultyGameIsSkippedOrMendedAndTheRestIsBuilt) {
    server.document = R"(<root>
  <game><n>Four Fields</n><s>4</s><i>{base}/icon.png</i><f>{base}/feature.png</f></game>
  <game><n>No Number</n><s>lots</s><i>{base}/icon.png</i><f>{base}/feature.png</f><l>https://x.example/a</l></game>
  <game><n>Bad Link</n><s>2</s><i>{base}/icon.png</i><f>{base}/feature.png</f><l>javascript:alert(1)</l></game>
</root>)";
    // Taken before the load, so that only lines logged from here on are counted.
    const auto seq = plat::log::nextSeq();
    load("/games.xml");
    // Three games go in and two are kept. The first has no link element and is dropped, so the
    // rest move up: index 0 is "No Number" and index 1 is "Bad Link". The log line counts from 1
    // instead.
    ASSERT_EQ(loader->nodeCount(), 2);
    EXPECT_EQ(loader->games()[0].GameName, "No Number");
    // A rating that is not a number keeps the game with no stars, while the next game's 2 gives 2
    // / 5 = 0.4.
    EXPECT_FLOAT_EQ(loader->games()[0].starsFill, 0.0f);
    EXPECT_FLOAT_EQ(loader->games()[1].starsFill, 0.4f);
    EXPECT_TRUE(loader->allImagesLoaded());
    EXPECT_EQ(kittest::countLines(seq, "------ MoreGames: game 1 has 4 child elements, 5 needed; skipped"), 1);
    // An unacceptable link does not remove its game at load time. The refusal comes with the
    // click: the request is recorded, but as not opened.
    loader->OnGameClick(1);
    ASSERT_EQ(plugin->linkRequests().size(), 1u);
    EXPECT_FALSE(plugin->linkRequests()[0].opened);
}

TEST_F(XmlLoaderTest, ADocumentThatDoesNotLoadLeavesTheFallbackPage) {
    // "": no document configured, so nothing is fetched.
    for (const char* path : {"/slow", "/drop", "/missing.xml", "/notxml", "/huge", "file:///etc/passwd", ""}) {
        SCOPED_TRACE(path);
        // The short limit of 0.3 seconds keeps the passes that wait for an answer brief.
        load(path, 0.3);
        EXPECT_EQ(loader->nodeCount(), 0);
        EXPECT_FALSE(loader->allImagesLoaded());
        // The plugin outlives each loader and its list grows with every pass, so the click is
        // measured against the count just before it.
        const std::size_t before = plugin->openedLinks().size();
        loader->OnMoreButtonClick();
        EXPECT_FALSE(loader->MoreGamePanel->activeSelf());
        ASSERT_EQ(plugin->openedLinks().size(), before + 1);
        EXPECT_EQ(plugin->openedLinks().back(), "https://spinner-arena.example/more-games");
        // The rig serves all passes, so this loader is destroyed and a frame run before the next
        // pass builds another.
        rig.engine.destroy(&loader->object());
        rig.frames(1);
    }
}

TEST_F(XmlLoaderTest, APictureThatDoesNotLoadKeepsThePanelClosed) {
    for (const char* picture : {"{base}/notpicture.png", "{base}/missing.png", "{base}/slow", "file:///etc/hosts",
                                "{base}/drop"}) {
        SCOPED_TRACE(picture);
        // Only the feature picture varies. The icon is good in each pass, so the counts of 1 icon
        // and 0 features pin the closed panel on that one picture, while the game itself still
        // counts as read.
        server.document = std::string("<root><game><n>A</n><s>1</s><i>{base}/icon.png</i><f>") + picture +
                          "</f><l>https://x.example/a</l></game></root>";
        load("/games.xml", 0.3);
        EXPECT_EQ(loader->nodeCount(), 1);
        EXPECT_EQ(loader->numberOfIconLoaded(), 1);
        EXPECT_EQ(loader->numberOfFeatureImagesLoaded(), 0);
        EXPECT_FALSE(loader->allImagesLoaded());
        loader->OnMoreButtonClick();
        EXPECT_FALSE(loader->MoreGamePanel->activeSelf());
        EXPECT_EQ(plugin->openedLinks().back(), "https://spinner-arena.example/more-games");
        rig.engine.destroy(&loader->object());
        rig.frames(1);
    }
}

TEST(XmlLoaderStars, ARatingFillsAFifthOfTheStarsPerPointWithinTheWhole) {
    // An empty fill means the text is no rating at all, which differs from a rating of 0.
    struct Case { const char* text; std::optional<float> fill; };
    // Numbers outside the scale are cut to it: 9 / 5 = 1.8 becomes 1, and -2 / 5 = -0.4 becomes 0.
    // Spaces around a number are accepted, but other trailing text, a decimal comma, "nan" and
    // "inf" are not.
    const Case cases[] = {{"3.5", 0.7f}, {"5", 1.0f}, {"0", 0.0f}, {" 4 ", 0.8f}, {"9", 1.0f}, {"-2", 0.0f},
                          {"", std::nullopt}, {"four", std::nullopt}, {"3,5", std::nullopt}, {"nan", std::nullopt},
                          {"inf", std::nullopt}, {"4stars", std::nullopt}};
    for (const Case& c : cases) {
        const auto fill = XmlLoader::showStars(c.text);
        // Once both sides agree on having a value, dereferencing the expected one below is valid
        // whenever the result holds one.
        ASSERT_EQ(fill.has_value(), c.fill.has_value()) << c.text;
        if (fill) {
            EXPECT_FLOAT_EQ(*fill, *c.fill) << c.text;
        }
    }
}

}  // namespace
