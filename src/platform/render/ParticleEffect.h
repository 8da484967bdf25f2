// A burst of particles (a spinner blasting apart, coins sparkling). Particles are simulated in
// update() from plat::Random, so a seeded run shows the same burst headless and in a window.
//
//   auto* fx = obj->add<plat::ParticleEffect>();
//   fx->count = 30;
//   fx->colors = {plat::Color::hex(0xFF7A59), plat::Color::hex(0xFFD34E)};
//   fx->play();                       // or let it play when its object is shown
//
// Particles live in world space: they stay where they were thrown when the object moves on.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Sprite.h"

namespace plat {

class ParticleEffect : public Component {
public:
    PLAT_COMPONENT(ParticleEffect)
    ParticleEffect() : Component(DrawKind::Particles) {}

    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.2f;
        float spin = 0;       // degrees a second
        float rotation = 0;   // degrees
        Color color;
    };

    /// Particles thrown by one burst.
    int count = 24;
    /// Seconds a particle lives (each varies by up to a quarter).
    float lifetime = 0.7f;
    /// Launch speed range, world units a second.
    float speedMin = 2.0f;
    float speedMax = 5.0f;
    /// Particle size in world units at birth; it shrinks to `endSize` times that.
    float size = 0.25f;
    float endSize = 0.2f;
    /// Slowing per second (0: none).
    float drag = 2.0f;
    /// Each particle takes one of these colours (white when empty) and fades out.
    std::vector<Color> colors;
    /// The particle picture ("blast/particle" when left invalid; squares when there is none).
    Sprite sprite;
    /// Plays when the object is shown.
    bool playOnEnable = true;
    /// Simulates on unscaled time (keeps going while the game is paused).
    bool unscaledTime = false;
    int sortingOrder = 20;

    void awake() override;
    void onEnable() override;
    void update() override;

    /// Throws a new burst from the object's position (the previous one is cleared).
    void play();
    /// Removes every particle.
    void stop() { particles_.clear(); }
    /// True while any particle is alive.
    bool isPlaying() const { return !particles_.empty(); }
    /// The live particles (for drawing).
    const std::vector<Particle>& particles() const { return particles_; }
    /// Advances the simulation by `dt` seconds.
    void simulate(float dt);

private:
    std::vector<Particle> particles_;
};

}  // namespace plat
