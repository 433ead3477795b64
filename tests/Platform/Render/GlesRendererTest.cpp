// Draws a real frame through SDL + GLES 3.0 and checks pixel colours by region. Needs a display
// (an X server such as Xvfb); without DISPLAY the test is skipped. Set STUBWERK_SCREENSHOT_DIR to
// keep the frame as a PPM for a look.
#include "Platform/Render/Camera.h"
#include "Platform/Render/GlesRenderer.h"
#include "Platform/Render/Light.h"
#include "Platform/Render/MeshFilter.h"
#include "Platform/Render/MeshPrimitives.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Render/RenderMath.h"
#include "Platform/Window/SdlWindow.h"

#include "Support/MachineSkip.h"
#include "Support/StaticsFixture.h"
#include "Platform/Window/DriverLeakGuard.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <utility>
#include <cstdlib>
#include <vector>

using namespace Platform;

namespace {

// A square of half-width aHalf in the z = 0 plane, facing a camera on -z; u runs along +x and v
// along +y.
MeshData FacingQuad(float aHalf) {
    MeshData quad;
    const glm::vec3 n(0.0f, 0.0f, -1.0f);
    quad.vertices = {{{-aHalf, -aHalf, 0}, n, {0, 0}}, {{-aHalf, aHalf, 0}, n, {0, 1}},
                     {{aHalf, aHalf, 0}, n, {1, 1}}, {{aHalf, -aHalf, 0}, n, {1, 0}}};
    quad.indices = {0, 1, 2, 0, 2, 3};
    return quad;
}

class GlesRendererTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) MACHINE_SKIP() << "no DISPLAY: the GLES window test needs an X server (e.g. Xvfb)";
        WindowSettings settings;
        settings.width = 320;
        settings.height = 240;
        settings.resizable = false;
        settings.vsync = false;
        const Result<void> opened = window.Open(settings);
        ASSERT_TRUE(opened) << opened.error();
        Result<std::unique_ptr<GlesRenderer>> created = GlesRenderer::Create();
        ASSERT_TRUE(created) << created.error();
        renderer = std::move(created).value();
    }
    void TearDown() override {
        renderer.reset(); // before the context goes
        window.Close();
        StaticsFixture::TearDown();
    }

    // An orthographic camera 10 up, looking straight down over a 10-unit-tall view, on black.
    static CameraView TopDownCamera() {
        CameraView camera;
        camera.position = {0.0f, 10.0f, 0.0f};
        camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)); // looking straight down
        camera.orthographic = true;
        camera.orthographicSize = 5.0f;
        camera.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
        return camera;
    }

    // White light travelling down and towards +x, so a caster 2 units up throws its shadow 2
    // units along +x, over an ambient of 0.4.
    static LightSettings SideLight() {
        LightSettings light;
        light.direction = {1.0f, -1.0f, 0.0f};
        light.color = {1.0f, 1.0f, 1.0f};
        light.intensity = 1.0f;
        light.ambient = {0.4f, 0.4f, 0.4f};
        light.shadowStrength = 0.7f;
        return light;
    }

    // Fraction of pixels in a rectangle (top-left origin) whose colour has aChannel dominant.
    static float Dominant(const PixelBuffer& aImage, int aX0, int aY0, int aX1, int aY1, int aChannel) {
        int hits = 0, total = 0;
        for (int y = aY0; y < aY1; ++y)
            for (int x = aX0; x < aX1; ++x) {
                const glm::u8vec4 p = aImage.At(x, y);
                const int c[3] = {p.x, p.y, p.z};
                ++total;
                if (c[aChannel] > 80 && c[aChannel] > 2 * c[(aChannel + 1) % 3] && c[aChannel] > 2 * c[(aChannel + 2) % 3]) ++hits;
            }
        return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
    }

    TestSupport::DriverLeakGuard leakGuard; // first: outlives the window and renderer
    SdlWindow window;
    std::unique_ptr<GlesRenderer> renderer;
};

} // namespace

TEST_F(GlesRendererTest, DrawsABoxASphereARibbonAndTheHud) {
    const glm::ivec2 size = window.DrawableSize();
    CameraView camera;
    camera.position = {0.0f, 0.0f, -10.0f};
    camera.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};

    std::vector<glm::vec3> ribbon;
    for (int i = 0; i <= 20; ++i) ribbon.push_back({3.0f, -1.5f + 0.15f * static_cast<float>(i), 0.0f});
    // Leading coincident points, as legs start: they must not break the strip.
    ribbon.insert(ribbon.begin(), 3, ribbon.front());

    PixelBuffer image;
    for (int frame = 0; frame < 2; ++frame) { // the second frame reuses every buffer
        renderer->BeginFrame(size.x, size.y);
        renderer->SubmitCamera(camera);
        const glm::quat tilt = glm::angleAxis(glm::radians(30.0f), glm::normalize(glm::vec3(1, 1, 0)));
        renderer->SubmitMesh({renderer->Primitive(PrimitiveShape::Box), RenderMath::TRS({-3, 0, 0}, tilt, glm::vec3(2.0f)), {1, 0, 0, 1}});
        renderer->SubmitMesh({renderer->Primitive(PrimitiveShape::Sphere), RenderMath::TRS({0, 0, 0}, {1, 0, 0, 0}, glm::vec3(2.5f)), {0, 1, 0, 1}});
        LineDraw line;
        line.points = ribbon;
        line.startWidth = 0.6f;
        line.endWidth = 0.3f;
        line.gradient = Gradient::Solid({0, 0.3f, 1, 1});
        renderer->SubmitLine(line);
        renderer->SubmitQuad({{0, 0}, {static_cast<float>(size.x), 30}, {1, 1, 1, 1}});
        renderer->SubmitText({"Stubwerk 42", {10, static_cast<float>(size.y) - 30}, 24, {1, 1, 0, 1}});
        renderer->EndFrame();
        ASSERT_TRUE(renderer->ReadPixels(image));
        window.SwapBuffers();
    }
    ASSERT_EQ(image.width, size.x);

    if (const char* dir = std::getenv("STUBWERK_SCREENSHOT_DIR")) image.WritePpm(std::string(dir) + "/gles_renderer_test.ppm");

    const int w = size.x, h = size.y;
    // At 10 units with a 60 degree view, x = -3 / 0 / +3 land at 31% / 50% / 69% of the width:
    // the box (red), the sphere (green) and the ribbon (blue).
    EXPECT_GT(Dominant(image, w * 27 / 100, h * 45 / 100, w * 33 / 100, h * 55 / 100, 0), 0.9f);
    EXPECT_GT(Dominant(image, w * 45 / 100, h * 45 / 100, w * 55 / 100, h * 55 / 100, 1), 0.9f);
    EXPECT_GT(Dominant(image, w * 685 / 1000, h * 45 / 100, w * 695 / 1000, h * 55 / 100, 2), 0.9f);
    // Nothing between the sphere and the ribbon.
    EXPECT_EQ(image.At(w * 60 / 100, h / 2), glm::u8vec4(0, 0, 0, 255));
    // Lit: the sphere is brighter towards the light than away from it.
    const glm::u8vec4 top = image.At(w / 2, h / 2 - h / 10), bottom = image.At(w / 2, h / 2 + h / 10);
    EXPECT_GT(top.y, bottom.y);
    // Background stays the camera's clear colour; the HUD bar is white along the bottom.
    EXPECT_EQ(image.At(w / 2, h / 8), glm::u8vec4(0, 0, 0, 255));
    const glm::u8vec4 bar = image.At(w / 2, h - 10);
    EXPECT_GT(bar.x, 240);
    EXPECT_GT(bar.z, 240);
    EXPECT_GE(renderer->LastFrameStats().drawCalls, 3u);
    if (renderer->HasFont()) {
        // Some yellow text pixels in the top-left corner.
        int yellow = 0;
        for (int y = 5; y < 40; ++y)
            for (int x = 5; x < 160; ++x) {
                const glm::u8vec4 p = image.At(x, y);
                if (p.x > 150 && p.y > 150 && p.z < 80) ++yellow;
            }
        EXPECT_GT(yellow, 50);
    }
}

TEST_F(GlesRendererTest, OverlayLinesShowThroughTheSceneWhereOthersAreHidden) {
    const glm::ivec2 size = window.DrawableSize();
    CameraView camera;
    camera.position = {0.0f, 0.0f, -10.0f};
    camera.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
    // Two short upright lines behind a red box: the plain green one on the left is hidden by
    // the box, the blue overlay line on the right is drawn over it.
    const std::vector<glm::vec3> left = {{-0.3f, -0.5f, 3.0f}, {-0.3f, 0.5f, 3.0f}};
    const std::vector<glm::vec3> right = {{0.3f, -0.5f, 3.0f}, {0.3f, 0.5f, 3.0f}};
    PixelBuffer image;
    renderer->BeginFrame(size.x, size.y);
    renderer->SubmitCamera(camera);
    renderer->SubmitMesh({renderer->Primitive(PrimitiveShape::Box), RenderMath::TRS({0, 0, 0}, {1, 0, 0, 0}, glm::vec3(2.0f)), {1, 0, 0, 1}});
    for (const bool overlay : {false, true}) {
        LineDraw line;
        line.points = overlay ? right : left;
        line.startWidth = line.endWidth = 0.3f;
        line.color = overlay ? glm::vec4(0, 0, 1, 1) : glm::vec4(0, 1, 0, 1);
        line.overlay = overlay;
        renderer->SubmitLine(line);
    }
    renderer->EndFrame();
    ASSERT_TRUE(renderer->ReadPixels(image));
    window.SwapBuffers();
    const int w = size.x, h = size.y;
    // At 13 units the lines' x of -0.3 and +0.3 land at 48.5% and 51.5% of the width.
    EXPECT_GT(Dominant(image, w * 48 / 100, h * 48 / 100, w * 49 / 100, h * 52 / 100, 0), 0.9f);
    EXPECT_GT(Dominant(image, w * 51 / 100, h * 48 / 100, w * 52 / 100, h * 52 / 100, 2), 0.9f);
    EXPECT_EQ(renderer->LastFrameStats().lines, 2u);
}

TEST_F(GlesRendererTest, CamerasDrawInDepthOrderAndTransparentMeshesBlend) {
    const glm::ivec2 size = window.DrawableSize();
    CameraView back;
    back.position = {0, 0, -10};
    back.clearColor = {0, 0, 1, 1};
    back.depth = 0.0f;
    CameraView front = back;
    front.depth = 1.0f;
    front.clear = CameraClear::DepthOnly;
    front.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    front.cullingMask = 2u;
    back.cullingMask = 1u;

    renderer->BeginFrame(size.x, size.y);
    renderer->SubmitCamera(front); // submitted first, drawn last
    renderer->SubmitCamera(back);
    MeshDraw plane{renderer->Primitive(PrimitiveShape::Box), RenderMath::TRS({0, 0, 0}, {1, 0, 0, 0}, {30, 30, 0.1f}), {1, 1, 1, 0.5f}};
    plane.transparent = true;
    plane.layers = 1u; // only the back camera
    renderer->SubmitMesh(plane);
    MeshDraw marker{renderer->Primitive(PrimitiveShape::Box), RenderMath::TRS({0, 0, -1}, {1, 0, 0, 0}, {30, 30, 0.1f}), {1, 0, 0, 1}};
    marker.layers = 2u; // only the front camera, on the right half
    renderer->SubmitMesh(marker);
    renderer->EndFrame();
    PixelBuffer image;
    ASSERT_TRUE(renderer->ReadPixels(image));
    window.SwapBuffers();
    if (const char* dir = std::getenv("STUBWERK_SCREENSHOT_DIR")) image.WritePpm(std::string(dir) + "/gles_cameras_test.ppm");

    // Left: blue clear with a half-transparent white sheet over it; right: the opaque red marker.
    const glm::u8vec4 left = image.At(size.x / 4, size.y / 2);
    EXPECT_GT(left.z, 200);
    EXPECT_GT(left.x, 40);
    EXPECT_LT(left.x, 220);
    const glm::u8vec4 right = image.At(size.x * 3 / 4, size.y / 2);
    EXPECT_GT(right.x, 40);
    EXPECT_LT(right.z, 20);
}

TEST_F(GlesRendererTest, TransparentMeshesDrawBackToFrontWhateverTheSubmissionOrder) {
    const glm::ivec2 size = window.DrawableSize();
    CameraView camera;
    camera.position = {0, 0, -10};
    camera.clearColor = {0, 0, 0, 1};
    const auto sheet = [&](float aZ, glm::vec4 aColor) {
        MeshDraw draw{renderer->Primitive(PrimitiveShape::Box), RenderMath::TRS({0, 0, aZ}, {1, 0, 0, 0}, {30, 30, 0.1f}), aColor};
        draw.transparent = true;
        return draw;
    };

    renderer->BeginFrame(size.x, size.y);
    renderer->SubmitCamera(camera);
    // Nearest first: drawn in this order, the green sheet would end on top, and with depth
    // writes on it would be hidden behind the red one.
    renderer->SubmitMesh(sheet(-2.0f, {1, 0, 0, 0.5f}));
    renderer->SubmitMesh(sheet(0.0f, {0, 1, 0, 0.5f}));
    renderer->EndFrame();
    PixelBuffer image;
    ASSERT_TRUE(renderer->ReadPixels(image));
    window.SwapBuffers();

    // Green blended over black, then red over that: red leads, green shows through at half.
    const glm::u8vec4 centre = image.At(size.x / 2, size.y / 2);
    EXPECT_GT(centre.y, 10) << "the far sheet is drawn";
    EXPECT_GT(centre.x, centre.y + centre.y / 2) << "the near sheet is drawn last";
}

TEST_F(GlesRendererTest, TexturedQuadSamplesItsTexelsTimesTheColour) {
    const glm::ivec2 size = window.DrawableSize();
    CameraView camera;
    camera.position = {0.0f, 0.0f, -10.0f};
    camera.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};

    // A 4 x 4 quad facing the camera, u along +x (screen left to right), v along +y.
    const MeshHandle mesh = renderer->CreateMesh(FacingQuad(2.0f));
    ASSERT_TRUE(mesh);
    // Two texels: red on the left, green on the right.
    const TextureHandle texture = renderer->CreateTexture({2, 1, {255, 0, 0, 255, 0, 255, 0, 255}});
    ASSERT_TRUE(texture);
    EXPECT_FALSE(renderer->CreateTexture({2, 2, {255, 0, 0, 255}})); // pixels short of the size

    renderer->BeginFrame(size.x, size.y);
    renderer->SubmitCamera(camera);
    MeshDraw draw{mesh, glm::mat4(1.0f), {1, 1, 0, 1}, false, 1u, texture}; // yellow keeps red and green
    renderer->SubmitMesh(draw);
    // Untextured, a white-coloured box samples white: it stays white-ish, not black.
    renderer->SubmitMesh({renderer->Primitive(PrimitiveShape::Box), RenderMath::TRS({0, 3, 0}, {1, 0, 0, 0}, glm::vec3(1.0f)), {0, 0, 1, 1}});
    renderer->EndFrame();
    PixelBuffer image;
    ASSERT_TRUE(renderer->ReadPixels(image));
    window.SwapBuffers();

    const int w = size.x, h = size.y;
    // At 10 units with a 60 degree view, x = -1 / +1 land at about 44% / 56% of the width.
    EXPECT_GT(Dominant(image, w * 42 / 100, h * 48 / 100, w * 45 / 100, h * 52 / 100, 0), 0.9f);
    EXPECT_GT(Dominant(image, w * 55 / 100, h * 48 / 100, w * 58 / 100, h * 52 / 100, 1), 0.9f);
    // The untextured box above keeps its colour (the white texture multiplies by one).
    EXPECT_GT(Dominant(image, w * 49 / 100, h * 22 / 100, w * 51 / 100, h * 25 / 100, 2), 0.9f);
}

TEST_F(GlesRendererTest, AnEmissiveQuadShinesBrighterThanThePlainOneBesideIt) {
    const glm::ivec2 size = window.DrawableSize();
    CameraView camera;
    camera.position = {0.0f, 0.0f, -10.0f};
    camera.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
    const MeshHandle mesh = renderer->CreateMesh(FacingQuad(1.0f));
    ASSERT_TRUE(mesh);

    renderer->BeginFrame(size.x, size.y);
    renderer->SubmitCamera(camera);
    MeshDraw plain{mesh, RenderMath::TRS({-1.5f, 0, 0}, {1, 0, 0, 0}, glm::vec3(1.0f)), {0.4f, 0.4f, 0.4f, 1}};
    MeshDraw glowing = plain;
    glowing.model = RenderMath::TRS({1.5f, 0, 0}, {1, 0, 0, 0}, glm::vec3(1.0f));
    glowing.emission = 1.0f;
    renderer->SubmitMesh(plain);
    renderer->SubmitMesh(glowing);
    renderer->EndFrame();
    PixelBuffer image;
    ASSERT_TRUE(renderer->ReadPixels(image));
    window.SwapBuffers();

    // Mean red of a patch in the middle of each quad (left on screen is -x).
    auto mean = [&](int aX0, int aX1) {
        int sum = 0, count = 0;
        for (int y = size.y * 48 / 100; y < size.y * 52 / 100; ++y)
            for (int x = aX0; x < aX1; ++x, ++count) sum += image.At(x, y).x;
        return count ? sum / count : 0;
    };
    const int left = mean(size.x * 36 / 100, size.x * 40 / 100);
    const int right = mean(size.x * 60 / 100, size.x * 64 / 100);
    EXPECT_GT(left, 10);
    EXPECT_GT(right, left + 60);
}

// A box above a floor, lit from the side and seen from above: with the light's shadows on, the
// floor where the box blocks the light is darker than with them off, the floor in the light is
// the same either way, and a bright floor in full light keeps its shading instead of clipping
// to white.
TEST_F(GlesRendererTest, ShadowsFollowTheLightsSettingAndBrightFloorsKeepTheirShading) {
    const glm::ivec2 size = window.DrawableSize();
    const CameraView camera = TopDownCamera();
    LightSettings light = SideLight(); // the box at height 2 throws its shadow 2 units along +x

    auto frame = [&](bool aShadows) {
        light.shadows = aShadows;
        renderer->SetLight(light);
        renderer->BeginFrame(size.x, size.y);
        renderer->SubmitCamera(camera);
        renderer->SubmitMesh({renderer->Primitive(PrimitiveShape::Box), RenderMath::TRS({0, -0.5f, 0}, {1, 0, 0, 0}, {20, 1, 20}),
                              {0.95f, 0.95f, 0.95f, 1}});
        renderer->SubmitMesh({renderer->Primitive(PrimitiveShape::Box), RenderMath::TRS({0, 2, 0}, {1, 0, 0, 0}, glm::vec3(1.0f)),
                              {1, 0, 0, 1}});
        renderer->EndFrame();
        PixelBuffer image;
        EXPECT_TRUE(renderer->ReadPixels(image));
        window.SwapBuffers();
        return image;
    };
    // World x, z on the floor to a window pixel: x runs right; the camera's up is world +z, on top.
    auto at = [&](const PixelBuffer& aImage, float aX, float aZ) {
        const float half = camera.orthographicSize;
        const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
        const int px = static_cast<int>((aX / (half * aspect) * 0.5f + 0.5f) * static_cast<float>(size.x));
        const int py = static_cast<int>((0.5f - aZ / half * 0.5f) * static_cast<float>(size.y));
        return aImage.At(px, py);
    };

    const PixelBuffer shadowed = frame(true);
    EXPECT_GT(renderer->LastFrameStats().shadowCasters, 0u);
    const PixelBuffer plain = frame(false);
    EXPECT_EQ(renderer->LastFrameStats().shadowCasters, 0u);

    const glm::u8vec4 under = at(shadowed, 2.0f, 0.0f), underPlain = at(plain, 2.0f, 0.0f);
    EXPECT_LT(under.x + 40, underPlain.x) << "no shadow where the box blocks the light";
    const glm::u8vec4 open = at(shadowed, -3.0f, 0.0f), openPlain = at(plain, -3.0f, 0.0f);
    EXPECT_NEAR(open.x, openPlain.x, 2) << "the shadow reaches where nothing blocks the light";
    // A 0.95 floor under ambient 0.4 plus cos 45 degrees of the light comes to 1.05: bright, yet
    // short of white.
    EXPECT_GT(openPlain.x, 200);
    EXPECT_LT(openPlain.x, 250);
}

// Closed meshes go into the shadow map with their back faces culled; what is not closed, or
// is mirrored, keeps both faces, so each of these still shades the floor below it.
TEST_F(GlesRendererTest, OpenTurnedAndMirroredCastersStillThrowTheirShadows) {
    const glm::ivec2 size = window.DrawableSize();
    const CameraView camera = TopDownCamera();
    LightSettings light = SideLight();
    light.shadows = true;
    renderer->SetLight(light);
    const glm::quat faceDown = glm::angleAxis(glm::radians(180.0f), glm::vec3(1, 0, 0));
    struct Case {
        const char* name;
        PrimitiveShape shape;
        glm::quat rotation;
        glm::vec3 scale;
    };
    const Case cases[] = {
        {"box", PrimitiveShape::Box, {1, 0, 0, 0}, glm::vec3(1.0f)},
        {"box mirrored", PrimitiveShape::Box, {1, 0, 0, 0}, {-1.0f, 1.0f, 1.0f}},
        {"sphere mirrored", PrimitiveShape::Sphere, {1, 0, 0, 0}, {1.0f, -1.0f, 1.0f}},
        {"plane facing down, away from the light", PrimitiveShape::Plane, faceDown, glm::vec3(0.1f)},
        {"plane facing up", PrimitiveShape::Plane, {1, 0, 0, 0}, glm::vec3(0.1f)},
    };
    // The floor's red at world x = -1 (under the shadow of a caster at x = -3) and x = 2 (in the
    // open): x runs right along the window's middle row.
    auto floorRed = [&](const Case* aCaster) {
        renderer->BeginFrame(size.x, size.y);
        renderer->SubmitCamera(camera);
        renderer->SubmitMesh({renderer->Primitive(PrimitiveShape::Box), RenderMath::TRS({0, -0.5f, 0}, {1, 0, 0, 0}, {20, 1, 20}),
                              {0.9f, 0.9f, 0.9f, 1}});
        if (aCaster)
            renderer->SubmitMesh({renderer->Primitive(aCaster->shape), RenderMath::TRS({-3, 2, 0}, aCaster->rotation, aCaster->scale),
                                  {1, 0, 0, 1}});
        renderer->EndFrame();
        PixelBuffer image;
        EXPECT_TRUE(renderer->ReadPixels(image));
        window.SwapBuffers();
        const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
        const auto red = [&](float aX) {
            const float px = (aX / (camera.orthographicSize * aspect) * 0.5f + 0.5f) * static_cast<float>(size.x);
            return static_cast<int>(image.At(static_cast<int>(px), size.y / 2).x);
        };
        return std::pair{red(-1.0f), red(2.0f)};
    };
    const auto [underBare, openBare] = floorRed(nullptr);
    for (const Case& c : cases) {
        const auto [under, open] = floorRed(&c);
        EXPECT_LT(under + 40, underBare) << c.name << ": no shadow where it blocks the light";
        EXPECT_NEAR(open, openBare, 2) << c.name << ": a shadow where nothing blocks the light";
    }
}

// What a box costs by where it stands against the view: seen, it is drawn and casts; out of
// view with its shadow falling into the view, it only casts; out of view with its shadow falling
// away from it, it costs nothing, and the picture is that of the floor alone.
TEST_F(GlesRendererTest, ADrawCostsOnlyThePassesItCanShowIn) {
    const glm::ivec2 size = window.DrawableSize();
    const CameraView camera = TopDownCamera(); // sees z from -5 to 5 on the floor
    LightSettings light = SideLight();
    light.direction = {0.0f, -1.0f, 1.0f}; // a caster 3 up throws its shadow 3 units along +z
    light.shadows = true;
    renderer->SetLight(light);
    const std::uint32_t boxTriangles = 12;
    struct Case {
        const char* name;
        glm::vec3 position;
        std::uint32_t casters;
        std::uint32_t triangles; // beyond the floor's
    };
    const Case cases[] = {
        {"in view", {0.0f, 3.0f, 0.0f}, 1, 2 * boxTriangles},
        {"below the view, its shadow falling into it", {0.0f, 3.0f, -7.0f}, 1, boxTriangles},
        {"above the view, its shadow falling away", {0.0f, 3.0f, 7.0f}, 0, 0},
        {"beside the view, its shadow passing it by", {12.0f, 3.0f, 0.0f}, 0, 0},
    };
    auto frame = [&](const Case* aBox, PixelBuffer& aImage) {
        renderer->BeginFrame(size.x, size.y);
        renderer->SubmitCamera(camera);
        MeshDraw floor{renderer->Primitive(PrimitiveShape::Box), RenderMath::TRS({0, -0.5f, 0}, {1, 0, 0, 0}, {60, 1, 60}),
                       {0.9f, 0.9f, 0.9f, 1}};
        floor.castShadows = false;
        renderer->SubmitMesh(floor);
        if (aBox) renderer->SubmitMesh({renderer->Primitive(PrimitiveShape::Box), RenderMath::TRS(aBox->position, {1, 0, 0, 0}, glm::vec3(1.0f)),
                                        {1, 0, 0, 1}});
        renderer->EndFrame();
        EXPECT_TRUE(renderer->ReadPixels(aImage));
        window.SwapBuffers();
        return renderer->LastFrameStats();
    };
    PixelBuffer bare, image;
    const RenderStats floorOnly = frame(nullptr, bare);
    for (const Case& c : cases) {
        const RenderStats stats = frame(&c, image);
        EXPECT_EQ(stats.shadowCasters, c.casters) << c.name;
        EXPECT_EQ(stats.triangles, floorOnly.triangles + c.triangles) << c.name;
        if (c.casters == 0) EXPECT_EQ(image.rgba, bare.rgba) << c.name << ": the picture changed";
        else EXPECT_NE(image.rgba, bare.rgba) << c.name << ": neither the box nor its shadow shows";
    }
}

TEST_F(GlesRendererTest, AShadowCasterOutOfViewStillThrowsItsShadowIntoIt) {
    SceneRenderer::Install(*renderer, [this] { return window.DrawableSize(); });
    auto camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->transform().setPosition({0.0f, 10.0f, 0.0f});
    camera->transform().setEulerAngles({90.0f, 0.0f, 0.0f}); // looking straight down
    camera->orthographic = true;
    camera->orthographicSize = 5.0f;
    auto sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->transform().setForward({1.0f, -1.0f, 0.0f});
    sun->shadows = LightShadows::Hard;
    sun->shadowStrength = 0.7f;
    auto box = [](const char* aName, glm::vec3 aPosition, glm::vec3 aScale) {
        auto object = GameObject::Create(aName);
        object->transform().setPosition(aPosition);
        object->transform().setLocalScale(aScale);
        object->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveShape::Box);
        object->AddComponent<MeshRenderer>();
        return object;
    };
    box("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    // Left of the view, its shadow lands on the middle of the floor.
    auto caster = box("Caster", {-8.0f, 8.0f, 0.0f}, glm::vec3(1.0f));

    auto middle = [&] {
        SceneRenderer::RenderFrame();
        PixelBuffer image;
        EXPECT_TRUE(renderer->ReadPixels(image));
        window.SwapBuffers();
        const glm::u8vec4 p = image.At(image.width / 2, image.height / 2);
        return p.x + p.y + p.z;
    };
    const int shaded = middle();
    EXPECT_EQ(renderer->LastFrameStats().shadowCasters, 2u);
    caster->SetActive(false);
    const int open = middle();
    EXPECT_LT(shaded + 60, open) << "the caster out of view threw no shadow";
    SceneRenderer::Uninstall();
}

TEST_F(GlesRendererTest, WhitePixelsRingAnOutlinedSphereAndNotAPlainOne) {
    const glm::ivec2 size = window.DrawableSize();
    CameraView camera;
    camera.position = {0.0f, 0.0f, -10.0f};
    camera.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
    PixelBuffer image;
    for (int frame = 0; frame < 2; ++frame) { // the second frame reuses every buffer
        renderer->BeginFrame(size.x, size.y);
        renderer->SubmitCamera(camera);
        MeshDraw outlined{renderer->Primitive(PrimitiveShape::Sphere), RenderMath::TRS({-3, 0, 0}, {1, 0, 0, 0}, glm::vec3(2.5f)), {1, 0, 0, 1}};
        outlined.outline = true;
        outlined.outlineColor = {1, 1, 1, 1};
        renderer->SubmitMesh(outlined);
        MeshDraw plain = outlined;
        plain.model = RenderMath::TRS({3, 0, 0}, {1, 0, 0, 0}, glm::vec3(2.5f));
        plain.outline = false;
        renderer->SubmitMesh(plain);
        renderer->EndFrame();
        ASSERT_TRUE(renderer->ReadPixels(image));
        window.SwapBuffers();
    }
    if (const char* dir = std::getenv("STUBWERK_SCREENSHOT_DIR")) image.WritePpm(std::string(dir) + "/gles_outline_test.ppm");
    EXPECT_EQ(renderer->LastFrameStats().outlines, 1u);

    // Walks a row from a sphere's centre outwards: the red body, then (outlined) white, then black.
    const auto whiteRun = [&](int aCentreX, int aStep) {
        const int y = size.y / 2;
        int x = aCentreX, white = 0;
        while (x > 0 && x < size.x - 1 && image.At(x, y) != glm::u8vec4(0, 0, 0, 255)) {
            const glm::u8vec4 p = image.At(x, y);
            if (p.x > 200 && p.y > 200 && p.z > 200) ++white;
            x += aStep;
        }
        return white;
    };
    const int left = size.x * 31 / 100, right = size.x * 69 / 100;
    EXPECT_GT(Dominant(image, left - 5, size.y / 2 - 5, left + 5, size.y / 2 + 5, 0), 0.9f) << "the outline stays behind the body";
    EXPECT_GT(Dominant(image, right - 5, size.y / 2 - 5, right + 5, size.y / 2 + 5, 0), 0.9f);
    for (const int step : {-1, 1}) {
        EXPECT_GE(whiteRun(left, step), 2) << "a white rim on the outlined sphere's side " << step;
        EXPECT_EQ(whiteRun(right, step), 0) << "no rim on the plain sphere's side " << step;
    }
    // Above and below the outlined sphere too.
    int above = 0, below = 0;
    for (int y = 0; y < size.y; ++y) {
        const glm::u8vec4 p = image.At(left, y);
        if (p.x > 200 && p.y > 200 && p.z > 200) (y < size.y / 2 ? above : below) += 1;
    }
    EXPECT_GE(above, 2);
    EXPECT_GE(below, 2);
}

// Small round primitives are drawn with fewer segments: the picture matches the full-detail
// meshes but for a few pixels on their rims.
TEST_F(GlesRendererTest, SmallSpheresDrawInLowerDetailAndLookTheSame) {
    const glm::ivec2 size = window.DrawableSize();
    CameraView camera;
    camera.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
    // About 20, 9 and 4 pixels round on a 240-pixel-high view: one at each lower level.
    const glm::mat4 models[3] = {RenderMath::TRS({-1.8f, 0, 6}, {1, 0, 0, 0}, glm::vec3(1.0f)),
                                 RenderMath::TRS({0, 0, 12}, {1, 0, 0, 0}, glm::vec3(1.0f)),
                                 RenderMath::TRS({4, 0, 25}, {1, 0, 0, 0}, glm::vec3(1.0f))};
    // The same shape uploaded as a mesh of its own keeps every segment.
    const MeshHandle full = renderer->CreateMesh(MeshPrimitives::Build(PrimitiveShape::Sphere));
    ASSERT_TRUE(full);
    PixelBuffer images[2];
    std::uint32_t lowDetail[2] = {};
    for (int pass = 0; pass < 2; ++pass) {
        const MeshHandle mesh = pass == 0 ? renderer->Primitive(PrimitiveShape::Sphere) : full;
        renderer->BeginFrame(size.x, size.y);
        renderer->SubmitCamera(camera);
        for (const glm::mat4& model : models) renderer->SubmitMesh({mesh, model, {0.2f, 0.9f, 0.3f, 1}});
        renderer->EndFrame();
        ASSERT_TRUE(renderer->ReadPixels(images[pass]));
        window.SwapBuffers();
        lowDetail[pass] = renderer->LastFrameStats().lowDetail;
    }
    if (const char* dir = std::getenv("STUBWERK_SCREENSHOT_DIR")) {
        images[0].WritePpm(std::string(dir) + "/gles_detail_test.ppm");
        images[1].WritePpm(std::string(dir) + "/gles_detail_full_test.ppm");
    }
    EXPECT_EQ(lowDetail[0], 3u);
    EXPECT_EQ(lowDetail[1], 0u);

    int covered = 0, differing = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const glm::ivec4 a(images[0].At(x, y)), b(images[1].At(x, y));
            if (b.y > 0) ++covered;
            if (std::max({std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.z - b.z)}) > 8) ++differing;
        }
    EXPECT_GT(covered, 300);
    // Only pixels on the rims, whose centres fall between a polygon edge and the circle or
    // whose normals come from a wider facet, may differ by more than a few levels.
    EXPECT_LT(differing, covered / 10);
}

TEST_F(GlesRendererTest, ACameraDrawnThroughAFullScreenPassComesOutAsThePassMakesIt) {
    const glm::ivec2 size = window.DrawableSize();
    CameraView camera;
    camera.position = {0, 0, -10};
    camera.clearColor = {0, 0, 0, 1};
    const MeshDraw sheet{renderer->Primitive(PrimitiveShape::Box), RenderMath::TRS({0, 0, 0}, {1, 0, 0, 0}, {30, 30, 0.1f}),
                         {0.1f, 0.2f, 1.0f, 1.0f}};
    const auto draw = [&](const CameraView& aCamera) {
        renderer->BeginFrame(size.x, size.y);
        renderer->SubmitCamera(aCamera);
        renderer->SubmitMesh(sheet);
        renderer->EndFrame();
        PixelBuffer image;
        EXPECT_TRUE(renderer->ReadPixels(image));
        window.SwapBuffers();
        return image;
    };
    const int cx = size.x / 2, cy = size.y / 2;
    const glm::ivec4 direct(draw(camera).At(cx, cy));
    EXPECT_EQ(renderer->LastFrameStats().postProcessPasses, 0u);

    camera.postProcess.enabled = true; // the defaults: a plain copy
    const PixelBuffer copied = draw(camera);
    EXPECT_EQ(renderer->LastFrameStats().postProcessPasses, 1u);
    EXPECT_GT(Dominant(copied, 0, 0, size.x, size.y, 2), 0.9f) << "the blue sheet comes through the copy";
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(glm::ivec4(copied.At(cx, cy))[c], direct[c], 2) << "channel " << c;

    camera.postProcess.saturation = 0.0f; // grey, then only its red
    camera.postProcess.tint = {1, 0, 0, 1};
    const PixelBuffer tinted = draw(camera);
    if (const char* dir = std::getenv("STUBWERK_SCREENSHOT_DIR")) tinted.WritePpm(std::string(dir) + "/gles_post_process_test.ppm");
    const float grey = 0.299f * static_cast<float>(direct.x) + 0.587f * static_cast<float>(direct.y) + 0.114f * static_cast<float>(direct.z);
    const glm::ivec4 red(tinted.At(cx, cy));
    EXPECT_NEAR(red.x, grey, 3.0f);
    EXPECT_LE(red.y, 1);
    EXPECT_LE(red.z, 1);

    // A camera on the right half: its pass lands in its own viewport, the left half stays as
    // the frame was cleared.
    camera.postProcess = {true, glm::vec4(1.0f), 1.0f};
    camera.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    const PixelBuffer half = draw(camera);
    EXPECT_EQ(half.At(size.x / 4, cy), glm::u8vec4(0, 0, 0, 255));
    EXPECT_GT(Dominant(half, size.x / 2 + 2, 0, size.x, size.y, 2), 0.9f);
}

TEST_F(GlesRendererTest, ACameraThatKeepsEarlierImagesLaysItsPassOverThemWhereItDrewSomething) {
    const glm::ivec2 size = window.DrawableSize();
    CameraView back;
    back.position = {0, 0, -10};
    back.clearColor = {0, 0, 1, 1};
    back.cullingMask = 1u;
    CameraView front = back;
    front.depth = 1.0f;
    front.clear = CameraClear::DepthOnly;
    front.cullingMask = 2u;
    front.postProcess.enabled = true;

    renderer->BeginFrame(size.x, size.y);
    renderer->SubmitCamera(back);
    renderer->SubmitCamera(front);
    MeshDraw marker{renderer->Primitive(PrimitiveShape::Box), RenderMath::TRS({0, 0, 0}, {1, 0, 0, 0}, {2, 2, 0.1f}), {1, 0, 0, 1}};
    marker.layers = 2u; // only the front camera
    renderer->SubmitMesh(marker);
    renderer->EndFrame();
    PixelBuffer image;
    ASSERT_TRUE(renderer->ReadPixels(image));
    window.SwapBuffers();
    EXPECT_EQ(renderer->LastFrameStats().postProcessPasses, 1u);

    // The back camera's sky shows round the marker; the marker comes through the pass.
    const glm::u8vec4 corner = image.At(4, 4);
    EXPECT_GT(corner.z, 200);
    EXPECT_LT(corner.x, 20);
    const glm::u8vec4 centre = image.At(size.x / 2, size.y / 2);
    EXPECT_GT(centre.x, 40);
    EXPECT_LT(centre.z, 20);
}
