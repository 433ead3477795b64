/*
 * Pins down the recording backend that other render tests read their results from. Draws submitted
 * between BeginFrame and EndFrame are stored, stay readable after the frame ends, and are cleared
 * when the next one begins. Line points, widths and text have to be copied at submission, because
 * callers may reuse their buffers at once. Mesh handles and text measuring work outside a frame.
 */
#include "Platform/Render/NullRenderer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Platform;

TEST(NullRenderer, PrimitivesExistFromTheStart) {
    NullRenderer r;
    for (int i = 0; i < kPrimitiveShapeCount; ++i) {
        const MeshHandle h = r.Primitive(static_cast<PrimitiveShape>(i));
        ASSERT_TRUE(h);
        ASSERT_NE(r.FindMesh(h), nullptr);
        EXPECT_GT(r.FindMesh(h)->indexCount, 0u);
    }
    EXPECT_NE(r.Primitive(PrimitiveShape::Box), r.Primitive(PrimitiveShape::Sphere));
}

TEST(NullRenderer, RecordsExactlyWhatAFrameSubmitted) {
    NullRenderer r;
    r.BeginFrame(640, 480);
    CameraView camera;
    camera.depth = 3.0f;
    r.SubmitCamera(camera);
    MeshDraw box{r.Primitive(PrimitiveShape::Box), glm::mat4(2.0f), {1, 0, 0, 1}, false, 1u};
    r.SubmitMesh(box);
    r.SubmitMesh(box);

    std::vector<glm::vec3> points = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}};
    const float widths[3] = {0.1f, 0.2f, 0.3f};
    LineDraw line;
    line.points = points;
    line.widths = widths;
    line.widthMultiplier = 0.5f;
    r.SubmitLine(line);
    points[0] = {9, 9, 9}; // the caller reuses its buffer: the record must not change

    r.SubmitQuad({{10, 20}, {30, 40}, {0, 0, 0, 0.5f}});
    std::string label = "Score 12";
    r.SubmitText({label, {5, 6}, 32.0f, glm::vec4(1), TextAlign::Center});
    // The new text is as long as the old one, so it can overwrite the same characters in place; a
    // record that only pointed at the caller's string would show it.
    label = "garbage!";
    r.EndFrame();

    EXPECT_EQ(r.FrameWidth(), 640);
    ASSERT_EQ(r.Cameras().size(), 1u);
    EXPECT_EQ(r.Cameras()[0].depth, 3.0f);
    ASSERT_EQ(r.Meshes().size(), 2u);
    EXPECT_EQ(r.Meshes()[1].color, glm::vec4(1, 0, 0, 1));
    ASSERT_EQ(r.Lines().size(), 1u);
    ASSERT_EQ(r.LinePoints(0).size(), 3u);
    EXPECT_EQ(r.LinePoints(0)[0], glm::vec3(0, 0, 0));
    EXPECT_EQ(r.LinePoints(0)[2], glm::vec3(2, 1, 0));
    ASSERT_EQ(r.LineWidths(0).size(), 3u);
    EXPECT_EQ(r.LineWidths(0)[2], 0.3f);
    EXPECT_EQ(r.Lines()[0].style.widthMultiplier, 0.5f);
    // The stored style drops its view of the caller's points. Read them through LinePoints, which
    // returns the recorded copy.
    EXPECT_TRUE(r.Lines()[0].style.points.empty());
    ASSERT_EQ(r.Quads().size(), 1u);
    EXPECT_EQ(r.Quads()[0].size, glm::vec2(30, 40));
    ASSERT_EQ(r.Texts().size(), 1u);
    EXPECT_EQ(r.Text(0), "Score 12");
    EXPECT_EQ(r.Texts()[0].style.align, TextAlign::Center);

    const RenderStats& s = r.LastFrameStats();
    EXPECT_EQ(s.cameras, 1u);
    EXPECT_EQ(s.meshes, 2u);
    EXPECT_EQ(s.lines, 1u);
    // Two vertices per line point: 3 points give 6.
    EXPECT_EQ(s.lineVertices, 6u);
    EXPECT_EQ(s.quads, 1u);
    EXPECT_EQ(s.texts, 1u);
    EXPECT_EQ(r.FramesEnded(), 1u);
}

TEST(NullRenderer, ANewFrameStartsEmptyAndOutOfFrameSubmissionsAreRejected) {
    NullRenderer r;
    r.BeginFrame(10, 10);
    r.SubmitMesh({r.Primitive(PrimitiveShape::Box)});
    r.EndFrame();
    // A submission outside a frame is counted and dropped, so the one mesh of the finished frame
    // is still the only one.
    r.SubmitMesh({r.Primitive(PrimitiveShape::Box)}); // after EndFrame
    EXPECT_EQ(r.RejectedSubmissions(), 1u);
    EXPECT_EQ(r.Meshes().size(), 1u);

    r.BeginFrame(10, 10);
    EXPECT_TRUE(r.Meshes().empty());
    r.EndFrame();
    // The statistics belong to the frame just ended and do not add up: the earlier frame's mesh is
    // not in them.
    EXPECT_EQ(r.LastFrameStats().meshes, 0u);
    EXPECT_FALSE(r.InFrame());
}

TEST(NullRenderer, DestroyedMeshesAreMarkedAndUnknownHandlesIgnored) {
    NullRenderer r;
    MeshData tri;
    tri.vertices.resize(3);
    tri.indices = {0, 1, 2};
    const MeshHandle h = r.CreateMesh(tri);
    ASSERT_TRUE(r.FindMesh(h)->alive);
    // Destroying keeps the entry and clears its alive flag, so a test can still look the mesh up
    // and see that it was released. An unknown or empty handle has no effect.
    r.DestroyMesh(h);
    r.DestroyMesh(MeshHandle{999});
    r.DestroyMesh(MeshHandle{});
    EXPECT_FALSE(r.FindMesh(h)->alive);
    EXPECT_EQ(r.FindMesh(MeshHandle{999}), nullptr);
}

TEST(NullRenderer, MeasuresTextByCodePoints) {
    NullRenderer r;
    EXPECT_FLOAT_EQ(r.MeasureText("abcd", 20.0f), 40.0f);
    // The width is half the size per code point: 4 x 20 x 0.5 = 40. This string has 5 bytes but 3
    // code points, so 30; counting bytes would give 50.
    EXPECT_FLOAT_EQ(r.MeasureText("\xC3\xA9t\xC3\xA9", 20.0f), 30.0f); // "été"
    PixelBuffer img;
    // Nothing is rasterised here, so reading pixels reports failure.
    EXPECT_FALSE(r.ReadPixels(img));
}
