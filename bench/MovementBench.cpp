// The movement system's per-frame step for one creature on the ground: walking (ground ray,
// surface alignment, controller move) and standing in the lobby (the move hint is scheduled
// and killed again every frame, with no allocation).
#include "Scripts/Components/Player/FootsController.h"
#include "Scripts/Components/Player/InputData.h"
#include "Scripts/Components/Player/MovingComponent.h"
#include "Scripts/Systems/MovingSystem.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Platform/Core/Context.h"
#include "Platform/Log/Debug.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/CharacterController.h"
#include "Platform/Physics/Physics.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

#include <benchmark/benchmark.h>

namespace {

// Times the movement system alone on a creature built by hand over a flat box. Components are
// attached and wired first, then the entity joins the engine, then the system is added and one
// full frame runs. The timed loop calls the system's Execute directly, so the rest of the player
// loop is not counted, and aStick decides whether the creature walks or stands.
void MovementStep(benchmark::State& aState, glm::vec2 aStick) {
    Platform::Context::Current().Reset();
    Platform::Debug::SetEchoToStderr(false);
    auto ground = Platform::GameObject::Create("Ground");
    ground->setLayer(8);
    // The box is 1 high and centred at -0.5, so its top lies at y = 0, just under the creature's
    // start at 0.1.
    ground->transform().setPosition({0, -0.5f, 0});
    // The huge sides leave room for the walk, whose distance grows with the iteration count.
    ground->AddComponent<Platform::BoxCollider>()->setSize({100000, 1, 100000});

    auto creature = Platform::GameObject::Create("Creature");
    creature->setLayer(9);
    creature->transform().setPosition({0, 0.1f, 0});
    auto entity = creature->AddComponent<Hivekit::Core::KivEntity>();
    auto input = creature->AddComponent<Zumbrat::InputData>();
    auto controller = creature->AddComponent<Platform::CharacterController>();
    controller->setCenter({0, 1, 0});
    auto moving = creature->AddComponent<Zumbrat::MovingComponent>();
    moving->CharacterController = controller;
    moving->MoveObject = Platform::RefTo(creature->transform());
    // There is no separate model child: the moved object and the model holder are the same
    // transform.
    moving->ModelHolder = Platform::RefTo(creature->transform());
    moving->LookCameraPoint = Platform::RefTo(ground->transform());
    moving->FootsController = creature->AddComponent<Zumbrat::FootsController>();
    // The mask holds only the ground's layer. The creature is on layer 9, outside it.
    moving->GroundLayer = Platform::Physics::LayerBit(8);
    Hivekit::Core::KivEngine::AddEntity(entity);

    auto system = Hivekit::Core::KivEngine::Add<Zumbrat::MovingSystem>(0);
    Platform::PlayerLoop::RunFrame(1.0 / 60.0); // a frame's delta for the steps below
    // Set after the warm-up frame, so the stick value applies to the timed steps only.
    input->Direction = aStick;
    for (auto _ : aState) system->Execute();
    benchmark::DoNotOptimize(creature->transform().position());
    Platform::Context::Current().Reset();
}

void BM_MovingSystemWalking(benchmark::State& aState) { MovementStep(aState, {1, 0}); }
void BM_MovingSystemStandingInLobby(benchmark::State& aState) { MovementStep(aState, {0, 0}); }

BENCHMARK(BM_MovingSystemWalking);
BENCHMARK(BM_MovingSystemStandingInLobby);

} // namespace
