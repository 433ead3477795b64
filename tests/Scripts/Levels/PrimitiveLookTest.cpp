// PrimitiveLook hands its shape and colour to the mesh filter and renderer of its object when
// the object is built, and MaterialTint its colour to any renderer, before the other creation
// hooks of the file see the renderer.
#include "Scripts/Components/Env/PrimitiveLook.h"
#include "Scripts/Core/LevelContentTypes.h"

#include "Platform/Loading/Instantiate.h"
#include "Platform/Loading/Resources.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Render/MeshFilter.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Resources/AssetRoot.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Serialization/TypeRegistry.h"
#include "Support/StaticsFixture.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

namespace PrimitiveLookTestKit {

// Stands for a prop component that reads its renderer's material in its own Awake.
class RendererProbe : public Platform::Behaviour {
public:
    // Stays empty if Awake never ran or found no renderer, which the tests can thus tell from a
    // wrong colour.
    std::optional<Platform::Color> colorAtAwake;
    void Awake() override {
        // Asks for the base type, so the same probe serves mesh and line renderers.
        if (auto renderer = gameObject().GetComponent<Platform::Renderer>())
            colorAtAwake = renderer->material()->color();
    }
};

} // namespace PrimitiveLookTestKit

namespace {

using PrimitiveLookTestKit::RendererProbe;

// Gives each test a temporary asset root with one template file, "Thing", and registers the level
// types together with the probe, so templates can name them.
class PrimitiveLookTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Zumbrat::RegisterLevelContentTypes();
        Platform::TypeRegistry::Register<RendererProbe>();
        root = tempDir.path();
        // Created once here because the tests open their file directly, and an output stream does
        // not make missing directories.
        std::filesystem::create_directories(root / "Resources");
        Platform::AssetRoot::SetOverride(root);
    }

    // Writes the template, loads it and instantiates it. The stream is a temporary, closed before
    // the load begins. If loading fails, the failure is recorded and an empty reference comes
    // back, which the caller's ASSERT catches before using it.
    Platform::Ref<Platform::GameObject> Build(const std::string& aTemplate) {
        std::ofstream(root / "Resources" / "Thing.template.json") << aTemplate;
        auto thing = Platform::Resources::LoadTemplate("Thing");
        EXPECT_TRUE(thing);
        return thing ? Platform::Instantiate(thing) : Platform::Ref<Platform::GameObject>();
    }

    TestSupport::TempDir tempDir{"stubwerk-look"};
    std::filesystem::path root;
};

TEST_F(PrimitiveLookTest, SetsShapeAndColourBeforeTheOtherComponentsOfTheObjectWake) {
    // The probe comes first in the file, so only the look's early order puts the colour there.
    auto object = Build(R"({"name": "Crate", "components": [
        {"type": "PrimitiveLookTestKit.RendererProbe"},
        {"type": "Platform.MeshFilter"}, {"type": "Platform.MeshRenderer"},
        {"type": "Zumbrat.PrimitiveLook", "fields": {"Shape": "Cylinder", "Color": [0.25, 0.5, 0.75]}}]})");
    ASSERT_TRUE(object);
    auto filter = object->GetComponent<Platform::MeshFilter>();
    // Checks the optional shape as well as the filter, since the next line dereferences both.
    ASSERT_TRUE(filter && filter->primitive);
    EXPECT_EQ(*filter->primitive, Platform::PrimitiveShape::Cylinder);
    // The template gives three numbers, so alpha must come out as 1. The fractions are exact in
    // binary, which lets the colours be compared for equality.
    EXPECT_EQ(object->GetComponent<Platform::MeshRenderer>()->material()->color(), Platform::Color(0.25f, 0.5f, 0.75f, 1.0f));
    auto probe = object->GetComponent<RendererProbe>();
    ASSERT_TRUE(probe->colorAtAwake);
    EXPECT_EQ(*probe->colorAtAwake, Platform::Color(0.25f, 0.5f, 0.75f, 1.0f));
}

TEST_F(PrimitiveLookTest, AddsTheFilterAndRendererAnObjectLacks) {
    // Lists neither a filter nor a renderer, so both found below were added by the look. The
    // fourth colour number must arrive as alpha 0.5 rather than the default.
    auto object = Build(R"({"name": "Ball", "components": [
        {"type": "Zumbrat.PrimitiveLook", "fields": {"Shape": "Sphere", "Color": [1, 0, 0, 0.5]}}]})");
    ASSERT_TRUE(object);
    auto filter = object->GetComponent<Platform::MeshFilter>();
    ASSERT_TRUE(filter && filter->primitive);
    EXPECT_EQ(*filter->primitive, Platform::PrimitiveShape::Sphere);
    auto renderer = object->GetComponent<Platform::MeshRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->material()->color(), Platform::Color(1.0f, 0.0f, 0.0f, 0.5f));
}

TEST_F(PrimitiveLookTest, MaterialTintColoursTheObjectsLineBeforeItsOtherComponentsWake) {
    // The probe is again listed first, so file order alone would let it wake before the tint. A
    // line renderer shows that the tint isn't tied to meshes.
    auto object = Build(R"({"name": "Leg", "components": [
        {"type": "PrimitiveLookTestKit.RendererProbe"},
        {"type": "Platform.LineRenderer"}, {"type": "Zumbrat.MaterialTint", "fields": {"Color": [0.5, 0.25, 1]}}]})");
    ASSERT_TRUE(object);
    auto probe = object->GetComponent<RendererProbe>();
    ASSERT_TRUE(probe->colorAtAwake);
    EXPECT_EQ(*probe->colorAtAwake, Platform::Color(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(object->GetComponent<Platform::LineRenderer>()->material()->color(), Platform::Color(0.5f, 0.25f, 1.0f, 1.0f));
}

TEST_F(PrimitiveLookTest, AnUnknownShapeFailsTheFile) {
    // Writes the file itself because Build expects the load to succeed.
    std::ofstream(root / "Resources" / "Thing.template.json")
        << R"({"name": "Odd", "components": [{"type": "Zumbrat.PrimitiveLook", "fields": {"Shape": "Torus"}}]})";
    // The whole template is refused, so no object with a fallback shape can appear.
    EXPECT_FALSE(Platform::Resources::LoadTemplate("Thing"));
    // Exactly one message is wanted, and it must name the field so that a level's author can find
    // the mistake.
    ASSERT_EQ(Messages(Platform::LogType::Error).size(), 1u);
    EXPECT_NE(Messages(Platform::LogType::Error)[0].find("Shape"), std::string::npos);
}

} // namespace
