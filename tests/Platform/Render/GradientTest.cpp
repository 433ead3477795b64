/*
 * Pins down how a gradient built from colour and alpha keys turns a time into an RGBA value, using
 * exact float comparison throughout.
 */
#include "Platform/Render/Gradient.h"

#include <gtest/gtest.h>

using namespace Platform;

TEST(Gradient, NoKeysIsOpaqueWhiteAndOneKeyIsConstant) {
    EXPECT_EQ(Gradient().Evaluate(0.3f), glm::vec4(1.0f));
    const Gradient solid = Gradient::Solid({0.25f, 0.5f, 0.75f, 0.5f});
    EXPECT_EQ(solid.Evaluate(0.0f), glm::vec4(0.25f, 0.5f, 0.75f, 0.5f));
    EXPECT_EQ(solid.Evaluate(1.0f), glm::vec4(0.25f, 0.5f, 0.75f, 0.5f));
}

TEST(Gradient, BlendsBetweenKeysAndClampsOutsideThem) {
    const GradientColorKey colors[2] = {{{0, 0, 0}, 0.75f}, {{1, 1, 1}, 0.25f}}; // unsorted on purpose
    const GradientAlphaKey alphas[1] = {{0.5f, 1.0f}};
    const Gradient g(colors, alphas);
    EXPECT_EQ(g.Evaluate(0.0f), glm::vec4(1, 1, 1, 0.5f));
    // Once sorted, white sits at 0.25 and black at 0.75, so (0.5 - 0.25) / 0.5 gives an even
    // blend.
    EXPECT_EQ(g.Evaluate(0.5f), glm::vec4(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(g.Evaluate(1.0f), glm::vec4(0, 0, 0, 0.5f));
}

TEST(Gradient, FixedModeTakesTheNextKey) {
    const GradientColorKey colors[2] = {{{1, 0, 0}, 0.5f}, {{0, 1, 0}, 1.0f}};
    Gradient g(colors, {}, GradientMode::Fixed);
    EXPECT_EQ(g.Evaluate(0.5f), glm::vec4(1, 0, 0, 1));
    // A key still owns its own time; just past 0.5 the key at 1.0 takes over, unblended.
    EXPECT_EQ(g.Evaluate(0.5001f), glm::vec4(0, 1, 0, 1));
}

TEST(Gradient, KeepsAtMostEightKeys) {
    GradientColorKey colors[10];
    for (int i = 0; i < 10; ++i) colors[i] = {{0, 0, 0}, static_cast<float>(i) / 9.0f};
    const Gradient g(colors, {});
    // The extra two are dropped without an error.
    EXPECT_EQ(g.colorKeys().size(), 8u);
}
