/*
 * Files circles by id in a uniform grid, copying each circle into every cell its bounding square
 * falls in, so that a search can read a cell without going through the item table. Inserting first
 * makes the grid large enough, then either refreshes the copies in place or unfiles the circle and
 * files it again. Each item remembers its cell range and, for a limited number of those cells, its
 * position in the cell's list. Filing, unfiling and growing must keep these in step with the
 * lists, because later moves and removals find the copies through them.
 */
#include "platform/physics/internal/SensorGrid.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

/// One axis of the grid grown to cover [lo, hi]: twice the span needed and some cells to
/// spare, so that filling an arena regrows the grid only a few times. An axis already at the
/// largest size stays as it is; what lies beyond it shares the edge cells.
void growAxis(float& origin, int& count, float lo, float hi, float cell) {
    const float end = origin + static_cast<float>(count) * cell;
    if (count > 0 && lo >= origin && hi <= end) return;
    if (count >= SensorGrid::kMaxCells) return;
    const float from = count > 0 ? std::min(origin, lo) : lo;
    const float to = count > 0 ? std::max(end, hi) : hi;
    const float needed = std::ceil((to - from) / cell);
    // The cap is applied while the count is still a float, so a huge span cannot overflow the
    // conversion to int.
    const int cells = static_cast<int>(std::min(2.0f * needed + 8.0f, static_cast<float>(SensorGrid::kMaxCells)));
    // The cells are centred on the span. With cells of size 1, an empty axis asked to cover 0 to 2
    // needs 2 cells, gets 12, and runs from -5 to 7.
    origin = 0.5f * (from + to) - 0.5f * static_cast<float>(cells) * cell;
    count = cells;
}

}  // namespace

SensorGrid::SensorGrid(float cellSize) : cellSize_(cellSize > 0 ? cellSize : 1.0f) {}

// Clamps to the edge columns: with 12 columns, 12.3 gives 11 and -0.5 gives 0. The range is
// checked before the cast, since converting an out-of-range float to int is undefined. At least
// one column must exist.
int SensorGrid::cellX(float x) const {
    const float f = (x - origin_.x) / cellSize_;
    if (!(f >= 0)) return 0;  // also for NaN
    return f >= static_cast<float>(cols_) ? cols_ - 1 : static_cast<int>(f);
}

int SensorGrid::cellY(float y) const {
    const float f = (y - origin_.y) / cellSize_;
    if (!(f >= 0)) return 0;
    return f >= static_cast<float>(rows_) ? rows_ - 1 : static_cast<int>(f);
}

SensorGrid::Range SensorGrid::rangeOf(Vec2 lo, Vec2 hi) const {
    return {cellX(lo.x), cellY(lo.y), cellX(hi.x), cellY(hi.y)};
}

void SensorGrid::growToCover(Vec2 lo, Vec2 hi) {
    if (!(std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(hi.x) && std::isfinite(hi.y))) {
        if (cols_ > 0) return;
        lo = hi = {0, 0};  // a grid must exist before anything is filed; the edge cells take the rest
    }
    float ox = origin_.x, oy = origin_.y;
    int cols = cols_, rows = rows_;
    growAxis(ox, cols, lo.x, hi.x, cellSize_);
    growAxis(oy, rows, lo.y, hi.y, cellSize_);
    // Nothing moved, for example because both axes are at their largest size, so the costly
    // refiling below is skipped.
    if (cols == cols_ && rows == rows_ && ox == origin_.x && oy == origin_.y) return;
    origin_ = {ox, oy};
    cols_ = cols;
    rows_ = rows;
    end_ = origin_ + Vec2{static_cast<float>(cols_), static_cast<float>(rows_)} * cellSize_;
    // A new origin or column count changes which cell a place maps to, so all lists are emptied
    // and every present item is filed afresh from its stored circle.
    cells_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), {});
    for (std::uint32_t id = 0; id < items_.size(); ++id)
        if (items_[id].present) file(id);
}

void SensorGrid::file(std::uint32_t id) {
    Item& item = items_[id];
    const Vec2 r{item.radius, item.radius};
    item.cells = rangeOf(item.centre - r, item.centre + r);
    for (int y = item.cells.y0; y <= item.cells.y1; ++y)
        for (int x = item.cells.x0; x <= item.cells.x1; ++x) {
            auto& cell = cells_[static_cast<std::size_t>(y * cols_ + x)];
            const int k = cellNumber(item.cells, x, y);
            // Taken before the push, the list's size is the index the new entry will have.
            if (k < kTrackedCells) item.at[k] = static_cast<std::uint32_t>(cell.size());
            cell.push_back({id, item.centre, item.radius, static_cast<std::int16_t>(item.cells.x0),
                            static_cast<std::int16_t>(item.cells.y0)});
        }
}

// Walks the range stored when the item was filed, so it must run before that range is overwritten.
// Removal swaps in the last entry, which keeps it cheap but does not preserve order within a cell.
void SensorGrid::unfile(std::uint32_t id) {
    const Item& item = items_[id];
    for (int y = item.cells.y0; y <= item.cells.y1; ++y)
        for (int x = item.cells.x0; x <= item.cells.x1; ++x) {
            auto& cell = cells_[static_cast<std::size_t>(y * cols_ + x)];
            Entry* e = entryIn(id, x, y);
            if (e == nullptr) continue;
            const auto i = static_cast<std::size_t>(e - cell.data());
            // The last entry fills the gap; it learns its new place in this cell.
            const std::uint32_t moved = cell.back().id;
            cell[i] = cell.back();
            cell.pop_back();
            if (moved != id) {
                Item& m = items_[moved];
                // The moved item numbers this cell within its own range, so its number here can
                // differ from that of the item being removed.
                const int mk = cellNumber(m.cells, x, y);
                if (mk < kTrackedCells) m.at[mk] = static_cast<std::uint32_t>(i);
            }
        }
}

void SensorGrid::insert(std::uint32_t id, Vec2 centre, float radius) {
    if (id >= items_.size()) items_.resize(static_cast<std::size_t>(id) + 1);
    const Vec2 r{radius, radius};
    const Vec2 lo = centre - r, hi = centre + r;
    // Written as a negated test so that NaN coordinates also reach growToCover, which makes sure
    // that cells exist.
    if (!(cols_ > 0 && lo.x >= origin_.x && lo.y >= origin_.y && hi.x <= end_.x && hi.y <= end_.y)) growToCover(lo, hi);
    Item& item = items_[id];
    // Computed after any growth, which may have shifted the origin and refiled this item under its
    // old circle with a new range.
    const Range cells = rangeOf(lo, hi);
    if (item.present && cells == item.cells) {
        // The same cells: a glide within them only updates the copies.
        item.centre = centre;
        item.radius = radius;
        for (int y = cells.y0; y <= cells.y1; ++y)
            for (int x = cells.x0; x <= cells.x1; ++x)
                if (Entry* e = entryIn(id, x, y)) {
                    e->centre = centre;
                    e->radius = radius;
                }
        return;
    }
    if (item.present) unfile(id);
    item.centre = centre;
    item.radius = radius;
    item.present = true;
    file(id);
}

// Uses the recorded position where the cell is tracked and scans the list otherwise. The pointer
// holds only until that cell's list changes.
SensorGrid::Entry* SensorGrid::entryIn(std::uint32_t id, int x, int y) {
    auto& cell = cells_[static_cast<std::size_t>(y * cols_ + x)];
    const int k = cellNumber(items_[id].cells, x, y);
    if (k < kTrackedCells) {
        const std::uint32_t i = items_[id].at[k];
        return i < cell.size() && cell[i].id == id ? &cell[i] : nullptr;
    }
    auto it = std::find_if(cell.begin(), cell.end(), [id](const Entry& e) { return e.id == id; });
    return it == cell.end() ? nullptr : &*it;
}

void SensorGrid::remove(std::uint32_t id) {
    if (!contains(id)) return;
    unfile(id);
    // The item keeps its place in the table for a later insert of the same id; the cleared flag
    // keeps growth from filing it again.
    items_[id].present = false;
}

}  // namespace plat
