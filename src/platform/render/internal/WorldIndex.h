// The engine's index of the world's drawables (sprites, labels, particle effects) by where they
// reach, so a frame finds what may be on screen without walking the scene:
//
//   WorldIndex& index = engine.worldIndex();
//   index.refresh();                                  // brings the marked objects up to date
//   index.query({{-10, -6}, {10, 6}}, candidates);    // every drawable that may reach the box
//
// Objects announce what changes their drawables: a move, scale or turn of the object or of an
// ancestor, showing or hiding, a drawable added, switched, destroyed or resized. Each marks the
// object once (SceneObject::markDrawables) until the next refresh, which looks again at the
// marked objects and what lies under them, and at nothing else: what stands still (food, walls,
// floor tiles) costs nothing from frame to frame. The engine takes a drawable out at once when
// it is freed.
//
// Most of what moves stays in its cells from frame to frame (food gliding to its place, a
// spinner's picture, head and labels carried by its body). An object whose one drawable is all
// that lies under it is given the box its position may move in while the drawable's reach stays
// in the same cells: a move of its own inside that box is not announced, and a look that finds
// it moved there, with nothing but moves announced above it, leaves its drawable as placed. A
// query takes such a drawable as reaching as far as it may from anywhere in that box, and looks
// where its object stands only when that decides whether it reaches the box asked for. An object
// that draws nothing itself (a spinner's body) is given the box in which each child it carries
// stays inside its own, so the body's moves there cost no look at any of them; a turn or a scale
// of what carries them, or a change below, takes those boxes back. A drawable that shrinks, or
// grows no farther than the reach its box was made for (a coin's pulse), stays where it is; one
// placed anew because it grew is given a quarter more reach to grow into.
//
// A uniform grid of square cells over the world holds each live drawable (enabled, on a shown
// object) in every cell its reach overlaps, and a second grid of cells four times as large the
// ones that reach across more than a few fine cells and everything on or under a dynamic body
// (a spinner's picture, head and labels, which move with it); a grid grows to take in what is
// placed outside it. A drawable whose reach spans too many cells, or lies too far out for the grid, and every
// particle effect (its particles fly free of its object) is a candidate for every box. A query
// returns each drawable of the cells it covers whose reach overlaps the box, and every
// candidate everywhere, each once, in no particular order: the renderer decides what is on
// screen and in what order it is drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace plat {

class Component;

class WorldIndex {
public:
    /// A box of the world, in world units.
    struct Box {
        Vec2 min, max;
    };
    /// The side of a cell in world units.
    static constexpr float kCellSize = 4.0f;

    /// How far from its centre a sprite drawn `size` large may reach, turned any way (the same
    /// in pixels or world units).
    static float spriteReach(Vec2 size) { return (size.x + size.y) * 0.75f; }
    /// How far from its centre a label of `lineHeight` and `characters` may reach.
    static float labelReach(float lineHeight, std::size_t characters) {
        return lineHeight * (1.0f + static_cast<float>(characters));
    }

    WorldIndex() = default;
    WorldIndex(const WorldIndex&) = delete;
    WorldIndex& operator=(const WorldIndex&) = delete;

    /// Marks an object whose drawables, or drawables under it, changed (SceneObject calls it).
    void mark(SceneObject& object);
    /// Takes a drawable out at once: it is about to be freed.
    void forget(Component& drawable);
    /// Drops the marked objects that the destroy phase took out of the scene.
    void dropDetached();
    /// Looks again at every marked object and what lies under it.
    void refresh();
    /// Adds to `out` every live drawable whose reach overlaps `box` (grown by `shift` a side
    /// for one on or under a dynamic body, which the renderer may draw up to that far from its
    /// place), each once, as of the last refresh, and every one that is a candidate everywhere.
    void query(const Box& box, float shift, std::vector<Component*>& out);
    /// Whether the box an object was held in still holds where it stands: every drawable on and
    /// under it stays in its cells. `resized` when its own drawable may reach farther now, which
    /// it may as long as it reaches no farther than the box was made for.
    static bool stillHeld(const SceneObject& object, bool resized);
    /// How many drawables the index holds.
    std::size_t size() const { return entries_.size() - free_.size(); }

private:
    /// The cells a drawable covers in one of the grids, inclusive; `everywhere` when it is in
    /// none but a candidate for every box.
    struct Cells {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        int level = 0;  // which grid
        bool everywhere = false;
        bool operator==(const Cells&) const = default;
        bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    };
    /// A uniform grid: width × height cells of `side` world units from the cell (originX,
    /// originY) on, row by row, each the entries that reach into it.
    struct Grid {
        float side = kCellSize;
        float perUnit = 1 / kCellSize;  // cells a world unit
        int originX = 0, originY = 0, width = 0, height = 0;
        std::vector<std::vector<std::uint32_t>> cells;
        int cellOf(float v) const;
        bool holds(const Cells& c) const;
        bool growFor(const Cells& c);
        std::vector<std::uint32_t>& cell(int x, int y);
    };
    struct Entry {
        Component* drawable = nullptr;
        Box reach;  // where it may reach, as of the last refresh (held: wherever it may be moved)
        Cells cells;
        bool onBody = false;  // on or under an object with a dynamic collider
        // Its object may move within its cells unannounced (see hold): where it reaches is then
        // worked out from where the object stands when a query needs to know.
        bool held = false;
        float radius = 0;  // how far from its object's position it reaches
        std::size_t listed = 0;  // its place in everywhere_, when it is there
        std::uint64_t seen = 0;  // the last query that returned it
    };

    using Look = SceneObject::DrawLook;
    /// Places the drawables of an object and of what lies under it anew, but for what `what`
    /// says may have changed (where they stand, or also how far they reach): one still inside
    /// the box it was held in stays as it is.
    void look(SceneObject& object, Look what);
    /// Places an object's own drawables; `resized` gives one room to grow.
    void placeOwn(SceneObject& object, bool resized);
    /// Gives an object that draws nothing itself the box it may move in while every child
    /// carrying drawables stays inside its own: a move there then needs no look at any of them.
    static void holdCarried(SceneObject& object);
    void place(Component& drawable, bool resized);
    /// Whether an object is or hangs off one with a dynamic collider (its drawables may be
    /// drawn shifted, between the body's last two steps).
    static bool underBody(const SceneObject& object);
    /// Where a drawable may reach now, `radius` around its object's position; false when it is
    /// a candidate everywhere.
    static bool reachOf(const Component& drawable, Box& box, float& radius);
    /// Lets the object of a drawable in `cells`, reaching `radius` around `at`, move without
    /// announcing it as long as its reach stays in those cells; false when it may not.
    bool hold(SceneObject& object, Vec2 at, float radius, const Cells& cells) const;
    /// The cells of the finest grid, from grid `finest` on, in which the box spans a few cells
    /// at most.
    Cells cellsOf(const Box& box, bool bounded, int finest);
    /// Puts an entry into the cells of `to` that are not in `except`, and takes it out of them.
    void enter(std::uint32_t id, const Cells& to, const Cells* except);
    void leave(std::uint32_t id, const Cells& from, const Cells* except);

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> free_;        // unused entries
    std::vector<std::uint32_t> everywhere_;  // entries that are candidates for every box
    std::vector<SceneObject*> marked_;
    // Fine cells for most drawables, coarse ones for those that reach far (a big spinner's name)
    // or move with a body, so a move crosses a cell border only now and then and touches few
    // cells when it does.
    Grid grids_[2] = {{kCellSize, 1 / kCellSize}, {kCellSize * 4, 1 / (kCellSize * 4)}};
    std::uint64_t queries_ = 0;
};

}  // namespace plat
