#include "Platform/Render/PrimitiveDetail.h"

#include "Platform/Render/MeshPrimitives.h"
#include "Platform/Render/RenderMath.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <limits>

using namespace Platform;

namespace {

// How far the polygon a level draws falls inside the true rim, for a rim aRadiusPixels across.
float RimError(int aLevel, float aRadiusPixels) {
    return aRadiusPixels * (1.0f - std::cos(glm::pi<float>() / static_cast<float>(PrimitiveDetail::kSegments[aLevel])));
}

} // namespace

TEST(PrimitiveDetailTest, PicksTheLowestLevelWithinHalfAPixelOfTheRim) {
    struct Case {
        float radiusPixels;
        int level;
    };
    // Thresholds: 8 segments up to 6.6 px, 12 up to 14.7 px, 16 up to 26 px, then all 24.
    for (const Case c : {Case{0.0f, 3}, Case{2.0f, 3}, Case{6.5f, 3}, Case{6.7f, 2}, Case{14.6f, 2}, Case{14.8f, 1},
                         Case{25.9f, 1}, Case{26.1f, 0}, Case{500.0f, 0},
                         Case{std::numeric_limits<float>::infinity(), 0}, Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
        const int level = PrimitiveDetail::LevelFor(c.radiusPixels);
        EXPECT_EQ(level, c.level) << c.radiusPixels << " px";
        if (level > 0) {
            EXPECT_LE(RimError(level, c.radiusPixels), 0.5f) << c.radiusPixels << " px";
        }
    }
}

TEST(PrimitiveDetailTest, LevelsKeepTheShapeAndItsSizeWithFewerVertices) {
    for (const PrimitiveShape shape : {PrimitiveShape::Sphere, PrimitiveShape::Cylinder, PrimitiveShape::Capsule}) {
        const MeshData full = MeshPrimitives::Build(shape);
        const MeshData level0 = PrimitiveDetail::Build(shape, 0);
        EXPECT_EQ(level0.vertices.size(), full.vertices.size());
        EXPECT_EQ(level0.indices, full.indices);
        std::size_t previous = full.vertices.size();
        for (int level = 1; level < PrimitiveDetail::kLevels; ++level) {
            const MeshData mesh = PrimitiveDetail::Build(shape, level);
            EXPECT_LT(mesh.vertices.size(), previous) << static_cast<int>(shape) << " level " << level;
            previous = mesh.vertices.size();
            // The same extent: every vertex on the unit shape's surface bounds.
            glm::vec3 hi(0.0f);
            for (const MeshVertex& v : mesh.vertices) hi = glm::max(hi, glm::abs(v.position));
            EXPECT_NEAR(hi.x, 0.5f, 1e-4f);
            EXPECT_NEAR(hi.y, shape == PrimitiveShape::Sphere ? 0.5f : 1.0f, 1e-4f);
        }
    }
    EXPECT_FALSE(PrimitiveDetail::HasLevels(PrimitiveShape::Box));
    EXPECT_FALSE(PrimitiveDetail::HasLevels(PrimitiveShape::Plane));
    EXPECT_EQ(PrimitiveDetail::Build(PrimitiveShape::Box, 2).indices, MeshPrimitives::Box().indices);
}

TEST(PrimitiveDetailTest, RimPixelsFollowDistanceScaleAndTheViewsEdge) {
    CameraView camera; // at the origin, looking along +Z, 60 degrees
    const float perUnit = PrimitiveDetail::PixelsPerUnit(camera, 720.0f);
    EXPECT_NEAR(perUnit, 360.0f / std::tan(glm::radians(30.0f)), 1e-2f);
    const auto rim = [&](glm::vec3 aAt, glm::vec3 aScale) {
        return PrimitiveDetail::RimPixels(camera, perUnit, PrimitiveShape::Sphere, RenderMath::TRS(aAt, {1, 0, 0, 0}, aScale));
    };
    const float near = rim({0, 0, 10}, glm::vec3(1.0f));
    // At 10 units a unit sphere's rim (0.5) is at least its plain projection, 0.5 * 623.5 / 10.
    EXPECT_GE(near, 0.5f * perUnit / 10.0f);
    EXPECT_LT(near, 0.5f * perUnit / 9.0f);
    EXPECT_LT(rim({0, 0, 40}, glm::vec3(1.0f)), near / 3.0f);
    const float wide = rim({0, 0, 10}, {2, 1, 1}); // the wider of X and Z, and a nearer bound
    EXPECT_GT(wide, 2.0f * near);
    EXPECT_LT(wide, 2.5f * near);
    EXPECT_GT(rim({6, 0, 10}, glm::vec3(1.0f)), near); // off the axis the image stretches
    // Behind the eye or round it: full detail.
    EXPECT_TRUE(std::isinf(rim({0, 0, -10}, glm::vec3(1.0f))));
    EXPECT_TRUE(std::isinf(rim({0, 0, 0.4f}, glm::vec3(1.0f))));
    camera.orthographic = true;
    camera.orthographicSize = 5.0f;
    EXPECT_NEAR(PrimitiveDetail::PixelsPerUnit(camera, 720.0f), 72.0f, 1e-3f);
    EXPECT_NEAR(PrimitiveDetail::RimPixels(camera, 72.0f, PrimitiveShape::Cylinder, RenderMath::TRS({0, 0, 50}, {1, 0, 0, 0}, glm::vec3(1.0f))),
                36.0f, 1e-3f);
}
