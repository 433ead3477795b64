// The look a scene file asks for reaches the renderer: its Light sets the sun, the ambient light
// and the shadows, its camera the sky colour and projection; without a light the renderer goes
// back to its default light.
#include "LevelFixture.h"

#include "Platform/Loading/SceneLoader.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Light.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Scene/AsyncOperation.h"
#include "Scripts/Core/RenderTypes.h"

#include <gtest/gtest.h>

namespace {

// A small scene with one light and one camera is written to disk, loaded through the real loader
// and drawn by a renderer that only records what it was given. Load drives the frames and the
// tests then read the recorded light and camera, so file parsing, component fields and the
// hand-over to the renderer are checked as one chain. Values reach the recorder when a frame runs,
// so every change needs a frame before it is checked.
class SceneLightTest : public LevelTestKit::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Zumbrat::RegisterRenderTypes();
        Platform::SceneRenderer::Install(backend, [] { return glm::ivec2(320, 200); });
    }

    // The shadow word is spliced into otherwise fixed JSON, so two loads differ in that field
    // alone. The extra frame after the load finishes lets the new light and camera be drawn before
    // the caller looks at the backend.
    void Load(const std::string& aShadows) {
        WriteFile("Scenes/Look.scene.json", R"({"roots": [
            {"name": "Sun", "rotation": [90, 0, 0], "components": [{"type": "Platform.Light", "fields": {
                "color": [1, 0.5, 0.25], "intensity": 0.8, "ambientColor": [0.1, 0.2, 0.3],
                "shadows": ")" + aShadows + R"(", "shadowStrength": 0.7}}]},
            {"name": "Eye", "components": [{"type": "Platform.Camera", "fields": {
                "backgroundColor": [0.2, 0.4, 0.6], "fieldOfView": 40, "clearFlags": "SolidColor"}}]}]})");
        auto op = Platform::SceneLoader::LoadSceneAsync("Look");
        ASSERT_TRUE(FramesUntil([&op] { return op->isDone(); }));
        ASSERT_FALSE(op->failed()) << op->error();
        Platform::PlayerLoop::RunFrame(1.0 / 64.0);
    }

    Platform::NullRenderer backend;
};

TEST_F(SceneLightTest, TheScenesLightAndCameraReachTheRenderer) {
    Load("Soft");
    const Platform::LightSettings& light = backend.Light();
    // The turn takes the forward axis (0, 0, 1) to (0, -1, 0). The sine and cosine of 90 degrees
    // are not exact in floats, hence the tolerance.
    EXPECT_NEAR(light.direction.y, -1.0f, 1e-5f) << "a light turned 90 degrees about x shines straight down";
    EXPECT_EQ(light.color, glm::vec3(1.0f, 0.5f, 0.25f));
    EXPECT_FLOAT_EQ(light.intensity, 0.8f);
    EXPECT_EQ(light.ambient, glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_TRUE(light.shadows);
    EXPECT_TRUE(light.softShadows);
    EXPECT_FLOAT_EQ(light.shadowStrength, 0.7f);

    ASSERT_EQ(backend.Cameras().size(), 1u);
    // The file gives three colour components; the alpha of 1 is filled in on the way.
    EXPECT_EQ(backend.Cameras()[0].clearColor, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_FLOAT_EQ(backend.Cameras()[0].fieldOfView, 40.0f);

    // The light gone, the default light is back (and with it no shadows).
    Platform::GameObject::Find("Sun")->SetActive(false);
    Platform::PlayerLoop::RunFrame(1.0 / 64.0);
    EXPECT_EQ(backend.Light().color, Platform::LightSettings{}.color);
    EXPECT_FALSE(backend.Light().shadows);
}

TEST_F(SceneLightTest, TheLightsShadowSettingSwitchesShadows) {
    struct Case {
        const char* shadows;
        bool on, soft;
    };
    for (const Case& c : {Case{"None", false, false}, Case{"Hard", true, false}, Case{"Soft", true, true}}) {
        SCOPED_TRACE(c.shadows);
        Load(c.shadows);
        EXPECT_EQ(backend.Light().shadows, c.on);
        EXPECT_EQ(backend.Light().softShadows, c.soft);
        // Each pass reuses the scene name, so the old scene goes first and the next pass sees only
        // its own light.
        auto op = Platform::SceneLoader::UnloadSceneAsync("Look");
        ASSERT_TRUE(FramesUntil([&op] { return op->isDone(); }));
    }
}

} // namespace
