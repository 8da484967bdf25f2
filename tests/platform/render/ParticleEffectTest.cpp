// Particle bursts: deterministic from the seed, thrown in world space, gone after their life.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/ParticleEffect.h"
#include "platform/core/Random.h"

namespace {

std::vector<plat::ParticleEffect::Particle> burstWithSeed(std::uint64_t seed) {
    plat::Engine engine{plat::EngineConfig{.headless = true, .seed = seed}};
    plat::SceneObject* o = engine.createObject("blast");
    o->setLocalPosition({3, -2, 0});
    auto* fx = o->add<plat::ParticleEffect>();  // plays as it is shown
    for (int i = 0; i < 10; ++i) engine.runFrame();
    return fx->particles();
}

TEST(ParticleEffect, TheSameSeedThrowsTheSameBurst) {
    const auto a = burstWithSeed(7), b = burstWithSeed(7), c = burstWithSeed(8);
    ASSERT_EQ(a.size(), 24u);
    ASSERT_EQ(a.size(), b.size());
    bool differs = false;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        differs = differs || !(a[i].position == c[i].position);
    }
    EXPECT_TRUE(differs);
}

TEST(ParticleEffect, ParticlesStayInTheWorldAndDieAfterTheirLifetime) {
    plat::Engine engine{plat::EngineConfig{.headless = true}};
    plat::SceneObject* o = engine.createObject("blast");
    engine.beginBuild();  // set up before it is shown, as a scene layout does
    auto* fx = o->add<plat::ParticleEffect>();
    fx->playOnEnable = false;
    fx->count = 12;
    fx->lifetime = 0.5f;
    engine.endBuild();
    engine.runFrame();
    EXPECT_FALSE(fx->isPlaying());
    fx->play();
    o->setLocalPosition({100, 0, 0});  // the object moves on; the burst does not follow
    for (int i = 0; i < 6; ++i) engine.runFrame();
    ASSERT_TRUE(fx->isPlaying());
    for (const auto& p : fx->particles()) {
        EXPECT_LT(p.position.length(), fx->speedMax * 0.2f);
        EXPECT_GT(p.position.length(), 0.0f);
    }
    for (int i = 0; i < 40; ++i) engine.runFrame();  // past 1.25 × the lifetime
    EXPECT_FALSE(fx->isPlaying());
}

}  // namespace
