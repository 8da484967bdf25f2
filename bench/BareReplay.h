// The floor of the match benchmark: a bare Box2D world that replays a journal of the game's
// physics world, so Box2D does exactly the work the match asked of it (the same bodies, moved,
// resized, switched and stepped the same way, the same box queries answered with the same exact
// test) and nothing of the game runs around it.
#pragma once

#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/internal/PhysicsJournal.h"

class BareReplay {
public:
    /// Replays the journal up to entry `measuredFrom`: the world as it was then.
    BareReplay(const plat::PhysicsJournal& journal, std::size_t measuredFrom);
    /// Replays everything after that; returns the number of steps taken.
    std::size_t run();
    /// What the queries found and the steps' touching pairs, summed (so no work is skipped).
    long answered() const { return answered_; }

private:
    void apply(const plat::PhysicsJournal::Entry& e);
    void step(float dt);
    void query(b2Vec2 lo, b2Vec2 hi, std::uint16_t categories);
    void setFilter(std::size_t slot);
    b2Body*& body(std::size_t slot);

    const plat::PhysicsJournal& journal_;
    std::size_t first_ = 0;  // the first entry after the bodies
    std::unique_ptr<b2World> world_;
    std::vector<b2Body*> bodies_;  // by the game world's slot
    std::vector<int> layers_;
    std::vector<bool> shapeOn_;
    struct Drive { b2Body* body; b2Vec2 target; };
    std::vector<Drive> drives_;
    std::vector<b2Body*> movers_;
    long answered_ = 0;
};
