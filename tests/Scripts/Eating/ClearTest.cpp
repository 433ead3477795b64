// The clean-up takes out the entities of destroyed props, one walk a frame: props built in code
// as entities, the system stepped by hand.
#include "Support/StaticsFixture.h"

#include "Scripts/Components/PickItems/Pickable.h"
#include "Scripts/Nodes/PickableNode.h"
#include "Scripts/Systems/ClearSystem.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Platform/Scene/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Hivekit::Core::KivEngine;
using Platform::Ref;

namespace {

class ClearTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        nodes = KivEngine::GetNodes<Zumbrat::PickableNode>();
        for (int i = 0; i < 4; ++i) {
            const auto object = Platform::GameObject::Create("Prop");
            props.push_back(object->AddComponent<Zumbrat::Pickable>());
            KivEngine::AddEntity(object->AddComponent<Hivekit::Core::KivEntity>());
        }
        clear = KivEngine::Add<Zumbrat::ClearSystem>(0);
    }
    std::shared_ptr<Hivekit::Core::KivNodeList<Zumbrat::PickableNode>> nodes;
    std::vector<Ref<Zumbrat::Pickable>> props;
    std::shared_ptr<Zumbrat::ClearSystem> clear;
};

TEST_F(ClearTest, DestroyedPropsLeaveOneWalkAFrameAndTheNodePassedOverTheNext) {
    clear->Execute();
    ASSERT_EQ(nodes->Count(), 4) << "nothing destroyed, nothing removed";
    // Two neighbours: removing the first moves the second into its index, behind the walk.
    Platform::Object::DestroyImmediate(props[1]);
    Platform::Object::DestroyImmediate(props[2]);
    ASSERT_EQ(nodes->Count(), 4);
    clear->Execute();
    EXPECT_EQ(nodes->Count(), 3);
    clear->Execute();
    EXPECT_EQ(nodes->Count(), 2) << "the node passed over goes in the next walk";
    clear->Execute();
    EXPECT_EQ(nodes->Count(), 2);
    // A prop destroyed after walks that found nothing is still seen at the next one.
    clear->Execute();
    Platform::Object::DestroyImmediate(props[3]);
    clear->Execute();
    EXPECT_EQ(nodes->Count(), 1);
    EXPECT_TRUE((*nodes)[0].Pickable == props[0]);
}

} // namespace
