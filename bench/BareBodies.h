// The bodies the benchmarks' bare Box2D worlds are made of: solid spinners and sensor pickups,
// made the way the game's physics world makes them.
#pragma once

#include <box2d/box2d.h>

namespace bare {

inline b2Body* spinner(b2World& world, b2Vec2 at, float radius) {
    b2BodyDef d;
    d.type = b2_dynamicBody;
    d.fixedRotation = true;
    d.position = at;
    b2Body* b = world.CreateBody(&d);
    b2CircleShape c;
    c.m_radius = radius;
    b->CreateFixture(&c, 1.0f);
    return b;
}

/// A static sensor, switched off (held by the world but out of its broad phase) when asked.
inline b2Body* pickup(b2World& world, b2Vec2 at, float radius, bool enabled = true) {
    b2BodyDef d;
    d.position = at;
    d.enabled = enabled;
    b2Body* b = world.CreateBody(&d);
    b2CircleShape c;
    c.m_radius = radius;
    b2FixtureDef f;
    f.shape = &c;
    f.isSensor = true;
    b->CreateFixture(&f);
    return b;
}

}  // namespace bare
