/*
 * Checks the camera matrices by sending known world points through them and looking at where they
 * land. Points pass through the view and then the projection, and the results pin down the
 * conventions: the camera looks along +Z, +X is right, +Y is up and nearer means a smaller depth.
 */
#include "Platform/Render/RenderMath.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

using namespace Platform;

namespace {
// With a perspective camera the divide by w gives a meaningful place only for points in front of
// it, where w is positive.
glm::vec3 ToNdc(const CameraView& aCamera, const glm::vec3& aWorld, float aAspect = 1.0f) {
    const glm::vec4 clip = RenderMath::ProjectionMatrix(aCamera, aAspect) * RenderMath::ViewMatrix(aCamera) * glm::vec4(aWorld, 1.0f);
    return glm::vec3(clip) / clip.w;
}
} // namespace

TEST(RenderMath, PointAheadOfIdentityCameraLandsInTheCentre) {
    CameraView camera;
    const glm::vec3 ndc = ToNdc(camera, {0.0f, 0.0f, 5.0f});
    EXPECT_NEAR(ndc.x, 0.0f, 1e-6f);
    EXPECT_NEAR(ndc.y, 0.0f, 1e-6f);
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
}

TEST(RenderMath, PlusXIsRightAndPlusYIsUp) {
    for (const bool ortho : {false, true}) {
        CameraView camera;
        camera.orthographic = ortho;
        EXPECT_GT(ToNdc(camera, {1.0f, 0.0f, 5.0f}).x, 0.0f) << "ortho " << ortho;
        EXPECT_GT(ToNdc(camera, {0.0f, 1.0f, 5.0f}).y, 0.0f) << "ortho " << ortho;
    }
}

// Tested before the divide: dividing by a negative w would flip the point over and could make it
// look visible.
TEST(RenderMath, PointsBehindTheCameraAreClipped) {
    CameraView camera;
    const glm::vec4 clip = RenderMath::ProjectionMatrix(camera, 1.0f) * RenderMath::ViewMatrix(camera) * glm::vec4(0, 0, -5, 1);
    EXPECT_LT(clip.w, 0.0f);
}

TEST(RenderMath, NearerPointsGetSmallerDepth) {
    CameraView camera;
    EXPECT_LT(ToNdc(camera, {0, 0, 2}).z, ToNdc(camera, {0, 0, 20}).z);
}

TEST(RenderMath, CameraPoseIsApplied) {
    CameraView camera;
    camera.position = {10.0f, 2.0f, 0.0f};
    camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)); // now faces +X
    EXPECT_NEAR(RenderMath::Forward(camera.rotation).x, 1.0f, 1e-6f);
    const glm::vec3 ndc = ToNdc(camera, {15.0f, 2.0f, 0.0f});
    EXPECT_NEAR(ndc.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ndc.y, 0.0f, 1e-5f);
    // Turning right about +Y in a left-handed world: what was at -Z is now on the right.
    EXPECT_GT(ToNdc(camera, {15.0f, 2.0f, -1.0f}).x, 0.0f);
}

// Size 4 puts y = 4 at the top edge. Half the width is size times aspect, 4 * 2 = 8, so x = 8 is
// the right edge.
TEST(RenderMath, OrthographicSizeIsHalfTheVisibleHeight) {
    CameraView camera;
    camera.orthographic = true;
    camera.orthographicSize = 4.0f;
    EXPECT_NEAR(ToNdc(camera, {0.0f, 4.0f, 5.0f}).y, 1.0f, 1e-6f);
    EXPECT_NEAR(ToNdc(camera, {8.0f, 0.0f, 5.0f}, 2.0f).x, 1.0f, 1e-6f);
}

// Equal clip planes, a zero field of view and a zero aspect would each put a zero under a division
// if used as given.
TEST(RenderMath, DegenerateSettingsStayFinite) {
    CameraView camera;
    camera.nearClip = 0.0f;
    camera.farClip = 0.0f;
    camera.fieldOfView = 0.0f;
    const glm::mat4 p = RenderMath::ProjectionMatrix(camera, 0.0f);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(p[c][r]));
}

TEST(RenderMath, ScreenProjectionMapsPixelsWithOriginBottomLeft) {
    const glm::mat4 p = RenderMath::ScreenProjection(200.0f, 100.0f);
    const glm::vec4 a = p * glm::vec4(0, 0, 0, 1);
    const glm::vec4 b = p * glm::vec4(200, 100, 0, 1);
    EXPECT_NEAR(a.x, -1.0f, 1e-6f);
    EXPECT_NEAR(a.y, -1.0f, 1e-6f);
    EXPECT_NEAR(b.x, 1.0f, 1e-6f);
    EXPECT_NEAR(b.y, 1.0f, 1e-6f);
}
