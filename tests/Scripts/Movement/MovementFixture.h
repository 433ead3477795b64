/*
 * Runs the walking systems frame by frame against a level that exists only in memory. A test lays
 * ground with FlatGround or Box, calls Creature, and then advances time with Frame or Frames.
 * Input comes either from the scripted stick through Steer, once Play has started the game from
 * the lobby, or from values written straight into the creature's InputData. Results are read from
 * the transforms and from the calls that the feet have recorded.
 */
#pragma once
// A small level built in code: a ground box on the "Ground" layer, a creature entity with its
// character controller, model, look point and legs, the screen controllers the input and
// movement systems look up, a state manager with inert states, and the four walking systems in
// the gameplay order (movement, look-at, input correction, input).
#include "Scripts/Components/Player/FootsController.h"
#include "Scripts/Components/Player/InputData.h"
#include "Scripts/Components/Player/MovingComponent.h"
#include "Scripts/Components/Player/UserInput.h"
#include "Scripts/Core/Game.h"
#include "Scripts/Core/GameTypes.h"
#include "Scripts/UI/Views/UIRoot.h"
#include "Scripts/Core/LevelLoader.h"
#include "Scripts/Core/LevelManager.h"
#include "Scripts/StateMachine/IState.h"
#include "Scripts/StateMachine/StateManager.h"
#include "Scripts/Systems/CorrectInputDataSystem.h"
#include "Scripts/Systems/LookAtSystem.h"
#include "Scripts/Systems/Menu.h"
#include "Scripts/Systems/MovingSystem.h"
#include "Scripts/Systems/UserInputSystem.h"
#include "Scripts/UI/Controllers/GamePlayViewController.h"
#include "Scripts/UI/Controllers/LobbyViewController.h"
#include "Scripts/UI/Controllers/TouchStickController.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Libraries/Hivekit/Inject/KivInjectContainer.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/CharacterController.h"
#include "Platform/Physics/Physics.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Scripts/UI/Views/TouchStickView.h"
#include "Support/ScriptedJoystick.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace MovementKit {

// Layer numbers are indexes, not masks; LayerBit makes the mask where one is needed. The creature
// has a layer of its own, so a query for the ground layer does not hit the creature itself.
inline constexpr int kGroundLayer = 8;
inline constexpr int kCreatureLayer = 9;
// A quarter second is exact in binary, so times added up over frames carry no rounding error: two
// frames are exactly 0.5 s.
inline constexpr float kFrame = 0.25f;

// Entering one has no effect, so the state manager can switch and report states without starting
// any game logic.
class InertState : public Zumbrat::IState {
public:
    void Enter() override {}
};

// Legs that remember what the movement system told them.
class RecordingFeet : public Zumbrat::FootsController {
public:
    // One update as the feet received it, with the idle flag copied at that moment.
    struct Call {
        float magnitude;
        float threshold;
        bool idle;
    };
    // No legs to plant: these feet only listen.
    void Start() override {}
    // Idle is not an argument but a field of the feet, so the record holds whatever was set before
    // this call. The base version is not called, and no leg is moved.
    void OnUpdate(float aMagnitude, float aThreshold) override { calls.push_back({aMagnitude, aThreshold, Idle}); }
    std::vector<Call> calls;
};

class MovementFixture : public TestSupport::StaticsFixture {
protected:
    // The order matters: states come before the first state change, the injector before the
    // controllers that it serves, and the menu's controllers before the systems that look them up.
    void SetUp() override {
        StaticsFixture::SetUp();
        Platform::Physics::PhysicsLayers layers;
        layers.SetLayerName(kGroundLayer, "Ground");
        layers.SetLayerName(kCreatureLayer, "Player");
        Platform::Physics::setLayers(layers);

        game = Platform::GameObject::Create("Game");
        stateManager = game->AddComponent<Zumbrat::StateManager>();
        game->AddComponent<Zumbrat::LevelLoader>();
        levelManager = game->AddComponent<Zumbrat::LevelManager>();
        Zumbrat::GameStateMachine::States states;
        for (auto id : {StateEnum::LobbyState, StateEnum::PlayState, StateEnum::TimeUpState})
            states[id] = std::make_shared<InertState>();
        // The states must be registered before the change to LobbyState, which is where each test
        // begins.
        stateManager->AddStates(states);
        stateManager->ChangeState(StateEnum::LobbyState);

        // The screens' views come from their templates; the game object sleeps (inactive), so
        // it only answers the controllers' injection, without a canvas root.
        Zumbrat::RegisterGameTypes();
        auto sleeping = Platform::GameObject::Create("Sleeping Game");
        // Put to sleep before Game is added, so the component joins an object that is already
        // inactive.
        sleeping->SetActive(false);
        auto container = std::make_shared<Hivekit::Inject::KivInjectContainer>();
        container->RegisterSingleton(sleeping->AddComponent<Zumbrat::Game>());
        container->RegisterSingleton(stateManager);
        container->RegisterSingleton(levelManager);
        // Must be in place before the menu creates its controllers, as they take their
        // dependencies from it.
        Hivekit::Inject::KivInject::SetInjector(container);

        auto menu = Hivekit::Core::KivEngine::Add<Zumbrat::Menu>(1);
        stick = menu->Create<Zumbrat::TouchStickController>();
        // The stick is held at exact directions (see Steer).
        if (const auto view = stick->View()) {
            // Without a view the scripted stick stays empty, and Steer then does nothing.
            scriptedStick = view->gameObject().AddComponent<TestSupport::ScriptedJoystick>();
            // Takes the place of the view's own joystick, so whatever reads the stick through the
            // view gets the scripted direction.
            view->Joystick = scriptedStick;
        }
        lobby = menu->Create<Zumbrat::LobbyViewController>();
        hud = menu->Create<Zumbrat::GamePlayViewController>();
        // These four are added in the reverse of the order given at the top of this header. They
        // all pass 0, so the sequence of the calls is all that sets them apart here; keep it when
        // adding another.
        userInput = Hivekit::Core::KivEngine::Add<Zumbrat::UserInputSystem>(0);
        correction = Hivekit::Core::KivEngine::Add<Zumbrat::CorrectInputDataSystem>(0);
        lookAt = Hivekit::Core::KivEngine::Add<Zumbrat::LookAtSystem>(0);
        moving = Hivekit::Core::KivEngine::Add<Zumbrat::MovingSystem>(0);
    }

    // The size goes to the collider and not to the transform's scale. The default rotation is the
    // identity, written with w first.
    Platform::Ref<Platform::GameObject> Box(const char* aName, glm::vec3 aSize, glm::vec3 aPosition,
                                            glm::quat aRotation = {1, 0, 0, 0}, int aLayer = kGroundLayer) {
        auto box = Platform::GameObject::Create(aName);
        box->setLayer(aLayer);
        box->transform().SetPositionAndRotation(aPosition, aRotation);
        box->AddComponent<Platform::BoxCollider>()->setSize(aSize);
        return box;
    }
    // One unit thick and centred at -0.5, so its top lies at y = 0 and a creature's foot height is
    // its height above the ground.
    void FlatGround() { Box("Ground", {100, 1, 100}, {0, -0.5f, 0}); }

    // The creature under a holder object, its feet at aFeet, joined to the engine.
    void Creature(glm::vec3 aFeet, float aSpeed = 2.0f) {
        // The holder is the parent of both the creature and the look point, so the look point is
        // not carried along when the creature moves.
        auto holder = Platform::GameObject::Create("Holder");
        creature = Platform::GameObject::Create("Creature");
        creature->setLayer(kCreatureLayer);
        creature->transform().SetParent(&holder->transform(), false);
        creature->transform().setPosition(aFeet);
        // The model is a child with its own transform, so it can be turned while the creature's
        // own rotation stays as it is.
        auto model = Platform::GameObject::Create("Model");
        model->transform().SetParent(&creature->transform(), false);
        auto lookPoint = Platform::GameObject::Create("LookPoint");
        lookPoint->transform().SetParent(&holder->transform(), false);
        // Starts far below the level, so a look point that was never updated cannot be mistaken
        // for one that was.
        lookPoint->transform().setPosition({0, -100, 0});

        auto entity = creature->AddComponent<Hivekit::Core::KivEntity>();
        input = creature->AddComponent<Zumbrat::InputData>();
        creature->AddComponent<Zumbrat::UserInput>();
        controller = creature->AddComponent<Platform::CharacterController>();
        // The capsule's middle sits one unit up, which lets the creature's origin serve as its
        // feet.
        controller->setCenter({0, 1, 0});
        feet = creature->AddComponent<RecordingFeet>();
        movingComponent = creature->AddComponent<Zumbrat::MovingComponent>();
        movingComponent->Speed = aSpeed;
        movingComponent->CharacterController = controller;
        movingComponent->MoveObject = Platform::RefTo(creature->transform());
        movingComponent->ModelHolder = Platform::RefTo(model->transform());
        movingComponent->FootsController = feet;
        movingComponent->LookCameraPoint = Platform::RefTo(lookPoint->transform());
        // A mask with only the ground bit set, so boxes made on another layer do not count as
        // ground.
        movingComponent->GroundLayer = Platform::Physics::LayerBit(kGroundLayer);
        // Joined last, so the engine does not meet a creature with components missing or
        // references unset.
        Hivekit::Core::KivEngine::AddEntity(entity);
    }

    // One frame of the game: the engine's frame, then the framework's per-frame phase.
    static void Frame(float aDelta = kFrame) {
        // The frame time enters here. Execute takes none of its own, so it has to come second.
        Platform::PlayerLoop::RunFrame(aDelta);
        Hivekit::Core::KivEngine::Execute();
    }
    static void Frames(int aCount, float aDelta = kFrame) {
        for (int i = 0; i < aCount; ++i) Frame(aDelta);
    }

    // This and the two accessors below need Creature to have run, as they follow references that
    // it fills in.
    glm::vec3 Position() const { return creature->transform().position(); }
    // A reference to the live transform, not a copy: save the values before the next frame if they
    // are to be compared.
    const Platform::Transform& Model() const { return *movingComponent->ModelHolder; }
    const Platform::Transform& LookPoint() const { return *movingComponent->LookCameraPoint; }

    // Holds the stick at aDirection (touched unless released) and lets play take input.
    void Steer(glm::vec2 aDirection) {
        if (scriptedStick) scriptedStick->Hold(aDirection);
    }
    void Play() { lobby->StartGame(); }

    Platform::Ref<Platform::GameObject> game;
    Platform::Ref<Zumbrat::StateManager> stateManager;
    Platform::Ref<Zumbrat::LevelManager> levelManager;
    std::shared_ptr<Zumbrat::TouchStickController> stick;
    Platform::Ref<TestSupport::ScriptedJoystick> scriptedStick;
    std::shared_ptr<Zumbrat::LobbyViewController> lobby;
    std::shared_ptr<Zumbrat::GamePlayViewController> hud;
    std::shared_ptr<Zumbrat::UserInputSystem> userInput;
    std::shared_ptr<Zumbrat::CorrectInputDataSystem> correction;
    std::shared_ptr<Zumbrat::LookAtSystem> lookAt;
    std::shared_ptr<Zumbrat::MovingSystem> moving;

    // Empty until Creature runs. A second call points them at the newer creature, while the
    // earlier one stays in the scene.
    Platform::Ref<Platform::GameObject> creature;
    Platform::Ref<Zumbrat::InputData> input;
    Platform::Ref<Platform::CharacterController> controller;
    Platform::Ref<RecordingFeet> feet;
    Platform::Ref<Zumbrat::MovingComponent> movingComponent;
};

} // namespace MovementKit
