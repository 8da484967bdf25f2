/*
 * Checks how layer names become indices, how indices become bits of a mask, and how the collision
 * matrix answers for pairs of layers. Each test starts with a fresh PhysicsLayers, in which
 * "Default" already holds index 0, so the first name defined gets index 1.
 */
#include "platform/physics/PhysicsLayers.h"

#include <gtest/gtest.h>

#include <string>

using plat::PhysicsLayers;

TEST(PhysicsLayers, DefinesNamesInOrderAndReusesKnownNames) {
    PhysicsLayers layers;
    EXPECT_EQ(layers.index("Default"), 0);
    EXPECT_EQ(layers.define("Spinner"), 1);
    EXPECT_EQ(layers.define("Food"), 2);
    EXPECT_EQ(layers.define("Spinner"), 1);
    EXPECT_EQ(layers.index("Food"), 2);
    EXPECT_EQ(layers.index("Nope"), -1);
    EXPECT_EQ(layers.name(2), "Food");
    EXPECT_EQ(layers.name(7), "");
    EXPECT_EQ(layers.define(""), -1);
}

TEST(PhysicsLayers, RefusesMoreThanThirtyTwoLayers) {
    PhysicsLayers layers;
    // Default takes one of the slots, so 31 new names, L1 to L31, fill the table and each name's
    // number equals its index.
    for (int i = 1; i < PhysicsLayers::kMaxLayers; ++i) ASSERT_EQ(layers.define("L" + std::to_string(i)), i);
    EXPECT_EQ(layers.define("OneTooMany"), -1);
    // A full table still answers for names it knows, since defining one again needs no free slot.
    EXPECT_EQ(layers.define("L31"), 31);
    // Layer 31 is the top bit of the mask, hence the unsigned literal.
    EXPECT_EQ(layers.mask({"L31"}), 0x80000000u);
}

TEST(PhysicsLayers, MaskCombinesNamedLayersAndIgnoresUnknownOnes) {
    PhysicsLayers layers;
    layers.define("Spinner");
    layers.define("Food");
    layers.define("Coin");
    struct Case { std::initializer_list<std::string> names; plat::LayerMask expected; };
    const Case cases[] = {
        {{}, 0u},
        {{"Default"}, 0b1u},
        {{"Food"}, 0b100u},
        {{"Spinner", "Coin"}, 0b1010u},
        {{"Coin", "Missing", "Food"}, 0b1100u},
    };
    for (const Case& c : cases) EXPECT_EQ(layers.mask(c.names), c.expected);
    // Shifting a 32-bit value by -1 or 32 is undefined in C++, so an index out of range must give
    // an empty mask.
    EXPECT_EQ(PhysicsLayers::bit(-1), 0u);
    EXPECT_EQ(PhysicsLayers::bit(32), 0u);
}

TEST(PhysicsLayers, MatrixStartsFullAndChangesBothDirections) {
    PhysicsLayers layers;
    const int spinner = layers.define("Spinner");
    const int food = layers.define("Food");
    EXPECT_TRUE(layers.collides(food, food));
    // Layer 20 has no name here; the matrix answers for it all the same.
    EXPECT_TRUE(layers.collides(spinner, 20));

    const auto before = layers.revision();
    layers.setCollides(food, spinner, false);
    EXPECT_NE(layers.revision(), before);
    EXPECT_FALSE(layers.collides(food, spinner));
    EXPECT_FALSE(layers.collides(spinner, food));
    EXPECT_TRUE(layers.collides(spinner, spinner));
    EXPECT_EQ(layers.collisionMask(food) & PhysicsLayers::bit(spinner), 0u);

    layers.setCollides(spinner, food, true);
    EXPECT_TRUE(layers.collides(food, spinner));
    // Indices outside the table collide with nothing, although the matrix starts full.
    EXPECT_FALSE(layers.collides(spinner, 40));
    EXPECT_FALSE(layers.collides(-1, spinner));
}
