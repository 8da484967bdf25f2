// A uniform grid of circles that stand still until moved: the world keeps its small static
// sensors (pickups) here instead of in the physics engine's tree. Thousands of pickups then cost
// a cell entry each, and a search or a moving body pays only for the cells it covers, however
// large the arena; in the engine's tree every pickup deepens every search that passes near.
//
//   plat::SensorGrid grid(2.5f);
//   grid.insert(7, {3, 4}, 0.3f);
//   grid.forEachIn({2, 3}, {4, 5}, [](std::uint32_t id) { ... });  // 7, once
//
// Ids are small integers chosen by the caller (the world's slot indices). The grid grows to
// cover what it holds, up to kMaxCells a side; beyond that, circles far out share the edge
// cells, which is slower but still exact.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace plat {

class SensorGrid {
public:
    static constexpr int kMaxCells = 512;

    explicit SensorGrid(float cellSize);

    /// Adds circle `id`, or places it anew if it is already in.
    void insert(std::uint32_t id, Vec2 centre, float radius);
    /// Removes circle `id`; nothing happens if it is not in.
    void remove(std::uint32_t id);
    bool contains(std::uint32_t id) const { return id < items_.size() && items_[id].present; }
    /// Centre and radius of a circle that is in.
    Vec2 centre(std::uint32_t id) const { return items_[id].centre; }
    float radius(std::uint32_t id) const { return items_[id].radius; }

    /// Calls `visit(id, centre, radius)` once for each circle whose bounding box overlaps the
    /// box [lo, hi], in an order that depends only on the calls made so far. Callers test the
    /// real shape.
    template <class Visit>
    void forEachIn(Vec2 lo, Vec2 hi, Visit&& visit) const {
        if (cols_ == 0) return;
        const Range q = rangeOf(lo, hi);
        for (int y = q.y0; y <= q.y1; ++y)
            for (int x = q.x0; x <= q.x1; ++x)
                for (const Entry& e : cells_[static_cast<std::size_t>(y * cols_ + x)]) {
                    if (e.centre.x + e.radius < lo.x || e.centre.x - e.radius > hi.x || e.centre.y + e.radius < lo.y ||
                        e.centre.y - e.radius > hi.y)
                        continue;
                    // A circle over several cells is reported from the first cell it shares
                    // with the query.
                    if (x == (e.x0 > q.x0 ? e.x0 : q.x0) && y == (e.y0 > q.y0 ? e.y0 : q.y0)) visit(e.id, e.centre, e.radius);
                }
    }

private:
    struct Range {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        bool operator==(const Range&) const = default;
    };
    // Where an item sits in its first few cells, so it leaves them without a search: a pile
    // of pickups dropped at one spot can crowd a cell.
    static constexpr int kTrackedCells = 4;
    struct Item {
        Vec2 centre;
        float radius = 0;
        Range cells;
        std::uint32_t at[kTrackedCells] = {};
        bool present = false;
    };
    /// Which of the item's cells (x, y) is, counted row by row from its first.
    static int cellNumber(const Range& r, int x, int y) { return (y - r.y0) * (r.x1 - r.x0 + 1) + (x - r.x0); }
    // A cell holds copies of what a search needs, so a search reads only the cells it covers.
    struct Entry {
        std::uint32_t id;
        Vec2 centre;
        float radius;
        std::int16_t x0, y0;  // the item's first cell
    };
    /// The item's entry in cell (x, y) of its range.
    Entry* entryIn(std::uint32_t id, int x, int y);

    /// The cells the box covers, clamped to the grid.
    Range rangeOf(Vec2 lo, Vec2 hi) const;
    int cellX(float x) const;
    int cellY(float y) const;
    /// Makes the grid cover the box, if it can, and files everything anew.
    void growToCover(Vec2 lo, Vec2 hi);
    void file(std::uint32_t id);
    void unfile(std::uint32_t id);

    float cellSize_;
    Vec2 origin_;  // the lower-left corner of cell (0, 0)
    Vec2 end_;     // the upper-right corner of the last cell
    int cols_ = 0, rows_ = 0;
    std::vector<std::vector<Entry>> cells_;
    std::vector<Item> items_;  // by id
};

}  // namespace plat
