// Which node lists an entity joins, by the components it carries.
#include "Scripts/Components/Boss/BossStage.h"
#include "Scripts/Components/Common/LevelComponent.h"
#include "Scripts/Components/Common/LookAtComponent.h"
#include "Scripts/Components/Env/FallingTable.h"
#include "Scripts/Components/Path/MovePath.h"
#include "Scripts/Components/Path/MoverByPath.h"
#include "Scripts/Components/Path/PathMover.h"
#include "Scripts/Components/PickItems/PickItemCollector.h"
#include "Scripts/Components/PickItems/Pickable.h"
#include "Scripts/Components/Player/FootsController.h"
#include "Scripts/Components/Player/GradeComponent.h"
#include "Scripts/Components/Player/InputData.h"
#include "Scripts/Components/Player/MovingComponent.h"
#include "Scripts/Components/Player/Player.h"
#include "Scripts/Components/Player/ScaleComponent.h"
#include "Scripts/Components/Player/UserInput.h"
#include "Scripts/Nodes/BossStageNode.h"
#include "Scripts/Nodes/CollectNode.h"
#include "Scripts/Nodes/FallingTableNode.h"
#include "Scripts/Nodes/LevelNode.h"
#include "Scripts/Nodes/LookAtNode.h"
#include "Scripts/Nodes/MoveByPathNode.h"
#include "Scripts/Nodes/MovePathNode.h"
#include "Scripts/Nodes/MovingNode.h"
#include "Scripts/Nodes/PLayerNode.h"
#include "Scripts/Nodes/PathMoverNode.h"
#include "Scripts/Nodes/PickableNode.h"
#include "Scripts/Nodes/ScaleNode.h"
#include "Scripts/Nodes/UserInputNode.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Platform/Scene/GameObject.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace Zumbrat;
using Hivekit::Core::KivEngine;

namespace {

using Builder = std::function<void(Platform::GameObject&)>;

// Each table row builds an object, joins it to the engine as an entity and compares the names of
// the lists that now hold something with the names the row expects. The row's builder comes from
// this template, whose fold expression adds the given component types from left to right. Engine
// state is shared, so a case also has to leave all those lists empty after removing its entity. A
// separate test at the end reads the default values of freshly added components without involving
// the engine.
template <class... Cs>
Builder With() {
    return [](Platform::GameObject& aObject) { (aObject.AddComponent<Cs>(), ...); };
}

// The names of the node lists that hold an entity right now.
std::vector<std::string> ListsHolding() {
    std::vector<std::string> out;
    // Only presence is recorded, so a count of 2 looks the same as 1. The names come out in the
    // order of the calls below, not in the order of joining. A node type without a call here would
    // go unnoticed by every case.
    auto note = [&out](const char* aName, int aCount) {
        if (aCount > 0) out.push_back(aName);
    };
    note("PLayerNode", KivEngine::GetNodes<PLayerNode>()->Count());
    note("BossStageNode", KivEngine::GetNodes<BossStageNode>()->Count());
    note("LevelNode", KivEngine::GetNodes<LevelNode>()->Count());
    note("MovingNode", KivEngine::GetNodes<MovingNode>()->Count());
    note("UserInputNode", KivEngine::GetNodes<UserInputNode>()->Count());
    note("LookAtNode", KivEngine::GetNodes<LookAtNode>()->Count());
    note("ScaleNode", KivEngine::GetNodes<ScaleNode>()->Count());
    note("CollectNode", KivEngine::GetNodes<CollectNode>()->Count());
    note("PickableNode", KivEngine::GetNodes<PickableNode>()->Count());
    note("FallingTableNode", KivEngine::GetNodes<FallingTableNode>()->Count());
    note("PathMoverNode", KivEngine::GetNodes<PathMoverNode>()->Count());
    note("MoveByPathNode", KivEngine::GetNodes<MoveByPathNode>()->Count());
    // This node lives in another namespace than the rest, so the using directive above does not
    // reach it.
    note("MovePathNode", KivEngine::GetNodes<FenwoldGames::MovePathNode>()->Count());
    return out;
}

struct MembershipCase {
    // Serves as the object's name and as the test's suffix, so it has to be unique in the table
    // and made of letters, digits or underscores, as GoogleTest requires.
    const char* name;
    Builder build;
    // Compared as a vector, so order matters: the names must follow the call order in
    // ListsHolding. The Mover row, for example, has to put PathMoverNode before MovePathNode.
    std::vector<std::string> lists;
};

class NodeMembershipTest : public TestSupport::StaticsFixture, public ::testing::WithParamInterface<MembershipCase> {};

TEST_P(NodeMembershipTest, EntityJoinsTheListsWhoseComponentsItCarries) {
    const MembershipCase& c = GetParam();
    auto object = Platform::GameObject::Create(c.name);
    auto entity = object->AddComponent<Hivekit::Core::KivEntity>();
    // The components go on before AddEntity, which is the step that sorts the entity into lists by
    // what it carries.
    c.build(*object);
    KivEngine::AddEntity(entity);
    EXPECT_EQ(ListsHolding(), c.lists);
    KivEngine::RemoveEntity(entity);
    // Checks that removal takes the entity out of every list it had joined, and that nothing
    // carries over into the next case.
    EXPECT_EQ(ListsHolding(), std::vector<std::string>{});
}

// Some rows are meant to be read against each other. The two creature rows differ by
// GradeComponent alone and the second loses ScaleNode, so that list needs the grades too.
// WalkerWithoutStick joins MovingNode with just MovingComponent and InputData, while
// StickWithoutInputData has MovingComponent but joins nothing, so InputData is required there. One
// entity may sit in several lists, as Mover does.
const MembershipCase kCases[] = {
    {"Creature",
     With<Player, InputData, UserInput, MovingComponent, ScaleComponent, PickItemCollector, FootsController,
          GradeComponent>(),
     {"PLayerNode", "MovingNode", "UserInputNode", "ScaleNode", "CollectNode"}},
    {"CreatureWithoutGrades",
     With<Player, InputData, UserInput, MovingComponent, ScaleComponent, PickItemCollector, FootsController>(),
     {"PLayerNode", "MovingNode", "UserInputNode", "CollectNode"}},
    {"WalkerWithoutStick", With<MovingComponent, InputData>(), {"MovingNode"}},
    {"StickWithoutInputData", With<UserInput, MovingComponent>(), {}},
    {"Level", With<LevelComponent>(), {"LevelNode"}},
    {"Arena", With<BossStage>(), {"BossStageNode"}},
    {"Looker", With<LookAtComponent>(), {"LookAtNode"}},
    {"Prop", With<Pickable>(), {"PickableNode"}},
    {"Table", With<FallingTable>(), {"FallingTableNode"}},
    {"Mover", With<PathMover, MovePath>(), {"PathMoverNode", "MovePathNode"}},
    {"Runner", With<MoverByPath>(), {"MoveByPathNode"}},
};

// Names each test after its row; without this function GoogleTest would number them.
INSTANTIATE_TEST_SUITE_P(Components, NodeMembershipTest, ::testing::ValuesIn(kCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

class CreatureDefaults : public TestSupport::StaticsFixture {};

// No entity is joined and no system runs, so these are the values the components hold straight
// after AddComponent. A changed default shows up here, and it would affect every object that does
// not set the field itself.
TEST_F(CreatureDefaults, ComponentsStartWithTheirDesignDefaults) {
    auto object = Platform::GameObject::Create("Creature");
    const auto moving = object->AddComponent<MovingComponent>();
    EXPECT_EQ(moving->Speed, 1.0f);
    EXPECT_EQ(moving->RotateSpeed, 1.0f);
    const auto scale = object->AddComponent<ScaleComponent>();
    // Exact comparison works for these floats because the value is stored from a literal and never
    // computed.
    EXPECT_EQ(scale->ReductionPercentagePerLevel, -0.1f);
    EXPECT_EQ(scale->ScaleToLevel, 1);
    EXPECT_FALSE(scale->Scale);
    const auto collector = object->AddComponent<PickItemCollector>();
    EXPECT_EQ(collector->ColelctorsCount, 20);
    EXPECT_EQ(collector->PickRadius, 1.0f);
    EXPECT_EQ(collector->DetectAngle, 180.0f);
    EXPECT_EQ(collector->PickupDelay, 0.3f);
    EXPECT_EQ(collector->MoveDuration, 1.5f);
    EXPECT_EQ(collector->LastSize, 0);
    // The hub points at its own transform from creation on.
    const auto player = object->AddComponent<Player>();
    EXPECT_EQ(player->ExpMultipli, 1.0f);
    EXPECT_EQ(player->Transform, Platform::RefTo(object->transform()));
    EXPECT_EQ(object->AddComponent<GradeComponent>()->ScaleDuration, 0.55f);
    const auto input = object->AddComponent<InputData>();
    EXPECT_FALSE(input->IsTouched);
    EXPECT_EQ(input->Direction, Platform::Vector2(0.0f));
    // The config is no component, so a temporary is enough to read its default.
    EXPECT_EQ(LevelExperienceConfig().LevelOnWin, 20);
}

} // namespace
