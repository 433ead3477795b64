// Which meshes the shadow pass may draw with their back faces culled: closed ones facing out.
#include "Platform/Render/Internal/ClosedSurface.h"
#include "Platform/Render/MeshPrimitives.h"
#include "Platform/Render/PrimitiveDetail.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Platform;

namespace {

// Swapping two corners of a triangle reverses its winding. Done to all of them, the mesh stays
// closed but faces inward.
MeshData Flipped(MeshData aMesh) {
    for (std::size_t t = 0; t + 2 < aMesh.indices.size(); t += 3) std::swap(aMesh.indices[t + 1], aMesh.indices[t + 2]);
    return aMesh;
}

MeshData WithoutLastTriangle(MeshData aMesh) {
    // Needs at least three indices, since the unsigned size would wrap below zero. A closed mesh
    // is left with a hole whose three edges each have a triangle on one side only.
    aMesh.indices.resize(aMesh.indices.size() - 3);
    return aMesh;
}

// Turns just the first two triangles, (0, 1, 2) and (3, 4, 5), so the mesh has no hole but its
// winding disagrees with the neighbours'.
MeshData WithOneFaceTurned(MeshData aMesh) {
    std::swap(aMesh.indices[1], aMesh.indices[2]);
    std::swap(aMesh.indices[4], aMesh.indices[5]);
    return aMesh;
}

MeshData Doubled(MeshData aMesh) {
    // The copy is needed because a vector must not insert a range of its own elements. Afterwards
    // an edge once shared by two triangles is shared by four.
    const std::vector<std::uint32_t> once = aMesh.indices;
    aMesh.indices.insert(aMesh.indices.end(), once.begin(), once.end());
    return aMesh;
}

} // namespace

TEST(ClosedSurfaceTest, TheRoundShapesAtEveryDetailAndTheBoxAreClosed) {
    EXPECT_TRUE(ClosedSurface::IsClosedOutward(MeshPrimitives::Box()));
    for (const PrimitiveShape shape : {PrimitiveShape::Sphere, PrimitiveShape::Cylinder, PrimitiveShape::Capsule})
        for (int level = 0; level < PrimitiveDetail::kLevels; ++level)
            EXPECT_TRUE(ClosedSurface::IsClosedOutward(PrimitiveDetail::Build(shape, level)))
                << "shape " << static_cast<int>(shape) << " level " << level;
}

TEST(ClosedSurfaceTest, OpenInsideOutOrBrokenMeshesAreNot) {
    const std::vector<std::pair<std::string, MeshData>> cases = {
        {"plane", MeshPrimitives::Plane()},
        {"box without a triangle", WithoutLastTriangle(MeshPrimitives::Box())},
        {"box inside out", Flipped(MeshPrimitives::Box())},
        {"sphere inside out", Flipped(MeshPrimitives::Sphere())},
        {"box with one face turned in", WithOneFaceTurned(MeshPrimitives::Box())},
        {"box drawn twice", Doubled(MeshPrimitives::Box())},
        {"empty", MeshData{}},
    };
    // The empty mesh has no unpaired edge, yet it must be refused too.
    for (const auto& [name, mesh] : cases) EXPECT_FALSE(ClosedSurface::IsClosedOutward(mesh)) << name;
}
