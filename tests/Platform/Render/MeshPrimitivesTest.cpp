/*
 * Checks the geometry of the built-in shapes without a renderer. A table-driven test builds each
 * shape and verifies size, unit normals, valid indices and outward-facing triangles. Separate
 * tests pin the vertex and index counts of the box and the sphere, the winding after projection to
 * the screen, and the range of the texture coordinates. Winding is the property to watch when
 * editing a builder: it is tested both in model space and through the camera matrices.
 */
#include "Platform/Render/MeshPrimitives.h"
#include "Platform/Render/RenderMath.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <limits>

using namespace Platform;

namespace {
// A shape and its expected bounds. The plane is flat, so its extent in y is 0.
struct ShapeCase {
    PrimitiveShape shape;
    const char* name;
    glm::vec3 extent; // full size of the bounding box
};

class MeshPrimitivesTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshPrimitivesTest, IsAClosedWellFormedShapeOfTheRightSize) {
    const ShapeCase& c = GetParam();
    const MeshData mesh = MeshPrimitives::Build(c.shape);
    ASSERT_FALSE(mesh.vertices.empty());
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);

    // The bounds start inverted, so the first vertex replaces both, whatever the sign of its
    // coordinates.
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const MeshVertex& v : mesh.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    EXPECT_NEAR(hi.x - lo.x, c.extent.x, 1e-4f);
    EXPECT_NEAR(hi.y - lo.y, c.extent.y, 1e-4f);
    EXPECT_NEAR(hi.z - lo.z, c.extent.z, 1e-4f);

    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        // The three index checks are asserts because the positions are read through these indices
        // right after.
        ASSERT_LT(mesh.indices[i], mesh.vertices.size());
        ASSERT_LT(mesh.indices[i + 1], mesh.vertices.size());
        ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
        const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
        const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::vec3 cc = mesh.vertices[mesh.indices[i + 2]].position;
        // The cross product gives two answers at once: its length is twice the triangle's area, so
        // zero means degenerate, and its direction is the side the triangle faces.
        const glm::vec3 face = glm::cross(b - a, cc - a);
        ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << i / 3;
        // Front faces point away from the centre (the plane: upwards), matching the GL backend's
        // clockwise front-face setting.
        const glm::vec3 centroid = (a + b + cc) / 3.0f;
        // For a convex solid around the origin, the triangle's own centroid points outwards. That
        // fails for the plane, whose centroids lie in the plane itself and give a dot product of
        // 0, so up is used there.
        const glm::vec3 outward = c.shape == PrimitiveShape::Plane ? glm::vec3(0, 1, 0) : centroid;
        EXPECT_GT(glm::dot(face, outward), 0.0f) << c.name << " triangle " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshPrimitivesTest,
                         ::testing::Values(ShapeCase{PrimitiveShape::Box, "box", {1, 1, 1}},
                                           ShapeCase{PrimitiveShape::Sphere, "sphere", {1, 1, 1}},
                                           ShapeCase{PrimitiveShape::Cylinder, "cylinder", {1, 2, 1}},
                                           ShapeCase{PrimitiveShape::Capsule, "capsule", {1, 2, 1}},
                                           ShapeCase{PrimitiveShape::Plane, "plane", {10, 0, 10}}),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

} // namespace

// Faces cannot share corners because the normals differ: 6 faces x 4 corners = 24 vertices, and 6
// x 2 triangles x 3 = 36 indices.
TEST(MeshPrimitives, BoxHasFourVerticesAndTwoTrianglesPerFace) {
    const MeshData box = MeshPrimitives::Box();
    EXPECT_EQ(box.vertices.size(), 24u);
    EXPECT_EQ(box.indices.size(), 36u);
}

TEST(MeshPrimitives, SphereCountsFollowItsResolution) {
    const MeshData sphere = MeshPrimitives::Sphere(8, 4);
    // Eight segments around need nine columns, and four bands need five rows, so 45 vertices. The
    // first and last columns meet at the seam but need different u values.
    EXPECT_EQ(sphere.vertices.size(), 9u * 5u);
    // Two triangles per grid cell, minus one per cell touching a pole.
    EXPECT_EQ(sphere.indices.size(), 3u * (2u * 8u * 4u - 2u * 8u));
}

TEST(MeshPrimitives, FrontFacesAppearClockwiseOnScreen) {
    // The box face towards an identity camera at -Z must wind clockwise in window coordinates.
    const MeshData box = MeshPrimitives::Box();
    CameraView camera;
    camera.position = {0.0f, 0.0f, -5.0f};
    const glm::mat4 vp = RenderMath::ProjectionMatrix(camera, 1.0f) * RenderMath::ViewMatrix(camera);
    int facing = 0;
    for (std::size_t i = 0; i < box.indices.size(); i += 3) {
        // Normals of the -Z face have z = -1 and the others 0 or 1, so -0.5 separates them with
        // room for rounding.
        if (box.vertices[box.indices[i]].normal.z > -0.5f) continue; // only the -Z face
        glm::vec2 s[3];
        for (int k = 0; k < 3; ++k) {
            const glm::vec4 clip = vp * glm::vec4(box.vertices[box.indices[i + static_cast<std::size_t>(k)]].position, 1.0f);
            // The divide by w gives normalised device coordinates, where y points up.
            s[k] = glm::vec2(clip) / clip.w;
        }
        // Twice the signed area of the projected triangle. With y up, a positive value means
        // counter-clockwise: (0,0), (1,0), (0,1) gives +1.
        const float signedArea = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
        EXPECT_LT(signedArea, 0.0f); // negative = clockwise
        ++facing;
    }
    // Guards against an empty pass: if the filter skipped everything, the loop would have checked
    // nothing.
    EXPECT_EQ(facing, 2);
}

TEST(MeshPrimitives, TextureCoordinatesCoverTheImageOnce) {
    for (int i = 0; i < kPrimitiveShapeCount; ++i) {
        const MeshData mesh = MeshPrimitives::Build(static_cast<PrimitiveShape>(i));
        // Low starts at 1 and high at 0, the opposite ends of the range, so both must be moved by
        // real vertices. A coordinate outside 0 to 1 would push them past the expected values.
        glm::vec2 low(1.0f), high(0.0f);
        for (const MeshVertex& v : mesh.vertices) {
            low = glm::min(low, v.uv);
            high = glm::max(high, v.uv);
        }
        EXPECT_EQ(low, glm::vec2(0.0f)) << "shape " << i;
        EXPECT_EQ(high, glm::vec2(1.0f)) << "shape " << i;
    }
    // The plane: u along +x, v along +z, corner to corner.
    const MeshData plane = MeshPrimitives::Plane(1);
    // The plane spans -5 to 5, so x = -5 maps to u = 0 and x = 5 to u = 1.
    for (const MeshVertex& v : plane.vertices)
        EXPECT_EQ(v.uv, glm::vec2((v.position.x + 5.0f) / 10.0f, (v.position.z + 5.0f) / 10.0f));
}
