#include "platform/render/internal/WorldIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/internal/Prefetch.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

namespace plat {
namespace {

// A drawable spans at most this many fine cells a side, else it goes to the coarse grid; there at
// most kWidestSpan, else it is a candidate everywhere rather than costing hundreds of cells at
// each move.
constexpr int kWidestFineSpan = 4;
constexpr int kWidestSpan = 24;
// A grid grows up to this many cells a side; beyond, drawables are candidates everywhere.
constexpr int kLargestGrid = 4096;
// Cells added around what a growth must take in, so a world that fills out grows a few times.
constexpr int kGrowthMargin = 8;
// Added to every reach, so rounding between these world units and the pixels the renderer
// places things in never leaves out a drawable that just reaches the view.
constexpr float kReachSlack = 0.25f;
// A label is drawn at its height rounded to whole pixels, and not at all below 4: rounding
// makes it at most 1/7 taller than its height in world units.
constexpr float kLabelRounding = 8.0f / 7.0f;
// A drawable placed anew because it grew is held as reaching this much farther, so a pulse or a
// growth in small steps places it anew only now and then.
constexpr float kGrowthRoom = 1.25f;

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
        if (i + 8 < n) {
            prefetch(marked_[i + 8]);
            prefetch(reinterpret_cast<const char*>(marked_[i + 8]) + 64);  // it spans two lines
        }
        if (i + 4 < n && marked_[i + 4]->drawable_) prefetch(marked_[i + 4]->drawable_);
        if (i + 2 < n && marked_[i + 2]->drawable_ && marked_[i + 2]->drawable_->worldEntry_ >= 0)
            prefetch(&entries_[static_cast<std::size_t>(marked_[i + 2]->drawable_->worldEntry_)]);
        SceneObject* o = marked_[i];
        o->drawMarked_ = false;
        look(*o, o->drawLook_);
    }
    marked_.clear();
}

void WorldIndex::look(SceneObject& object, Look what) {
    // A spinner's body moves with its picture, head and labels, mostly within their cells: held
    // there, it keeps them all where they are placed. A drawable of its own that reaches no
    // farther than its box was made for stays too.
    if (what != Look::Everything && stillHeld(object, what == Look::Resized)) return;
    object.drawHeld_ = false;  // until its drawables are placed again (what carries it let it go when told)
    placeOwn(object, what == Look::Resized);
    const std::vector<SceneObject*>& children = object.children_;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (i + 2 < children.size()) prefetch(children[i + 2]);
        SceneObject* child = children[i];
        if (child->drawablesBelow_ > 0) {
            if (child->drawable_) prefetch(child->drawable_);
            look(*child, what);
        }
    }
    if (object.ownDrawables_ == 0) holdCarried(object);
}

void WorldIndex::holdCarried(SceneObject& object) {
    // Where the object may go while each child it carries stays inside its own box: the
    // children's boxes, each moved by where the child stands from the object, overlapped.
    const Vec2 at = object.position().xy();
    Vec2 lo{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    Vec2 hi{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    for (const SceneObject* child : object.children_) {
        if (child->drawablesBelow_ == 0) continue;
        if (!child->drawHeld_) return;
        const Vec2 from = child->position().xy() - at;
        lo = {std::max(lo.x, child->drawHeldMin_.x - from.x), std::max(lo.y, child->drawHeldMin_.y - from.y)};
        hi = {std::min(hi.x, child->drawHeldMax_.x - from.x), std::min(hi.y, child->drawHeldMax_.y - from.y)};
    }
    if (!(lo.x <= at.x && at.x <= hi.x && lo.y <= at.y && at.y <= hi.y)) return;  // none carried, or rounding
    object.drawHeldMin_ = lo;
    object.drawHeldMax_ = hi;
    object.drawHeld_ = true;
}

bool WorldIndex::stillHeld(const SceneObject& object, bool resized) {
    if (!object.drawHeld_ || !object.drawHeldHere()) return false;
    // What an object that draws nothing itself carries let its box go when it changed.
    if (!resized || object.ownDrawables_ == 0) return true;
    Box box;
    float radius = 0;
    return object.drawable_ && reachOf(*object.drawable_, box, radius) && radius <= object.drawHeldReach_;
}

void WorldIndex::placeOwn(SceneObject& object, bool resized) {
    // Most objects have one drawable, which the object points to; others are looked for among
    // its components.
    if (object.ownDrawables_ == 1 && object.drawable_) {
        place(*object.drawable_, resized);
    } else if (object.ownDrawables_ > 0) {
        int own = object.ownDrawables_;
        for (const auto& c : object.components_) {
            if (own <= 0) break;
            if (!drawsInWorld(c->drawKind())) continue;
            place(*c, resized);
            --own;
        }
    }
}

void WorldIndex::place(Component& drawable, bool resized) {
    // isActiveAndEnabled, spelled out so the look at many moved drawables needs no call
    const bool live = drawable.enabled_ && !drawable.destroyed_ && drawable.object_->activeInHierarchy();
    if (!live) {
        forget(drawable);
        return;
    }
    Box reach;
    float radius = 0;
    const bool bounded = reachOf(drawable, reach, radius);
    if (bounded && resized) {
        // Growing (a coin's pulse, a spinner): given room to grow a little more before it is
        // placed again.
        const Vec2 at = reach.min + Vec2{radius, radius};
        radius *= kGrowthRoom;
        reach = {{at.x - radius, at.y - radius}, {at.x + radius, at.y + radius}};
    }
    const bool onBody = underBody(drawable.object());
    const Cells cells = cellsOf(reach, bounded, onBody ? 1 : 0);
    const bool held = hold(*drawable.object_, reach.min + Vec2{radius, radius}, radius, cells);
    if (held) {
        // Wherever it moves unannounced, it reaches no farther than this.
        const SceneObject& o = *drawable.object_;
        reach = {{o.drawHeldMin_.x - radius, o.drawHeldMin_.y - radius}, {o.drawHeldMax_.x + radius, o.drawHeldMax_.y + radius}};
    }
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
        entries_[id].held = held;
        entries_[id].radius = radius;
        drawable.worldEntry_ = static_cast<std::int32_t>(id);
        enter(id, cells, nullptr);
        return;
    }
    const auto id = static_cast<std::uint32_t>(drawable.worldEntry_);
    Entry& entry = entries_[id];
    entry.reach = reach;
    entry.onBody = onBody;
    entry.held = held;
    entry.radius = radius;
    const Cells before = entry.cells;
    if (before == cells) return;  // moved within its cells: the common case
    entry.cells = cells;
    if (before.everywhere || cells.everywhere || before.level != cells.level) {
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

bool WorldIndex::hold(SceneObject& object, Vec2 at, float radius, const Cells& cells) const {
    // Only an object whose one drawable is all that lies under it: what hangs off it would
    // move with it.
    if (cells.everywhere || object.ownDrawables_ != 1 || object.drawablesBelow_ != 1) return false;
    const float side = grids_[cells.level].side;
    // The centres at which the reach starts in the first cell and ends in the last, a little
    // inside, so rounding in working out a world position never carries it out.
    auto within = [&](int first, int last, float now, float& lo, float& hi) {
        lo = std::max(static_cast<float>(first) * side + radius, static_cast<float>(last) * side - radius);
        hi = std::min(static_cast<float>(first + 1) * side + radius, static_cast<float>(last + 1) * side - radius);
        const float margin = side * 1e-3f + (std::abs(now) + radius) * 1e-5f;
        lo += margin;
        hi -= margin;
        return lo <= now && now <= hi;
    };
    Vec2 lo, hi;
    if (!within(cells.x0, cells.x1, at.x, lo.x, hi.x) || !within(cells.y0, cells.y1, at.y, lo.y, hi.y)) return false;
    object.drawHeldMin_ = lo;
    object.drawHeldMax_ = hi;
    object.drawHeldReach_ = radius;
    object.drawHeld_ = true;
    return true;
}

bool WorldIndex::reachOf(const Component& drawable, Box& box, float& radius) {
    const SceneObject& o = drawable.object();
    float reach = 0;
    if (drawable.drawKind() == DrawKind::Sprite) {
        // Held by its true extent, half its diagonal, which the renderer's own reach covers:
        // a sprite that lies farther off is wholly off the output, and the renderer draws
        // nothing of it.
        const auto& s = static_cast<const SpriteRenderer&>(drawable);
        const Vec3 scale = o.lossyScale();
        const float w = s.size().x * scale.x, h = s.size().y * scale.y;
        reach = 0.5f * std::sqrt(w * w + h * h);
    } else if (drawable.drawKind() == DrawKind::Label) {
        const auto& t = static_cast<const TextLabel&>(drawable);
        reach = labelReach(t.height() * std::abs(o.lossyScale().y) * kLabelRounding, t.text().size());
    } else {
        return false;  // particles
    }
    reach += kReachSlack;
    radius = reach;
    const Vec2 at = o.position().xy();
    box = {{at.x - reach, at.y - reach}, {at.x + reach, at.y + reach}};
    const float far = kCellSize * static_cast<float>(kLargestGrid);  // the fine grid's largest
    return std::isfinite(reach) && std::abs(at.x) + reach <= far && std::abs(at.y) + reach <= far;  // false for NaN too
}

WorldIndex::Cells WorldIndex::cellsOf(const Box& box, bool bounded, int finest) {
    Cells everywhere;
    everywhere.everywhere = true;
    if (!bounded) return everywhere;
    for (int level = finest; level < 2; ++level) {
        Grid& g = grids_[level];
        Cells c{g.cellOf(box.min.x), g.cellOf(box.min.y), g.cellOf(box.max.x), g.cellOf(box.max.y), level};
        const int widest = level == 0 ? kWidestFineSpan : kWidestSpan;
        if (c.x1 - c.x0 >= widest || c.y1 - c.y0 >= widest) continue;
        return g.holds(c) || g.growFor(c) ? c : everywhere;
    }
    return everywhere;
}

int WorldIndex::Grid::cellOf(float v) const { return static_cast<int>(std::floor(v * perUnit)); }

bool WorldIndex::Grid::holds(const Cells& c) const {
    return c.x0 >= originX && c.y0 >= originY && c.x1 < originX + width && c.y1 < originY + height;
}

bool WorldIndex::Grid::growFor(const Cells& c) {
    const bool empty = width == 0;
    const int x0 = std::min(empty ? c.x0 : originX, c.x0) - kGrowthMargin;
    const int y0 = std::min(empty ? c.y0 : originY, c.y0) - kGrowthMargin;
    const int x1 = std::max(empty ? c.x1 : originX + width - 1, c.x1) + kGrowthMargin;
    const int y1 = std::max(empty ? c.y1 : originY + height - 1, c.y1) + kGrowthMargin;
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    if (w > kLargestGrid || h > kLargestGrid) return false;
    std::vector<std::vector<std::uint32_t>> grown(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            grown[static_cast<std::size_t>(y + originY - y0) * static_cast<std::size_t>(w) +
                  static_cast<std::size_t>(x + originX - x0)] = std::move(cell(x + originX, y + originY));
    cells = std::move(grown);
    originX = x0;
    originY = y0;
    width = w;
    height = h;
    return true;
}

std::vector<std::uint32_t>& WorldIndex::Grid::cell(int x, int y) {
    return cells[static_cast<std::size_t>(y - originY) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x - originX)];
}

void WorldIndex::enter(std::uint32_t id, const Cells& to, const Cells* except) {
    if (to.everywhere) {
        entries_[id].listed = everywhere_.size();
        everywhere_.push_back(id);
        return;
    }
    Grid& g = grids_[to.level];
    for (int y = to.y0; y <= to.y1; ++y)
        for (int x = to.x0; x <= to.x1; ++x)
            if (!except || !except->contains(x, y)) g.cell(x, y).push_back(id);
}

void WorldIndex::leave(std::uint32_t id, const Cells& from, const Cells* except) {
    if (from.everywhere) {
        const std::size_t at = entries_[id].listed;
        everywhere_[at] = everywhere_.back();
        entries_[everywhere_[at]].listed = at;
        everywhere_.pop_back();
        return;
    }
    Grid& g = grids_[from.level];
    for (int y = from.y0; y <= from.y1; ++y)
        for (int x = from.x0; x <= from.x1; ++x) {
            if (except && except->contains(x, y)) continue;
            std::vector<std::uint32_t>& ids = g.cell(x, y);
            auto it = std::find(ids.begin(), ids.end(), id);
            *it = ids.back();
            ids.pop_back();
        }
}

void WorldIndex::query(const Box& box, float shift, std::vector<Component*>& out) {
    const std::uint64_t stamp = ++queries_;
    for (std::uint32_t id : everywhere_) out.push_back(entries_[id].drawable);
    const Box grown{{box.min.x - shift, box.min.y - shift}, {box.max.x + shift, box.max.y + shift}};
    if (!(grown.min.x <= grown.max.x) || !(grown.min.y <= grown.max.y)) return;
    auto overlaps = [](const Box& a, const Box& b) {
        return a.max.x >= b.min.x && a.max.y >= b.min.y && a.min.x <= b.max.x && a.min.y <= b.max.y;
    };
    auto inside = [](const Box& a, const Box& b) {
        return a.min.x >= b.min.x && a.min.y >= b.min.y && a.max.x <= b.max.x && a.max.y <= b.max.y;
    };
    for (Grid& g : grids_) {
        if (g.width == 0) continue;
        const float far = g.side * static_cast<float>(kLargestGrid) * 2;
        const int x0 = std::max(g.originX, g.cellOf(std::max(grown.min.x, -far)));
        const int y0 = std::max(g.originY, g.cellOf(std::max(grown.min.y, -far)));
        const int x1 = std::min(g.originX + g.width - 1, g.cellOf(std::min(grown.max.x, far)));
        const int y1 = std::min(g.originY + g.height - 1, g.cellOf(std::min(grown.max.y, far)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                for (std::uint32_t id : g.cell(x, y)) {
                    Entry& e = entries_[id];
                    if (e.seen == stamp) continue;  // spans several of the cells
                    e.seen = stamp;
                    const Box& wanted = e.onBody ? grown : box;
                    if (!overlaps(e.reach, wanted)) continue;
                    // One that may have moved within its cells is looked at where it stands,
                    // unless it lies in the box wherever it went.
                    if (e.held && !inside(e.reach, wanted)) {
                        const Vec2 at = e.drawable->object_->position().xy();
                        if (!overlaps({{at.x - e.radius, at.y - e.radius}, {at.x + e.radius, at.y + e.radius}}, wanted)) continue;
                    }
                    out.push_back(e.drawable);
                }
    }
}

}  // namespace plat
