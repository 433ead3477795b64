// The post-processing component in a small fixture scene loaded from a data file: the camera it
// sits on is drawn through a full-screen pass, which the null renderer records in the camera's
// view. Nothing in the game's flow places the component; this is not gameplay coverage.
#include "Platform/Loading/SceneLoader.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Resources/AssetRoot.h"
#include "Platform/Scene/AsyncOperation.h"
#include "Platform/Scene/GameObject.h"
#include "Scripts/Core/GameTypes.h"
#include "Scripts/PostProcessing/CustomPostProcessing.h"
#include "Support/Frames.h"
#include "Support/StaticsFixture.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Platform::CameraView;
using Platform::LogType;

class CustomPostProcessingTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Zumbrat::RegisterGameTypes();
        Platform::AssetRoot::SetOverride(dir.path());
        Platform::SceneRenderer::Install(backend, [] { return glm::ivec2(320, 200); });
        // "Eye" carries the pass; "Overlay" is a second camera without one; "Loose" carries the
        // component but no camera.
        dir.Write("Scenes/Post.scene.json", R"({"roots": [
            {"name": "Eye", "components": [{"type": "Platform.Camera"}, {"type": "CustomPostProcessing"}]},
            {"name": "Overlay", "components": [{"type": "Platform.Camera", "fields": {"depth": 1, "clearFlags": "DepthOnly"}}]},
            {"name": "Loose", "components": [{"type": "CustomPostProcessing"}]}]})");
        auto op = Platform::SceneLoader::LoadSceneAsync("Post");
        ASSERT_TRUE(TestSupport::FramesUntil([&op] { return op->isDone(); }));
        ASSERT_FALSE(op->failed()) << op->error();
        pass = Platform::GameObject::Find("Eye")->GetComponent<CustomPostProcessing>();
        ASSERT_TRUE(pass);
    }

    // The pass of each camera drawn in the next frame, by depth.
    std::vector<Platform::PostProcessPass> Frame() {
        Platform::PlayerLoop::RunFrame(1.0 / 64.0);
        std::vector<Platform::PostProcessPass> passes;
        for (const CameraView& camera : backend.Cameras()) passes.push_back(camera.postProcess);
        return passes;
    }

    TestSupport::TempDir dir{"stubwerk-postfx"};
    Platform::NullRenderer backend;
    Platform::Ref<CustomPostProcessing> pass;
};

TEST_F(CustomPostProcessingTest, WithoutAMaterialTheCameraIsCopiedPlainlyAndOneWarningSaysSo) {
    const auto passes = Frame();
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_TRUE(passes[0].enabled);
    EXPECT_EQ(passes[0].tint, glm::vec4(1.0f));
    EXPECT_EQ(passes[0].saturation, 1.0f);
    EXPECT_FALSE(passes[1].enabled) << "a camera without the component draws straight to the screen";
    EXPECT_EQ(backend.LastFrameStats().postProcessPasses, 1u);
    EXPECT_EQ(Messages(LogType::Warning),
              (std::vector<std::string>{"CustomPostProcessing `Eye` has no material; the camera's image is copied as it is.",
                                        "CustomPostProcessing `Loose` is not on a camera; no pass is drawn."}));
    // Switched off and on again: still one warning each.
    pass->setEnabled(false);
    EXPECT_FALSE(Frame()[0].enabled);
    pass->setEnabled(true);
    EXPECT_TRUE(Frame()[0].enabled);
    EXPECT_EQ(Messages(LogType::Warning).size(), 2u);
}

TEST_F(CustomPostProcessingTest, TheMaterialsColourAndSaturationShapeThePass) {
    auto material = std::make_shared<Platform::Material>("Sepia");
    material->setColor({1.0f, 0.8f, 0.6f, 1.0f});
    material->SetFloat("_Saturation", 0.25f);
    pass->SetMaterial(material);
    auto passes = Frame();
    EXPECT_EQ(passes[0].tint, glm::vec4(1.0f, 0.8f, 0.6f, 1.0f));
    EXPECT_FLOAT_EQ(passes[0].saturation, 0.25f);
    // The material is shared: a change to it shows in the next frame.
    material->setColor({0.5f, 0.5f, 0.5f, 1.0f});
    EXPECT_EQ(Frame()[0].tint, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    // A material without "_Saturation" keeps the colours.
    pass->SetMaterial(std::make_shared<Platform::Material>("Plain"));
    EXPECT_EQ(Frame()[0].saturation, 1.0f);
}

TEST_F(CustomPostProcessingTest, ThePassEndsWithTheComponent) {
    Platform::Object::DestroyImmediate(*pass);
    const auto passes = Frame();
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_FALSE(passes[0].enabled);
    EXPECT_EQ(backend.LastFrameStats().postProcessPasses, 0u);
}

} // namespace
