// Name and path resolution of the automation console: ancestor chains, visible objects first,
// hierarchy order, kept objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/console/ObjectQuery.h"
#include "platform/core/Engine.h"

using console::ObjectQuery;

namespace {

TEST(ObjectQueryPath, SplitsNamesAndRejectsEmptyOnes) {
    struct Case { std::string path; std::vector<std::string> names; };
    // One empty segment rejects the whole path: "a//c" gives an empty list, not {"a", "c"}, and a
    // leading or trailing slash does the same.
    const Case cases[] = {
        {"homeBtn", {"homeBtn"}},
        {"ResultPage/homeBtn", {"ResultPage", "homeBtn"}},
        {"a/b/c", {"a", "b", "c"}},
        {"", {}},
        {"a//c", {}},
        {"/a", {}},
        {"a/", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ObjectQuery::splitPath(c.path), c.names) << c.path;
}

// Canvas
//   ResultPage
//     panel
//       homeBtn        <- hidden page
//   menuPageHandler
//     homeBtn          <- visible
//   label
class ObjectQueryTest : public ::testing::Test {
protected:
    // Creation order matters here: ResultPage comes before menuPageHandler, so resultHome precedes
    // menuHome wherever the tests expect hierarchy order.
    ObjectQueryTest() {
        canvas = engine.createObject("Canvas");
        result = engine.createObject("ResultPage", canvas);
        panel = engine.createObject("panel", result);
        resultHome = engine.createObject("homeBtn", panel);
        menu = engine.createObject("menuPageHandler", canvas);
        menuHome = engine.createObject("homeBtn", menu);
        label = engine.createObject("label", canvas);
    }
    // Members are built before the constructor body runs, so the engine is ready when the objects
    // are created. Each test gets its own fixture, so hiding or destroying objects in one cannot
    // affect another.
    plat::Engine engine{plat::EngineConfig{}};
    plat::SceneObject *canvas, *result, *panel, *resultHome, *menu, *menuHome, *label;
};

// The last name must be the object itself; the names before it must appear among its ancestors in
// order, with gaps allowed. "Canvas/panel/homeBtn" passes over ResultPage and still finds
// resultHome.
TEST_F(ObjectQueryTest, PathNamesAncestorsNotOnlyParents) {
    struct Case { std::string path; plat::SceneObject* expected; };
    const Case cases[] = {
        {"ResultPage/homeBtn", resultHome},        // grandparent
        {"Canvas/ResultPage/homeBtn", resultHome},
        {"Canvas/panel/homeBtn", resultHome},      // skips a level
        {"menuPageHandler/homeBtn", menuHome},
        {"Canvas/label", label},
    };
    for (const Case& c : cases) EXPECT_EQ(ObjectQuery::resolve(engine, c.path), c.expected) << c.path;
}

TEST_F(ObjectQueryTest, WrongOrderOrMissingAncestorMatchesNothing) {
    // Most of these names exist in the tree, so only their relation can rule the path out: label
    // is a sibling of the pages, not an ancestor of a homeBtn.
    for (const char* path : {"homeBtn/ResultPage", "panel/ResultPage/homeBtn", "menuPageHandler/panel/homeBtn",
                             "nowhere", "ResultPage/nowhere", "label/homeBtn"})
        EXPECT_EQ(ObjectQuery::resolve(engine, path), nullptr) << path;
}

TEST_F(ObjectQueryTest, VisibleMatchWinsOverEarlierHiddenOne) {
    // Only the page is switched off, two levels above resultHome, so visibility has to take
    // ancestors into account.
    result->setActive(false);
    EXPECT_EQ(ObjectQuery::resolve(engine, "homeBtn"), menuHome);
    // Both visible: the first in hierarchy order.
    result->setActive(true);
    EXPECT_EQ(ObjectQuery::resolve(engine, "homeBtn"), resultHome);
    // None visible: still the first in hierarchy order.
    canvas->setActive(false);
    EXPECT_EQ(ObjectQuery::resolve(engine, "homeBtn"), resultHome);
}

TEST_F(ObjectQueryTest, FindAllKeepsHierarchyOrderAndIncludesKeptObjects) {
    // Kit has no parent and is created after the canvas tree, so its button comes last in the
    // expected list.
    plat::SceneObject* kit = engine.createObject("Kit");
    kit->keepAcrossLoads();
    plat::SceneObject* keptHome = engine.createObject("homeBtn", kit);
    EXPECT_EQ(ObjectQuery::findAll(engine, "homeBtn"),
              (std::vector<plat::SceneObject*>{resultHome, menuHome, keptHome}));
    // A hidden scene leaves the kept one as the visible match.
    canvas->setActive(false);
    EXPECT_EQ(ObjectQuery::resolve(engine, "homeBtn"), keptHome);
}

TEST_F(ObjectQueryTest, ObjectsMarkedForDestructionAreGone) {
    // No frame runs between the call and the query, so the mark alone must exclude menu, and
    // menuHome along with it.
    engine.destroy(menu);
    EXPECT_EQ(ObjectQuery::findAll(engine, "homeBtn"), (std::vector<plat::SceneObject*>{resultHome}));
}

}  // namespace
