/*
 * Follows mesh and texture files from text or bytes on disk to a recorded draw. The OBJ reader is
 * tested first, on strings alone, for its vertex and index counts and the exact error texts. The
 * fixture then points the asset root at a temporary folder, and the tests write files there and
 * load them by a path without extension, relative to Resources. The last tests submit renderers
 * over several frames to show that loading and uploading happen once and that a failure is logged
 * once.
 */
#include "Platform/Render/Mesh.h"
#include "Platform/Render/MeshFilter.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Render/ObjMeshReader.h"
#include "Platform/Render/Texture.h"
#include "Platform/Resources/AssetRoot.h"
#include "Platform/Scene/GameObject.h"
#include "Support/StaticsFixture.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace Platform;

namespace {

// The corners run counter-clockwise seen from +z, and there are no normals, so the reader has to
// derive them from the face.
constexpr const char* kQuad = "# a unit quad facing +z\n"
                              "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
                              "f 1 2 3 4\n";
// The normal has length 2 on purpose: it must come out as (0, 0, 1), which shows that the reader
// normalises it.
constexpr const char* kTriangle = "o tri\n"
                                  "v 0 0 0\nv 1 0 0\nv 0 1 0\n"
                                  "vt 0 0\nvt 1 0\nvt 0 1\n"
                                  "vn 0 0 2\n"
                                  "f 1/1/1 2/2/1 3/3/1\n";

// One input for the reader with either the expected sizes or the expected error. A negative vertex
// count selects the error branch, where indices is not looked at.
struct ObjCase {
    const char* name;
    const char* text;
    int vertices;      // -1: the read fails
    int indices;
    const char* error; // expected error, when it fails
};

class ObjMeshReaderTable : public ::testing::TestWithParam<ObjCase> {};

// Messages are compared whole, so the name given to ReadObjMesh and the 1-based number of the
// offending line are part of the contract.
TEST_P(ObjMeshReaderTable, ReadsOrNamesFileAndLine) {
    const ObjCase& c = GetParam();
    const Result<MeshData> result = ReadObjMesh(c.text, "Resources/m.obj");
    if (c.vertices < 0) {
        EXPECT_FALSE(result);
        EXPECT_EQ(result.error(), c.error);
        return;
    }
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(result->vertices.size(), static_cast<std::size_t>(c.vertices));
    EXPECT_EQ(result->indices.size(), static_cast<std::size_t>(c.indices));
}

// Indices count from 1, or back from the latest vertex when negative, and may only name vertices
// already read: with 3 defined, -3 is the first and -4 is refused. Faces do not share vertices, so
// a quad and a triangle over the same four positions give 4 + 3 vertices and 6 + 3 indices. The
// overflow and underflow normals are non-zero as written, but squaring 1e30 or 1e-30 leaves the
// range of a float, so no unit vector results. The names become test names, so they hold letters
// only.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObjMeshReaderTable,
    ::testing::Values(
        ObjCase{"Quad", kQuad, 4, 6, ""}, ObjCase{"TriangleWithNormalsAndUvs", kTriangle, 3, 3, ""},
        ObjCase{"BadIndex", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", -1, 0,
                "Resources/m.obj:4: vertex index 4 is outside the 3 defined so far"},
        ObjCase{"TruncatedLine", "v 0 0 0\nv 1 0\n", -1, 0, "Resources/m.obj:2: \"v\" needs 3 numbers"},
        ObjCase{"NotANumber", "v 0 0 x\n", -1, 0, "Resources/m.obj:1: \"x\" is not a number"},
        ObjCase{"FiveCorners", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 2 0\nf 1 2 3 4 5\n", -1, 0,
                "Resources/m.obj:6: a face needs 3 or 4 corners, got 5"},
        ObjCase{"NoFaces", "v 0 0 0\n", -1, 0, "Resources/m.obj: no faces"},
        ObjCase{"ForwardIndex", "v 0 0 0\nv 1 0 0\nf 1 2 3\nv 0 1 0\n", -1, 0,
                "Resources/m.obj:3: vertex index 3 is outside the 2 defined so far"},
        ObjCase{"NegativeIndexPastTheFirst", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -1 -2 -4\n", -1, 0,
                "Resources/m.obj:4: vertex index -4 is outside the 3 defined so far"},
        ObjCase{"ZeroIndex", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", -1, 0, "Resources/m.obj:4: \"0\" is not a vertex index"},
        ObjCase{"BadNormalIndex", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//2 3//1\n", -1, 0,
                "Resources/m.obj:5: normal index 2 is outside the 1 defined so far"},
        ObjCase{"NumberOutOfRange", "v 0 0 1e400\n", -1, 0, "Resources/m.obj:1: \"1e400\" is not a number"},
        ObjCase{"ZeroNormal", "vn 0 0 0\n", -1, 0, "Resources/m.obj:1: a zero normal (or one that does not normalise)"},
        ObjCase{"NormalOverflowingToZero", "vn 1e30 1e30 1e30\n", -1, 0,
                "Resources/m.obj:1: a zero normal (or one that does not normalise)"},
        ObjCase{"NormalUnderflowingToZero", "vn 1e-30 0 0\n", -1, 0,
                "Resources/m.obj:1: a zero normal (or one that does not normalise)"},
        ObjCase{"CommentsAndOtherStatements",
                "mtllib m.mtl # not read\no quad\ng side\ns off\nusemtl stone\n"
                "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\ng top\nf 1 2 3 # one more\n",
                4 + 3, 6 + 3, ""},
        ObjCase{"StatementsWeDoNotDrawAreSkippedUnread", "v 0 0 0\nv 1 0 0\nv 0 1 0\nl 0 9\np 0\nvp 0.5\n"
                "t crease 99999/0/0 1\nf 1 2 3\n", 3, 3, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ObjMeshReader, QuadSplitsIntoOutwardTrianglesWithFaceNormals) {
    const Result<MeshData> result = ReadObjMesh(kQuad, "q.obj");
    ASSERT_TRUE(result);
    const MeshData& m = *result;
    // The quad is split along the diagonal from its first corner: corners 0, 1, 2 and then 0, 2,
    // 3. Both triangles keep the winding of the face, so both face +z.
    EXPECT_EQ(m.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    for (const MeshVertex& v : m.vertices) EXPECT_EQ(v.normal, glm::vec3(0, 0, 1));
}

TEST(ObjMeshReader, TriangleKeepsItsUvsAndNormalisedNormals) {
    const Result<MeshData> result = ReadObjMesh(kTriangle, "t.obj");
    ASSERT_TRUE(result);
    const MeshData& m = *result;
    EXPECT_EQ(m.vertices[1].uv, glm::vec2(1, 0));
    EXPECT_EQ(m.vertices[2].uv, glm::vec2(0, 1));
    EXPECT_EQ(m.vertices[0].normal, glm::vec3(0, 0, 1));
    EXPECT_EQ(m.vertices[2].position, glm::vec3(0, 1, 0));
}

// Gives a test its own resource folder on disk, on top of the resets and the message log of the
// base fixture.
class MeshFileTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        // The base set-up runs first, so the override below is applied to state that is already
        // prepared.
        StaticsFixture::SetUp();
        root = tempDir.path();
        // Only the Meshes folder is made here. Write does not create folders, so tests with
        // textures add theirs first.
        std::filesystem::create_directories(root / "Resources" / "Meshes");
        AssetRoot::SetOverride(root);
    }
    void Write(const std::string& aRelative, const std::string& aText) {
        // Binary mode keeps the bytes as given, which the image files need. The stream is a
        // temporary, so the file is flushed and closed when the statement ends and can be loaded
        // straight away.
        std::ofstream(root / "Resources" / aRelative, std::ios::binary) << aText;
    }

    TestSupport::TempDir tempDir{"stubwerk-mesh"};

    std::filesystem::path root;
};

TEST_F(MeshFileTest, LoadsOncePerPathAndRefusesBadPathsAndFiles) {
    Write("Meshes/quad.obj", kQuad);
    Write("Meshes/broken.obj", "v 0 0 0\nf 1 1\n");
    const Ref<Mesh> quad = Mesh::Load("Meshes/quad");
    ASSERT_TRUE(quad);
    EXPECT_EQ(quad->data().indices.size(), 6u);
    // The second load returns the same object, not an equal one: the path is the cache key.
    EXPECT_EQ(Mesh::Load("Meshes/quad").Get(), quad.Get());

    EXPECT_FALSE(Mesh::Load("Meshes/broken"));
    EXPECT_FALSE(Mesh::Load("../outside"));
    EXPECT_FALSE(Mesh::Load("Meshes/missing"));
    // A failed load leaves no entry in the cache.
    EXPECT_FALSE(Mesh::IsCached("Meshes/broken"));
    const auto errors = Messages(LogType::Error);
    // One error per failed load, in call order. The size is asserted before the elements are
    // indexed.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "Mesh: Resources/Meshes/broken.obj:2: a face needs 3 or 4 corners, got 2");
    EXPECT_NE(errors[1].find("refused resource path \"../outside\""), std::string::npos);
    EXPECT_EQ(errors[2], "Mesh: Resources/Meshes/missing.obj: no such file");
}

TEST_F(MeshFileTest, MeshRendererDrawsTheNamedFileUploadedOnce) {
    Write("Meshes/quad.obj", kQuad);
    NullRenderer backend;
    auto object = GameObject::Create("Rock");
    auto filter = object->AddComponent<MeshFilter>();
    filter->SetPrimitive(PrimitiveShape::Box); // the file wins over the shape
    filter->SetMeshPath("Meshes/quad");
    auto renderer = object->AddComponent<MeshRenderer>();

    // The second frame repeats the submit to show that the uploaded mesh is reused. With six
    // meshes in the backend, handle 7 must still be unknown after the loop; a second upload would
    // have taken it.
    for (int frame = 0; frame < 2; ++frame) {
        backend.BeginFrame(64, 64);
        renderer->Submit(backend);
        backend.EndFrame();
        ASSERT_EQ(backend.Meshes().size(), 1u);
        const MeshHandle drawn = backend.Meshes()[0].mesh;
        ASSERT_NE(drawn, backend.Primitive(PrimitiveShape::Box));
        ASSERT_NE(backend.FindMesh(drawn), nullptr);
        EXPECT_EQ(backend.FindMesh(drawn)->indexCount, 6u);
    }
    // Five primitives plus the file, uploaded on the first frame only.
    EXPECT_EQ(backend.FindMesh(MeshHandle{7}), nullptr);

    filter->SetMeshPath("Meshes/missing");
    backend.BeginFrame(64, 64);
    renderer->Submit(backend);
    renderer->Submit(backend);
    backend.EndFrame();
    // A file that fails to load draws nothing. The renderer does not fall back to the box,
    // although the filter still has that shape set.
    EXPECT_TRUE(backend.Meshes().empty());
    EXPECT_EQ(Messages(LogType::Error).size(), 1u); // logged once, not every frame
}

TEST_F(MeshFileTest, NullRendererRecordsTheMeshFileAndTextureOfAMeshRenderer) {
    Write("Meshes/quad.obj", kQuad);
    // The folder has to exist before Write, which would otherwise fail to open the file.
    std::filesystem::create_directories(root / "Resources" / "Textures");
    // 1 x 1, 24 bits, one blue texel.
    const std::string tga = std::string("\0\0\2", 3) + std::string(9, '\0') + std::string("\1\0\1\0\x18\0", 6) + std::string("\xff\0\0", 3);
    // The image holds zero bytes, which is why its pieces are built with explicit lengths: from a
    // bare literal, a string would end at the first zero.
    Write("Textures/blue.tga", tga);
    NullRenderer backend;
    auto object = GameObject::Create("Sign");
    object->AddComponent<MeshFilter>()->SetMeshPath("Meshes/quad");
    auto renderer = object->AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>();
    material->setMainTexture("Textures/blue");
    renderer->setSharedMaterial(material);

    for (int frame = 0; frame < 2; ++frame) {
        backend.BeginFrame(64, 64);
        renderer->Submit(backend);
        backend.EndFrame();
        ASSERT_EQ(backend.Meshes().size(), 1u);
        const MeshDraw& draw = backend.Meshes()[0];
        ASSERT_NE(backend.FindMesh(draw.mesh), nullptr);
        EXPECT_EQ(backend.FindMesh(draw.mesh)->indexCount, 6u);
        ASSERT_NE(backend.FindTexture(draw.texture), nullptr);
        EXPECT_EQ(backend.FindTexture(draw.texture)->width, 1);
    }
    EXPECT_EQ(backend.TextureCount(), 1u); // uploaded once
    // The file has 24 bits per texel and no alpha, yet the loaded data has four bytes per texel,
    // with alpha filled in as 255.
    EXPECT_EQ(Texture::Load("Textures/blue")->data().rgba, (std::vector<std::uint8_t>{0, 0, 255, 255}));

    // A texture that does not load draws untextured, with one error.
    material->setMainTexture("Textures/missing");
    for (int frame = 0; frame < 2; ++frame) {
        backend.BeginFrame(64, 64);
        renderer->Submit(backend);
        backend.EndFrame();
        ASSERT_EQ(backend.Meshes().size(), 1u);
        // The handle is empty but the mesh is still drawn, unlike a missing mesh file, which drops
        // the draw.
        EXPECT_FALSE(backend.Meshes()[0].texture);
    }
    // Comparing the whole list also proves that the earlier frames logged nothing. The two failing
    // frames add a single message, which names the .png first because that is tried before the
    // .tga.
    EXPECT_EQ(Messages(LogType::Error), (std::vector<std::string>{"Texture: Resources/Textures/missing.png: no such file (nor .tga)"}));
}

} // namespace

namespace {

// The two images differ in colour, so the texel tells which file was read: red from the PNG, blue
// from the TGA. Falling back to the TGA is normal and must not log an error about the absent PNG.
TEST_F(MeshFileTest, ATextureIsThePngElseTheTgaOfItsPath) {
    std::filesystem::create_directories(root / "Resources" / "Textures");
    // 1 x 1, 24 bits, one blue texel.
    const std::string tga = std::string("\0\0\2", 3) + std::string(9, '\0') + std::string("\1\0\1\0\x18\0", 6) + std::string("\xff\0\0", 3);
    // 1 x 1 RGBA PNG, one red texel.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1\x08\x06\0\0\0\x1f\x15\xc4\x89\0\0\0\rIDATx\x9c"
                          "c\xf8\xcf\xc0\xf0\x1f\0\x05\0\x01\xff\x89\x99=\x1d\0\0\0\0IEND\xae" "B`\x82",
                          70);
    Write("Textures/both.tga", tga);
    Write("Textures/both.png", png);
    Write("Textures/old.tga", tga);
    const Ref<Texture> both = Texture::Load("Textures/both");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->data().rgba, (std::vector<std::uint8_t>{255, 0, 0, 255}));
    const Ref<Texture> old = Texture::Load("Textures/old");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->data().rgba, (std::vector<std::uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(Messages(LogType::Error), std::vector<std::string>{});
}

} // namespace
