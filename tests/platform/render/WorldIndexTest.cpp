// The engine's index of world drawables: what a box finds, how it follows what objects announce
// (moves of the object or its parents, turns, scales, shows and hides, resizes, reparenting,
// destroys), and a frame drawn through it against the same frame found by walking the scene.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/internal/DrawLog.h"
#include "platform/render/internal/WorldIndex.h"
#include "platform/WhitePicture.h"

namespace {

using plat::Vec2;
using plat::Vec3;

class WorldIndexTest : public ::testing::Test {
protected:
    void SetUp() override { plat::Sprites::add("test/index", testutil::whitePicture(8, 8)); }

    plat::SpriteRenderer* sprite(Vec2 at, float size, plat::SceneObject* parent = nullptr) {
        plat::SceneObject* o = engine.createObject("sprite", parent);
        o->setLocalPosition({at.x, at.y, 0});
        auto* s = o->add<plat::SpriteRenderer>();
        s->sprite = plat::Sprites::get("test/index");
        s->setSize({size, size});
        return s;
    }
    /// Whether a small box around `at` finds `c` (each candidate once).
    bool finds(const plat::Component* c, Vec2 at, float half = 0.05f) {
        plat::WorldIndex& index = engine.worldIndex();
        index.refresh();
        std::vector<plat::Component*> found;
        index.query({{at.x - half, at.y - half}, {at.x + half, at.y + half}}, 0, found);
        std::vector<plat::Component*> once = found;
        std::sort(once.begin(), once.end());
        EXPECT_EQ(std::unique(once.begin(), once.end()), once.end()) << "a candidate comes once";
        return std::find(found.begin(), found.end(), c) != found.end();
    }

    plat::Engine engine{plat::EngineConfig{.headless = true}};
};

// A sprite is found from every box its reach (half its diagonal) overlaps, whichever cells it
// spans, and from no box it does not reach, in a cell it covers or not; the grid grows to take
// in what is placed far out.
TEST_F(WorldIndexTest, FindsWhatReachesTheBoxFromEveryCellItSpans) {
    const float cell = plat::WorldIndex::kCellSize;
    auto* small = sprite({1, 1}, 0.5f);                 // within one cell
    auto* corner = sprite({cell, cell}, 2.0f);          // on the corner of four cells
    auto* wide = sprite({-3 * cell, 0}, 4 * cell);      // across several cells each way
    auto* far = sprite({500, -300}, 1.0f);              // far outside where the grid began
    struct Case {
        const char* what;
        const plat::Component* drawable;
        Vec2 at;
        bool found;
    };
    const Case cases[] = {
        {"its centre", small, {1, 1}, true},
        {"just inside its reach", small, {1.5f, 1}, true},
        {"in the next cell, beyond its reach", small, {cell + 1, 1}, false},
        {"the corner's lower left cell", corner, {cell - 0.5f, cell - 0.5f}, true},
        {"the corner's upper right cell", corner, {cell + 0.5f, cell + 0.5f}, true},
        {"the corner's upper left cell", corner, {cell - 0.5f, cell + 0.5f}, true},
        {"the corner's lower right cell", corner, {cell + 0.5f, cell - 0.5f}, true},
        {"two cells past the corner", corner, {cell * 2.5f, cell}, false},
        {"a cell the corner covers, beyond its reach", corner, {1, 1}, false},
        {"the wide one's far left", wide, {-3 * cell - 2.5f * cell, 0}, true},
        {"the wide one's top", wide, {-3 * cell, 2.5f * cell}, true},
        {"cells beyond the wide one", wide, {-3 * cell, 7.5f * cell}, false},
        {"the far one", far, {500, -300}, true},
        {"not the far one near the middle", far, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(finds(c.drawable, c.at), c.found);
    }
    EXPECT_EQ(engine.worldIndex().size(), 4u);
}

// Each change an object announces moves its drawables (and those under it) in the index: the
// next refresh finds them where they are now, and no longer where they were.
TEST_F(WorldIndexTest, FollowsEveryChangeObjectsAnnounce) {
    plat::SceneObject* group = engine.createObject("group");
    auto* piece = sprite({30, 0}, 1.0f, group);
    plat::SceneObject* o = &piece->object();
    plat::SceneObject* labelObject = engine.createObject("label");
    labelObject->setLocalPosition({0, -40, 0});
    auto* label = labelObject->add<plat::TextLabel>();
    label->setText("a");
    label->setHeight(1.0f);
    struct Step {
        const char* what;
        std::function<void()> apply;
        const plat::Component* drawable;
        Vec2 now;      // found here afterwards, while shown
        Vec2 notHere;  // and not here (where it was, or beyond its new reach)
        bool shown;
    };
    const Step steps[] = {
        {"placed", [] {}, piece, {30, 0}, {0, 0}, true},
        {"its parent moved", [&] { group->setLocalPosition({0, 20, 0}); }, piece, {30, 20}, {30, 0}, true},
        {"its parent turned a half turn", [&] { group->setLocalEuler({0, 0, 180}); }, piece, {-30, 20}, {30, 20}, true},
        {"its parent halved", [&] { group->setLocalScale(0.5f); }, piece, {-15, 20}, {-30, 20}, true},
        {"turned itself, in place", [&] { o->setLocalEuler({0, 0, 45}); }, piece, {-15, 20}, {-30, 20}, true},
        {"hidden", [&] { o->setActive(false); }, piece, {-15, 20}, {-15, 20}, false},
        {"moved while hidden, then shown", [&] { o->setLocalPosition({0, 0, 0}); o->setActive(true); }, piece,
         {0, 20}, {-15, 20}, true},
        {"its parent hidden", [&] { group->setActive(false); }, piece, {0, 20}, {0, 20}, false},
        {"its parent shown again", [&] { group->setActive(true); }, piece, {0, 20}, {-15, 20}, true},
        {"switched off", [&] { piece->setEnabled(false); }, piece, {0, 20}, {0, 20}, false},
        {"switched on", [&] { piece->setEnabled(true); }, piece, {0, 20}, {-15, 20}, true},
        // reaching 3.8 at its parent's half scale, held as reaching a quarter more (4.7), which
        // it may grow into
        {"grown", [&] { piece->setSize({10, 10}); }, piece, {0, 20 + 3.5f}, {0, 20 + 5.0f}, true},
        {"taken out of its parent where it stands, which then moves on",
         [&] { o->setParent(nullptr); group->setLocalPosition({50, 50, 0}); }, piece, {0, 20 + 7}, {50, 50}, true},
        {"a label's longer text reaches farther", [&] { label->setText("a longer name"); }, label, {12, -40}, {60, -40},
         true},
        {"a label made taller", [&] { label->setHeight(2.0f); }, label, {24, -40}, {60, -40}, true},
    };
    EXPECT_FALSE(finds(label, {12, -40})) << "a short text reaches less far";
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.apply();
        EXPECT_EQ(finds(s.drawable, s.now), s.shown);
        if (!(s.now == s.notHere)) {
            EXPECT_FALSE(finds(s.drawable, s.notHere));
        }
    }

    // Moved and destroyed in the same frame: out of the index before it is freed.
    plat::WorldIndex& index = engine.worldIndex();
    ASSERT_EQ(index.size(), 2u);
    o->setLocalPosition({5, 5, 0});
    engine.destroy(o);
    engine.runFrame();
    index.refresh();
    std::vector<plat::Component*> found;
    index.query({{0, 2}, {20, 40}}, 0, found);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(index.size(), 1u);
    // A drawable destroyed alone, its object kept.
    engine.destroy(label);
    engine.runFrame();
    found.clear();
    index.refresh();
    index.query({{-20, -60}, {20, -20}}, 0, found);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(index.size(), 0u);
}

// A drawable alone on its object that moves in small steps, by itself as food glides to its
// place or with the object it hangs off as a spinner's picture does, is found where it stands
// after every step and not where it stood, whether a step stays inside its cells, crosses into
// others or its container moved in between; and as far as it reaches when its container grows.
TEST_F(WorldIndexTest, FollowsSmallStepsInsideAndAcrossItsCells) {
    plat::SceneObject* pool = engine.createObject("pool");
    auto* piece = sprite({1.5f, 1.5f}, 1.0f, pool);
    plat::SceneObject* o = &piece->object();
    struct Glide {
        const char* what;
        Vec2 from, step;
        int steps;
        Vec3 poolAt;  // where the container stands when the glide starts
        bool poolMoves;  // the steps move the container rather than the drawable's own object
    };
    const Glide glides[] = {
        {"inside one cell", {1.5f, 1.5f}, {0.1f, 0.05f}, 10, {0, 0, 0}, false},
        {"across a cell border", {2.0f, 1.5f}, {0.3f, 0}, 15, {0, 0, 0}, false},
        {"across two borders at once, backwards", {5.0f, 5.0f}, {-0.25f, -0.25f}, 16, {0, 0, 0}, false},
        {"under a container that moved", {1.5f, 1.5f}, {0.2f, 0.1f}, 12, {10, -3, 0}, false},
        {"far out, where the grid grows", {300, -200}, {0.4f, 0.4f}, 12, {0, 0, 0}, false},
        {"carried by its container, inside and across cells", {1.5f, 1.5f}, {0.3f, 0.2f}, 15, {0, 0, 0}, true},
    };
    for (const Glide& g : glides) {
        SCOPED_TRACE(g.what);
        pool->setLocalPosition(g.poolAt);
        Vec2 shift{g.poolAt.x, g.poolAt.y};
        Vec2 at = g.from;
        o->setLocalPosition({at.x, at.y, 0});
        for (int i = 0; i < g.steps; ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            if (g.poolMoves) {
                shift = shift + g.step;
                pool->setLocalPosition({shift.x, shift.y, 0});
            } else {
                at = at + g.step;
                o->setLocalPosition({at.x, at.y, 0});
            }
            EXPECT_TRUE(finds(piece, at + shift));
            EXPECT_TRUE(finds(piece, at + shift + Vec2{0.9f, 0}));   // the edge of its reach of 0.96
            EXPECT_FALSE(finds(piece, at + shift + Vec2{1.1f, 0}));  // just beyond it
        }
    }
    // Turned with its container: it swings round the container's centre, inside and across
    // cells, and is found wherever the turn has carried it.
    pool->setLocalPosition({0, 0, 0});
    o->setLocalPosition({3.0f, 0.5f, 0});
    for (int i = 1; i <= 24; ++i) {
        SCOPED_TRACE("turned " + std::to_string(15 * i) + " degrees");
        pool->setLocalEuler({0, 0, 15.0f * static_cast<float>(i)});
        const Vec2 at = o->position().xy();
        EXPECT_TRUE(finds(piece, at));
        EXPECT_TRUE(finds(piece, at + Vec2{0.9f, 0}));
        EXPECT_FALSE(finds(piece, at + Vec2{1.1f, 0}));
    }
    pool->setLocalEuler({0, 0, 0});
    // Grown with its container: it reaches twice as far (1.66 with the index's slack), and is
    // found there; it is held as reaching a quarter more, which it may grow into.
    pool->setLocalScale(2.0f);
    const Vec2 now = o->position().xy();
    EXPECT_TRUE(finds(piece, now + Vec2{1.6f, 0}));
    EXPECT_FALSE(finds(piece, now + Vec2{2.2f, 0}));
}

// A body that draws nothing itself carries a picture, a tag and a head on a stalk of its own
// (nested); it glides in small steps inside and across cells while, at every step, something
// under it changes a little: a child drifts on it, the body or the stalk turns, the picture
// shrinks, grows or pulses, the tag is resized, the body grows. After every step each piece is
// found where it stands and, unless its size changed (it may then be held as reaching as far as
// before, or a little farther than it does), not just beyond its reach.
TEST_F(WorldIndexTest, ABodyCarriesWhatHangsOffItInsideAndAcrossCells) {
    plat::SceneObject* body = engine.createObject("body");
    auto* picture = sprite({0, 0}, 1.0f, body);
    auto* tag = sprite({0, 0.6f}, 1.0f, body);
    plat::SceneObject* stalk = engine.createObject("stalk", body);
    stalk->setLocalPosition({0.4f, 0, 0});
    auto* head = sprite({0.5f, 0}, 1.0f, stalk);
    const plat::SpriteRenderer* pieces[] = {picture, tag, head};
    struct Change {
        const char* what;
        std::function<void(float)> step;  // given the step's number
        bool resized;  // only where it stands is checked
    };
    const Change changes[] = {
        {"nothing else", [](float) {}, false},
        {"the tag drifts on the body", [&](float i) { tag->object().setLocalPosition({0.3f * i, 0.6f, 0}); }, false},
        {"the head drifts on its stalk", [&](float i) { head->object().setLocalPosition({0.5f - 0.45f * i, 0.2f * i, 0}); }, false},
        {"the body turns", [&](float i) { body->setLocalEuler({0, 0, 7 * i}); }, false},
        {"the stalk turns", [&](float i) { stalk->setLocalEuler({0, 0, -9 * i}); }, false},
        {"the picture shrinks", [&](float i) { picture->object().setLocalScale(1 - 0.03f * i); }, true},
        {"the picture grows", [&](float i) { picture->object().setLocalScale(1 + 0.05f * i); }, true},
        {"the picture pulses", [&](float i) { picture->object().setLocalScale(1 + 0.3f * std::sin(i)); }, true},
        {"the tag is made larger", [&](float i) { tag->setSize({1 + 0.05f * i, 1 + 0.05f * i}); }, true},
        {"the body grows", [&](float i) { body->setLocalScale(1 + 0.04f * i); }, true},
    };
    const Vec2 step{0.3f, 0.2f};
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        body->setLocalPosition({1.5f, 1.5f, 0});
        for (int i = 0; i < 16; ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            c.step(static_cast<float>(i));
            body->setLocalPosition({1.5f + step.x * static_cast<float>(i), 1.5f + step.y * static_cast<float>(i), 0});
            for (const plat::SpriteRenderer* p : pieces) {
                const Vec2 where = p->object().position().xy();
                const float reach = 0.5f * std::sqrt(2.0f) * p->size().x * p->object().lossyScale().x + 0.25f;
                EXPECT_TRUE(finds(p, where));
                for (Vec2 side : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}}) {
                    EXPECT_TRUE(finds(p, where + side * (reach - 0.06f)));
                    if (!c.resized) {
                        EXPECT_FALSE(finds(p, where + side * (reach + 0.1f)));
                    }
                }
            }
        }
    }
}

// A body held with what it carries, all in one cell, lets go when something on it changes so
// that a later move of the body alone, small enough to stay in the box it had, would carry a
// piece out of its cells: each piece is still found as far as it reaches after that move.
TEST_F(WorldIndexTest, ABodyLetsGoOfItsBoxWhenWhatItCarriesChanges) {
    struct Case {
        const char* what;
        std::function<void(plat::SceneObject& body, plat::SpriteRenderer& tag, plat::SceneObject& stalk)> change;
        Vec2 bodyMove;
    };
    const Case cases[] = {
        {"the tag moved on the body, inside its own box",
         [](plat::SceneObject&, plat::SpriteRenderer& tag, plat::SceneObject&) { tag.object().setLocalPosition({0.9f, 0, 0}); },
         {0.4f, 0}},
        {"the body turned a little", [](plat::SceneObject& body, plat::SpriteRenderer&, plat::SceneObject&) { body.setLocalEuler({0, 0, 30}); },
         {0, 0.9f}},
        {"the tag made larger", [](plat::SceneObject&, plat::SpriteRenderer& tag, plat::SceneObject&) { tag.setSize({1.77f, 1.77f}); },
         {-0.9f, 0}},
        {"the stalk moved on the body, inside its box",
         [](plat::SceneObject&, plat::SpriteRenderer&, plat::SceneObject& stalk) { stalk.setLocalPosition({0.4f, 0, 0}); },
         {0.4f, 0}},
        {"the body grew", [](plat::SceneObject& body, plat::SpriteRenderer&, plat::SceneObject&) { body.setLocalScale(1.5f); },
         {-0.9f, 0}},
        {"the body moved out of its box and grew before it was looked at",
         [](plat::SceneObject& body, plat::SpriteRenderer&, plat::SceneObject&) {
             body.setLocalPosition({2.9f, 2, 0});
             body.setLocalScale(1.6f);
         },
         {0.9f, 0}},
        {"a piece put on the body",
         [this](plat::SceneObject& body, plat::SpriteRenderer&, plat::SceneObject&) { sprite({0.9f, 0}, 1.0f, &body); },
         {0.4f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::SceneObject* body = engine.createObject("body");
        body->setLocalPosition({2, 2, 0});  // the middle of a cell
        sprite({0, 0}, 1.0f, body);
        auto* tag = sprite({0, 0}, 1.0f, body);
        plat::SceneObject* stalk = engine.createObject("stalk", body);
        auto* head = sprite({0.6f, 0}, 1.0f, stalk);
        body->setLocalPosition({2, 2, 0});  // a move: the body is looked at, and held
        EXPECT_TRUE(finds(head, {2.6f, 2}));
        c.change(*body, *tag, *stalk);
        EXPECT_TRUE(finds(tag, tag->object().position().xy()));
        body->setLocalPosition({2 + c.bodyMove.x, 2 + c.bodyMove.y, 0});
        std::vector<const plat::SpriteRenderer*> pieces;
        std::function<void(plat::SceneObject&)> collect = [&](plat::SceneObject& o) {
            if (const auto* p = o.get<plat::SpriteRenderer>()) pieces.push_back(p);
            for (plat::SceneObject* child : o.children()) collect(*child);
        };
        collect(*body);
        for (const plat::SpriteRenderer* p : pieces) {
            const Vec2 where = p->object().position().xy();
            const float reach = 0.5f * std::sqrt(2.0f) * p->size().x * p->object().lossyScale().x + 0.25f;
            for (Vec2 side : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}})
                EXPECT_TRUE(finds(p, where + side * (reach - 0.06f)));
        }
        engine.destroy(body);
        engine.runFrame();
    }
}

// What reaches too far for the grid, what lies beyond it and particle effects (their particles
// fly free of their object) are found from any box.
TEST_F(WorldIndexTest, WideFarAndParticleDrawablesAreFoundEverywhere) {
    auto* huge = sprite({0, 0}, 2000.0f);
    auto* beyond = sprite({1e7f, 0}, 1.0f);
    plat::SceneObject* burst = engine.createObject("burst");
    burst->setLocalPosition({300, 300, 0});
    auto* particles = burst->add<plat::ParticleEffect>();
    for (Vec2 at : {Vec2{0, 0}, Vec2{-120, 80}, Vec2{900, -900}}) {
        SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.y));
        EXPECT_TRUE(finds(huge, at));
        EXPECT_TRUE(finds(beyond, at));
        EXPECT_TRUE(finds(particles, at));
    }
    burst->setActive(false);
    EXPECT_FALSE(finds(particles, {0, 0}));
}

// What stands on or hangs off a dynamic body, which the renderer may draw shifted between the
// body's last two steps, is found as far off as the shift asked for; anything else is not.
TEST_F(WorldIndexTest, WhatHangsOffABodyIsFoundAsFarAsItMayBeDrawnShifted) {
    plat::SceneObject* body = engine.createObject("body");
    body->add<plat::CircleCollider>(0.5f, plat::BodyKind::Dynamic, false);
    auto* onBody = sprite({0, 0}, 1.0f, body);
    auto* still = sprite({0, 0}, 1.0f);
    plat::WorldIndex& index = engine.worldIndex();
    struct Case {
        const char* what;
        float shift;
        bool onBodyFound, stillFound;
    };
    const Case cases[] = {
        {"no shift", 0, false, false},
        {"shifted less than the gap", 1, false, false},
        {"shifted across the gap", 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        index.refresh();
        std::vector<plat::Component*> found;
        index.query({{2.5f, -1}, {4, 1}}, c.shift, found);  // 2.5 off both: beyond their reach of 0.96
        EXPECT_EQ(std::count(found.begin(), found.end(), onBody) == 1, c.onBodyFound);
        EXPECT_EQ(std::count(found.begin(), found.end(), still) == 1, c.stillFound);
    }
}

// --- a frame through the index against the full walk --------------------------------------

/// A renderer of its own on a software target, so two can draw the same frames side by side.
struct Target {
    static constexpr int kWidth = 480, kHeight = 270;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<plat::Renderer> renderer = std::make_unique<plat::Renderer>(sdl);
    plat::DrawLog log;
    Target() { renderer->setDrawLog(&log); }
    ~Target() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    std::vector<std::uint32_t> draw(plat::Engine& engine) {
        renderer->drawFrame(engine, {kWidth, kHeight}, /*interpolate=*/true);
        std::vector<std::uint32_t> px(static_cast<std::size_t>(kWidth * kHeight));
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), kWidth * 4);
        return px;
    }
};

/// One draw of the log, told apart from another by what it shows and where.
std::string describe(const plat::DrawLog::Call& c) {
    return std::to_string(c.target.x) + "," + std::to_string(c.target.y) + " " + std::to_string(c.target.w) + "x" +
           std::to_string(c.target.h) + " colour " + std::to_string(c.color.r) + "/" + std::to_string(c.color.g) + "/" +
           std::to_string(c.color.b) + "/" + std::to_string(c.color.a) + " tint " + std::to_string(c.picture.tint.r) +
           "/" + std::to_string(c.picture.tint.g) + "/" + std::to_string(c.picture.tint.b) + " angle " +
           std::to_string(c.picture.angle) + (c.fill ? " fill" : "") + " vertices " + std::to_string(c.vertexCount);
}

// A seeded scene of overlapping sprites (many of one sorting order and depth, so hierarchy order
// decides), nested groups, labels and bodies the physics moves (drawn between their steps), each
// carrying a picture, a name and a head on a stalk, changes every frame in every way the index
// follows; each frame drawn through the index has the full walk's draws, in its order, and its
// pixels.
TEST(WorldIndexPicture, AFrameThroughTheIndexIsTheFullWalksFrame) {
    plat::Engine engine{plat::EngineConfig{.headless = true}};
    plat::Sprites::add("test/index", testutil::whitePicture(8, 8));
    auto* camera = engine.createObject("Main Camera")->add<plat::Camera>();
    camera->orthographicSize = 5;
    std::mt19937 random(25);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(std::uniform_int_distribution<int>(0, static_cast<int>(n) - 1)(random)); };

    std::vector<plat::Ref<plat::SceneObject>> groups, pieces;
    for (int i = 0; i < 6; ++i) {
        plat::SceneObject* parent = i >= 3 ? groups[static_cast<std::size_t>(i - 3)].get() : nullptr;
        plat::SceneObject* g = engine.createObject("group" + std::to_string(i), parent);
        g->setLocalPosition({uniform(-4, 4), uniform(-3, 3), 0});
        groups.emplace_back(g);
    }
    auto addPiece = [&] {
        plat::SceneObject* parent = pick(4) == 0 ? nullptr : groups[pick(groups.size())].get();
        plat::SceneObject* o = engine.createObject("piece", parent);
        o->setLocalPosition({uniform(-14, 14), uniform(-9, 9), pick(3) == 0 ? -0.1f : 0.0f});
        if (pick(8) == 0) {
            auto* t = o->add<plat::TextLabel>();
            t->setText(pick(2) == 0 ? "7" : "Blaze");
            t->setHeight(uniform(0.3f, 1.0f));
        } else {
            auto* s = o->add<plat::SpriteRenderer>();
            s->sprite = plat::Sprites::get("test/index");
            s->setSize({uniform(0.3f, 3), uniform(0.3f, 3)});
            s->sortingOrder = static_cast<int>(pick(2));
            s->setTint(plat::Color{uniform(0, 1), uniform(0, 1), uniform(0, 1), pick(3) == 0 ? 0.6f : 1.0f});
            if (pick(5) == 0) s->setEnabled(false);
        }
        pieces.emplace_back(o);
    };
    for (int i = 0; i < 240; ++i) addPiece();
    // Bodies the physics moves, drawn between their steps, with a sprite and a label on each.
    std::vector<plat::CircleCollider*> bodies;
    for (int i = 0; i < 40; ++i) {
        plat::SceneObject* b = engine.createObject("body");
        b->setLocalPosition({uniform(-12, 12), uniform(-8, 8), 0});
        bodies.push_back(b->add<plat::CircleCollider>(0.4f, plat::BodyKind::Dynamic, false));
        auto* s = engine.createObject("image", b)->add<plat::SpriteRenderer>();
        s->sprite = plat::Sprites::get("test/index");
        s->setSize({1.2f, 1.2f});
        s->setTint(plat::Color{uniform(0, 1), uniform(0, 1), uniform(0, 1), 1});
        engine.createObject("name", b)->add<plat::TextLabel>()->setText("Comet");
        // and a head on a stalk of its own
        plat::SceneObject* stalk = engine.createObject("stalk", b);
        plat::SceneObject* head = engine.createObject("head", stalk);
        head->setLocalPosition({0.5f, 0, 0});
        auto* h = head->add<plat::SpriteRenderer>();
        h->sprite = plat::Sprites::get("test/index");
        h->setSize({0.5f, 0.5f});
    }

    auto anyPiece = [&]() -> plat::SceneObject* {
        std::erase_if(pieces, [](const plat::Ref<plat::SceneObject>& r) { return !r || r->isDestroyed(); });
        return pieces.empty() ? nullptr : pieces[pick(pieces.size())].get();
    };
    const std::vector<std::function<void()>> changes = {
        [&] { if (auto* o = anyPiece()) o->setLocalPosition({uniform(-14, 14), uniform(-9, 9), o->localPosition().z}); },
        [&] { groups[pick(groups.size())]->setLocalPosition({uniform(-5, 5), uniform(-4, 4), 0}); },
        [&] { groups[pick(groups.size())]->setLocalEuler({0, 0, uniform(-180, 180)}); },
        [&] { groups[pick(groups.size())]->setLocalScale(uniform(0.5f, 1.6f)); },
        [&] { if (auto* o = anyPiece()) o->setActive(!o->activeSelf()); },
        [&] { groups[pick(groups.size())]->setActive(pick(3) != 0); },
        [&] { if (auto* o = anyPiece()) if (auto* s = o->get<plat::SpriteRenderer>()) s->setEnabled(!s->enabled()); },
        [&] { if (auto* o = anyPiece()) if (auto* s = o->get<plat::SpriteRenderer>()) s->setSize({uniform(0.3f, 4), uniform(0.3f, 4)}); },
        [&] { if (auto* o = anyPiece()) o->setParent(pick(3) == 0 ? nullptr : groups[pick(groups.size())].get(), pick(2) == 0); },
        [&] { if (auto* o = anyPiece()) o->setSiblingIndex(static_cast<int>(pick(40))); },
        [&] { if (auto* o = anyPiece()) engine.destroy(o); },
        [&] { if (auto* o = anyPiece()) if (auto* t = o->get<plat::TextLabel>()) t->setText(t->text() + "0"); },
        [&] { if (auto* o = anyPiece()) if (auto* s = o->get<plat::SpriteRenderer>()) engine.destroy(s); },
        [&] { addPiece(); },
        [&] { camera->object().setLocalPosition({uniform(-6, 6), uniform(-4, 4), -10}); },
        [&] { camera->orthographicSize = uniform(3, 9); },
        [&] { bodies[pick(bodies.size())]->movePosition({uniform(-10, 10), uniform(-6, 6)}); },
        [&] { bodies[pick(bodies.size())]->object().setLocalPosition({uniform(-10, 10), uniform(-6, 6), 0}); },
        // What a body carries moves on it or turns with it, and pulses.
        [&] {
            plat::SceneObject& b = bodies[pick(bodies.size())]->object();
            b.child(static_cast<int>(pick(static_cast<std::size_t>(b.childCount()))))->setLocalPosition({uniform(-1, 1), uniform(-1, 1), 0});
        },
        [&] { bodies[pick(bodies.size())]->object().setLocalEuler({0, 0, uniform(-180, 180)}); },
        [&] { bodies[pick(bodies.size())]->object().child(0)->setLocalScale(uniform(0.7f, 1.4f)); },
        [&] { bodies[pick(bodies.size())]->object().child(2)->setLocalEuler({0, 0, uniform(-180, 180)}); },
        [&] { if (auto* o = anyPiece()) o->setLocalScale(o->localScale().x * uniform(0.8f, 1.25f)); },
        // A group glides a little, mostly staying in its cells.
        [&] {
            plat::SceneObject& g = *groups[pick(groups.size())];
            g.setLocalPosition(g.localPosition() + Vec3{uniform(-0.3f, 0.3f), uniform(-0.3f, 0.3f), 0});
        },
    };

    Target throughIndex, byWalk;
    byWalk.renderer->setFullWalk(true);
    for (int frame = 0; frame < 90; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        for (int i = 0; i < 12; ++i) changes[pick(changes.size())]();
        // The bodies drift, most in small steps and some by up to a jump's length a step, so
        // their drawn places lag behind.
        for (plat::CircleCollider* b : bodies) {
            const float drift = pick(4) == 0 ? 2.5f : 0.2f;
            b->movePosition(b->bodyPosition() + Vec2{uniform(-drift, drift), uniform(-drift, drift)});
        }
        engine.runFrame();
        const std::vector<std::uint32_t> walked = byWalk.draw(engine);
        const std::vector<std::uint32_t> indexed = throughIndex.draw(engine);
        ASSERT_EQ(throughIndex.log.calls.size(), byWalk.log.calls.size());
        for (std::size_t i = 0; i < byWalk.log.calls.size(); ++i)
            ASSERT_EQ(describe(throughIndex.log.calls[i]), describe(byWalk.log.calls[i])) << "draw " << i;
        ASSERT_TRUE(indexed == walked) << "the pixels differ";
    }
}

}  // namespace
