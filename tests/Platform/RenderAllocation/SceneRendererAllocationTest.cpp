// The scene renderer's walking frame allocates nothing once warm: a camera that moves, props that
// move in and out of view, a material that changes colour, an outline switched on and off and
// leg lines that follow the creature, all submitted every frame. This program counts every
// operator new.
#include "Platform/Render/Camera.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Render/MeshFilter.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Support/AllocationCounter.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace Platform;

namespace {

class SceneRendererAllocationTest : public TestSupport::StaticsFixture {};

TEST_F(SceneRendererAllocationTest, AWalkingFrameAllocatesNothingOnceWarm) {
    NullRenderer backend;
    SceneRenderer::Install(backend);
    auto material = std::make_shared<Material>();
    std::vector<Ref<MeshRenderer>> props;
    for (int i = 0; i < 400; ++i) {
        auto prop = GameObject::Create("Prop");
        prop->transform().setPosition({static_cast<float>(i % 20) * 2.0f - 20.0f, 0.5f, static_cast<float>(i / 20) * 2.0f - 20.0f});
        prop->AddComponent<MeshFilter>()->SetPrimitive(i % 2 == 0 ? PrimitiveShape::Box : PrimitiveShape::Sphere);
        auto renderer = prop->AddComponent<MeshRenderer>();
        renderer->setSharedMaterial(material);
        props.push_back(renderer);
    }
    std::vector<Ref<LineRenderer>> legs;
    for (int i = 0; i < 4; ++i) {
        auto leg = GameObject::Create("Leg")->AddComponent<LineRenderer>();
        leg->setPositionCount(21);
        leg->widthCurve = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.2f);
        legs.push_back(leg);
    }
    auto camera = GameObject::Create("Camera")->AddComponent<Camera>();
    float angle = 0.0f;
    const auto frame = [&] {
        angle += 0.02f;
        const glm::vec3 creature{10.0f * std::cos(angle), 0.5f, 10.0f * std::sin(angle)};
        camera->transform().setPosition(creature + glm::vec3(0.0f, 6.0f, -8.0f));
        camera->transform().LookAt(creature);
        for (std::size_t i = 0; i < props.size(); i += 37) {
            Vector3 p = props[i]->transform().position();
            p.y = 0.5f + std::sin(angle + static_cast<float>(i));
            props[i]->transform().setPosition(p);
        }
        material->setColor(Color(0.5f + 0.5f * std::sin(angle), 0.5f, 0.5f, 1.0f));
        props[7]->setOutline(std::sin(angle * 5.0f) > 0.0f, Color(1, 1, 1, 1));
        for (std::size_t l = 0; l < legs.size(); ++l) {
            for (int p = 0; p < 21; ++p)
                legs[l]->SetPosition(p, creature + glm::vec3(static_cast<float>(l) * 0.1f, static_cast<float>(p) * 0.05f, 0.0f));
        }
        SceneRenderer::RenderFrame();
    };
    // Warm: the scene renderer's and the backend's lists reach their size over a whole circle.
    for (int i = 0; i < 400; ++i) frame();
    const long allocations = TestSupport::AllocationCounter::During([&] {
        for (int i = 0; i < 200; ++i) frame();
    });
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(backend.Meshes().size(), 0u);
    EXPECT_LT(backend.Meshes().size(), props.size()) << "what lies outside the view is culled";
    EXPECT_EQ(backend.Lines().size(), legs.size());
    SceneRenderer::Uninstall();
}

} // namespace
