#include "platform/render/internal/WorldIndex.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

namespace plat {
namespace {

// One drawable spans at most this many cells a side; a wider one is a candidate everywhere
// rather than costing hundreds of cells at each move.
constexpr int kWidestSpan = 48;
// The grid grows up to this many cells a side (16 km of world); beyond, drawables are candidates
// everywhere.
constexpr int kLargestGrid = 4096;
// Cells added around what a growth must take in, so a world that fills out grows a few times.
constexpr int kGrowthMargin = 8;
// Added to every reach: the renderer places what it draws from the same numbers, in pixels.
constexpr float kReachSlack = 0.25f;
// A label is drawn at its height rounded to whole pixels, and not at all below 4: rounding
// makes it at most 1/7 taller than its height in world units.
constexpr float kLabelRounding = 8.0f / 7.0f;

int cellOf(float v) { return static_cast<int>(std::floor(v / WorldIndex::kCellSize)); }

inline void prefetch(const void* p) {
#if defined(__GNUC__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

}  // namespace

void WorldIndex::mark(SceneObject& object) {
    if (object.drawMarked_) return;
    object.drawMarked_ = true;
    marked_.push_back(&object);
}

void WorldIndex::dropDetached() {
    std::erase_if(marked_, [](const SceneObject* o) { return o->detached_; });
}

void WorldIndex::refresh() {
    // Looking changes nothing in the scene, so nothing is marked while this runs. The marked
    // objects lie all over memory: the ones a few places on are asked for ahead.
    const std::size_t n = marked_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 8 < n) prefetch(marked_[i + 8]);
        if (i + 4 < n && !marked_[i + 4]->components_.empty()) prefetch(marked_[i + 4]->components_.front().get());
        SceneObject* o = marked_[i];
        o->drawMarked_ = false;
        look(*o);
    }
    marked_.clear();
}

void WorldIndex::look(SceneObject& object) {
    // Its own drawables are the ones not counted under its children; the look at its
    // components stops once it has met them all.
    int own = object.drawablesBelow_;
    for (const SceneObject* child : object.children_) own -= child->drawablesBelow_;
    for (const auto& c : object.components_) {
        if (own <= 0) break;
        if (!drawsInWorld(c->drawKind())) continue;
        place(*c);
        --own;
    }
    for (SceneObject* child : object.children_)
        if (child->drawablesBelow_ > 0) look(*child);
}

void WorldIndex::place(Component& drawable) {
    const bool live = drawable.isActiveAndEnabled();
    if (!live) {
        forget(drawable);
        return;
    }
    Box reach;
    const bool bounded = reachOf(drawable, reach);
    const Cells cells = cellsOf(reach, bounded);
    const bool onBody = underBody(drawable.object());
    if (drawable.worldEntry_ < 0) {
        std::uint32_t id;
        if (free_.empty()) {
            id = static_cast<std::uint32_t>(entries_.size());
            entries_.emplace_back();
        } else {
            id = free_.back();
            free_.pop_back();
        }
        entries_[id] = Entry{&drawable, reach, cells, onBody};
        drawable.worldEntry_ = static_cast<std::int32_t>(id);
        enter(id, cells, nullptr);
        return;
    }
    const auto id = static_cast<std::uint32_t>(drawable.worldEntry_);
    Entry& entry = entries_[id];
    entry.reach = reach;
    entry.onBody = onBody;
    const Cells before = entry.cells;
    if (before == cells) return;  // moved within its cells: the common case
    entry.cells = cells;
    if (before.everywhere || cells.everywhere) {
        leave(id, before, nullptr);
        enter(id, cells, nullptr);
    } else {
        // Only the cells it left and the ones it reached anew.
        leave(id, before, &cells);
        enter(id, cells, &before);
    }
}

void WorldIndex::forget(Component& drawable) {
    if (drawable.worldEntry_ < 0) return;
    const auto id = static_cast<std::uint32_t>(drawable.worldEntry_);
    leave(id, entries_[id].cells, nullptr);
    entries_[id] = Entry{};
    free_.push_back(id);
    drawable.worldEntry_ = -1;
}

bool WorldIndex::underBody(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent_)
        for (const CircleCollider* c : o->colliders_)
            if (c->kind() == BodyKind::Dynamic) return true;
    return false;
}

bool WorldIndex::reachOf(const Component& drawable, Box& box) {
    const SceneObject& o = drawable.object();
    float reach = 0;
    if (drawable.drawKind() == DrawKind::Sprite) {
        // Held by its true extent, half its diagonal, which the renderer's own reach covers:
        // a sprite that lies farther off is wholly off the output, and the renderer draws
        // nothing of it.
        const auto& s = static_cast<const SpriteRenderer&>(drawable);
        const Vec3 scale = o.lossyScale();
        reach = 0.5f * std::hypot(s.size().x * scale.x, s.size().y * scale.y);
    } else if (drawable.drawKind() == DrawKind::Label) {
        const auto& t = static_cast<const TextLabel&>(drawable);
        reach = labelReach(t.height() * std::abs(o.lossyScale().y) * kLabelRounding, t.text().size());
    } else {
        return false;  // particles
    }
    reach += kReachSlack;
    const Vec2 at = o.position().xy();
    box = {{at.x - reach, at.y - reach}, {at.x + reach, at.y + reach}};
    const float far = kCellSize * static_cast<float>(kLargestGrid);
    return std::isfinite(reach) && std::abs(at.x) + reach <= far && std::abs(at.y) + reach <= far;  // false for NaN too
}

WorldIndex::Cells WorldIndex::cellsOf(const Box& box, bool bounded) {
    Cells everywhere;
    everywhere.everywhere = true;
    if (!bounded) return everywhere;
    Cells c{cellOf(box.min.x), cellOf(box.min.y), cellOf(box.max.x), cellOf(box.max.y)};
    if (c.x1 - c.x0 >= kWidestSpan || c.y1 - c.y0 >= kWidestSpan || (!gridHolds(c) && !growFor(c))) return everywhere;
    return c;
}

bool WorldIndex::gridHolds(const Cells& c) const {
    return c.x0 >= originX_ && c.y0 >= originY_ && c.x1 < originX_ + width_ && c.y1 < originY_ + height_;
}

bool WorldIndex::growFor(const Cells& c) {
    const bool empty = width_ == 0;
    const int x0 = std::min(empty ? c.x0 : originX_, c.x0) - kGrowthMargin;
    const int y0 = std::min(empty ? c.y0 : originY_, c.y0) - kGrowthMargin;
    const int x1 = std::max(empty ? c.x1 : originX_ + width_ - 1, c.x1) + kGrowthMargin;
    const int y1 = std::max(empty ? c.y1 : originY_ + height_ - 1, c.y1) + kGrowthMargin;
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    if (w > kLargestGrid || h > kLargestGrid) return false;
    std::vector<std::vector<std::uint32_t>> grown(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            grown[static_cast<std::size_t>(y + originY_ - y0) * static_cast<std::size_t>(w) +
                  static_cast<std::size_t>(x + originX_ - x0)] = std::move(cell(x + originX_, y + originY_));
    cells_ = std::move(grown);
    originX_ = x0;
    originY_ = y0;
    width_ = w;
    height_ = h;
    return true;
}

std::vector<std::uint32_t>& WorldIndex::cell(int x, int y) {
    return cells_[static_cast<std::size_t>(y - originY_) * static_cast<std::size_t>(width_) +
                  static_cast<std::size_t>(x - originX_)];
}

void WorldIndex::enter(std::uint32_t id, const Cells& to, const Cells* except) {
    if (to.everywhere) {
        entries_[id].listed = everywhere_.size();
        everywhere_.push_back(id);
        return;
    }
    for (int y = to.y0; y <= to.y1; ++y)
        for (int x = to.x0; x <= to.x1; ++x)
            if (!except || !except->contains(x, y)) cell(x, y).push_back(id);
}

void WorldIndex::leave(std::uint32_t id, const Cells& from, const Cells* except) {
    if (from.everywhere) {
        const std::size_t at = entries_[id].listed;
        everywhere_[at] = everywhere_.back();
        entries_[everywhere_[at]].listed = at;
        everywhere_.pop_back();
        return;
    }
    for (int y = from.y0; y <= from.y1; ++y)
        for (int x = from.x0; x <= from.x1; ++x) {
            if (except && except->contains(x, y)) continue;
            std::vector<std::uint32_t>& ids = cell(x, y);
            auto it = std::find(ids.begin(), ids.end(), id);
            *it = ids.back();
            ids.pop_back();
        }
}

void WorldIndex::query(const Box& box, float shift, std::vector<Component*>& out) {
    const std::uint64_t stamp = ++queries_;
    for (std::uint32_t id : everywhere_) out.push_back(entries_[id].drawable);
    const Box grown{{box.min.x - shift, box.min.y - shift}, {box.max.x + shift, box.max.y + shift}};
    if (width_ == 0 || !(grown.min.x <= grown.max.x) || !(grown.min.y <= grown.max.y)) return;
    const float far = kCellSize * static_cast<float>(kLargestGrid) * 2;
    const int x0 = std::max(originX_, cellOf(std::max(grown.min.x, -far)));
    const int y0 = std::max(originY_, cellOf(std::max(grown.min.y, -far)));
    const int x1 = std::min(originX_ + width_ - 1, cellOf(std::min(grown.max.x, far)));
    const int y1 = std::min(originY_ + height_ - 1, cellOf(std::min(grown.max.y, far)));
    auto overlaps = [](const Box& a, const Box& b) {
        return a.max.x >= b.min.x && a.max.y >= b.min.y && a.min.x <= b.max.x && a.min.y <= b.max.y;
    };
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            for (std::uint32_t id : cell(x, y)) {
                Entry& e = entries_[id];
                if (e.seen == stamp) continue;  // spans several of the cells
                e.seen = stamp;
                if (overlaps(e.reach, e.onBody ? grown : box)) out.push_back(e.drawable);
            }
}

}  // namespace plat
