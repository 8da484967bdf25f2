/*
 * Throws a burst of particles in random directions and ages them each update until they die.
 * play() replaces the whole list and reads the object's position and scale once, so later changes
 * to the object don't reach particles already thrown.
 */
#include "platform/render/ParticleEffect.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace plat {

void ParticleEffect::awake() {
    if (!sprite.valid()) sprite = Sprites::get("blast/particle");
}

void ParticleEffect::onEnable() {
    if (playOnEnable) play();
}

void ParticleEffect::play() {
    particles_.clear();
    const Vec2 origin = object().position().xy();
    const float scale = std::abs(object().lossyScale().x);
    for (int i = 0; i < count; ++i) {
        Particle p;
        const float angle = Random::range(0.0f, 360.0f) * kDegToRad;
        const float speed = Random::range(speedMin, speedMax) * scale;
        p.position = origin;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.lifetime = lifetime * Random::range(0.75f, 1.25f);
        p.size = size * scale * Random::range(0.7f, 1.3f);
        p.spin = Random::range(-360.0f, 360.0f);
        p.rotation = Random::range(0.0f, 360.0f);
        p.color = colors.empty() ? Color::white()
                                 : colors[static_cast<size_t>(Random::range(0, static_cast<int>(colors.size())))];
        particles_.push_back(p);
    }
}

void ParticleEffect::update() { simulate(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleEffect::simulate(float dt) {
    if (dt <= 0) return;
    // With drag 2 and dt 0.1 a particle keeps 0.8 of its speed; the floor of 0 stops it on a long
    // step instead of turning it back.
    const float slow = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.position = p.position + p.velocity * dt;
        p.velocity = p.velocity * slow;
        p.rotation += p.spin * dt;
    }
    // Erased after the loop, so the list isn't changed while it is walked.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace plat
