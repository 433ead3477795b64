// The pointer as the stand-in touch stick: the drag-to-direction table, the press position kept
// across frames, and a press in the lobby starting play in the real start scene.
#include "Scripts/UI/Controllers/PointerStickInput.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Platform/Input/InputState.h"
#include "Platform/Loading/SceneLoader.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Scene/AsyncOperation.h"
#include "Platform/Scene/SceneManager.h"
#include "Scripts/Core/GameTypes.h"
#include "Scripts/StateMachine/StateManager.h"
#include "Scripts/Systems/Menu.h"
#include "Scripts/UI/Controllers/TouchStickController.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using Platform::WindowEvent;
using Platform::WindowEventType;
using Zumbrat::PointerStickInput;
using Zumbrat::StickReading;

namespace {

// One row of the drag table: whether the pointer is held, where it was pressed, where it is now,
// the radius, and the reading expected from them. In a StickReading the direction comes first and
// the touched flag second.
struct MapCase {
    const char* name;
    bool held;
    glm::vec2 press;
    glm::vec2 current;
    float radius;
    StickReading expected;
};

class PointerStickMapTest : public ::testing::TestWithParam<MapCase> {};

// The direction is the drag divided by the radius, cut to length 1 when longer: {300, 400} over 64
// is about 7.8 long and becomes {0.6, 0.8}. Without a press the distance does not count, though
// the touched flag must still be false. The two floor rows drag 4 units and expect 0.5, so a
// radius of 0 or NaN has to act as 8.
TEST_P(PointerStickMapTest, DragBecomesStickDirection) {
    const MapCase& c = GetParam();
    const StickReading r = PointerStickInput::Map(c.held, c.press, c.current, c.radius);
    EXPECT_EQ(r.touched, c.expected.touched);
    EXPECT_FLOAT_EQ(r.direction.x, c.expected.direction.x);
    EXPECT_FLOAT_EQ(r.direction.y, c.expected.direction.y);
}

// Radius 64 keeps every quotient exact. Screen y grows upwards, so an upward drag is +y on the
// stick, which the movement turns into world +Z.
INSTANTIATE_TEST_SUITE_P(
    Table, PointerStickMapTest,
    ::testing::Values(MapCase{"NoPress", false, {100, 100}, {300, 100}, 64, {{0, 0}, false}},
                      MapCase{"PressedNotMoved", true, {100, 100}, {100, 100}, 64, {{0, 0}, true}},
                      MapCase{"HalfRight", true, {100, 100}, {132, 100}, 64, {{0.5f, 0}, true}},
                      MapCase{"HalfUp", true, {100, 100}, {100, 132}, 64, {{0, 0.5f}, true}},
                      MapCase{"DownLeft", true, {100, 100}, {84, 84}, 64, {{-0.25f, -0.25f}, true}},
                      MapCase{"BeyondRadiusRight", true, {100, 100}, {356, 100}, 64, {{1, 0}, true}},
                      MapCase{"BeyondRadiusDiagonal", true, {0, 0}, {300, 400}, 64, {{0.6f, 0.8f}, true}},
                      MapCase{"TinyRadiusUsesTheFloor", true, {0, 0}, {4, 0}, 0, {{0.5f, 0}, true}},
                      MapCase{"NaNRadiusUsesTheFloor", true, {0, 0}, {0, 4}, std::nanf(""), {{0, 0.5f}, true}}),
    [](const ::testing::TestParamInfo<MapCase>& aInfo) { return std::string(aInfo.param.name); });

// The shorter side decides in either orientation: 720 gives 86.4 and 400 gives 48. A window of no
// size would give 0, so the minimum takes over.
TEST(PointerStickRadius, IsAShareOfTheShorterSideWithAFloor) {
    EXPECT_FLOAT_EQ(PointerStickInput::RadiusFor({1280, 720}), 0.12f * 720.0f);
    EXPECT_FLOAT_EQ(PointerStickInput::RadiusFor({400, 1000}), 0.12f * 400.0f);
    EXPECT_FLOAT_EQ(PointerStickInput::RadiusFor({0, 0}), PointerStickInput::kMinRadius);
}

// One call stands for one frame of input. An empty list is a frame in which nothing happened, and
// a held pointer stays held through it.
void Frame(Platform::InputState& aInput, std::vector<WindowEvent> aEvents) { aInput.Update(aEvents); }

// Each Update is followed by one Read, because the stick picks up the press position from the
// input state and keeps it for later reads. The move to x = 232 is 32 units from the press at 200,
// and 32 / 64 = 0.5.
TEST(PointerStickRead, KeepsThePressPositionWhileHeldAndLetsGoOnRelease) {
    Platform::InputState input;
    PointerStickInput stick;
    Frame(input, {WindowEvent::Pointer(WindowEventType::PointerDown, 0, {200, 200})});
    EXPECT_EQ(stick.Read(input, 64), (StickReading{{0, 0}, true}));
    Frame(input, {WindowEvent::Pointer(WindowEventType::PointerMove, 0, {232, 200})});
    EXPECT_EQ(stick.Read(input, 64), (StickReading{{0.5f, 0}, true}));
    Frame(input, {});
    EXPECT_EQ(stick.Read(input, 64), (StickReading{{0.5f, 0}, true})) << "a still finger keeps its tilt";
    // The release carries the dragged position, yet the reading must drop to zero and untouched,
    // not keep the last tilt.
    Frame(input, {WindowEvent::Pointer(WindowEventType::PointerUp, 0, {232, 200})});
    EXPECT_EQ(stick.Read(input, 64), (StickReading{}));
    // A new press starts from its own position, not the old one.
    Frame(input, {WindowEvent::Pointer(WindowEventType::PointerDown, 0, {10, 10})});
    // Measured from the old press at {200, 200}, this point would give a full tilt down and left;
    // zero shows that the old position was dropped.
    EXPECT_EQ(stick.Read(input, 64), (StickReading{{0, 0}, true}));
}

// A move without a press before it leaves the pointer up, so the reading equals a default one.
TEST(PointerStickRead, HoveringMouseIsNoPress) {
    Platform::InputState input;
    PointerStickInput stick;
    Frame(input, {WindowEvent::Pointer(WindowEventType::PointerMove, 0, {500, 500})});
    EXPECT_EQ(stick.Read(input, 64), (StickReading{}));
}

// The real start scene on null backends, 1/64 s per frame, up to the lobby.
class PointerStickGameTest : public TestSupport::StaticsFixture {
protected:
    // The start-up is stepped until the state machine reports the lobby, for at most 400 frames or
    // 6.25 s of game time, so a start-up that hangs fails here instead of looping for ever.
    void SetUp() override {
        StaticsFixture::SetUp();
        Zumbrat::RegisterGameTypes();
        _startScene = Platform::SceneLoader::LoadStartScene("Main");
        for (int i = 0; i < 400 && State() != StateEnum::LobbyState; ++i) Step();
        ASSERT_EQ(State(), StateEnum::LobbyState) << "the start-up never reached the lobby";
    }
    // The order matters: events go into the input state, the pointer turns that into a stick
    // reading, and only then does the frame run. A press is thus acted on in the same step, which
    // lets the tests check the state right after one call.
    void Step(std::vector<WindowEvent> aEvents = {}) {
        input.Update(aEvents);
        pointer.Update(input, {1280, 720});
        Platform::PlayerLoop::RunFrame(1.0 / 64.0);
    }
    // Gives Empty while the scene has no state manager yet, so SetUp can poll from before the
    // first frame.
    static StateEnum State() {
        const auto manager = Platform::SceneManager::FindObjectOfType<Zumbrat::StateManager>();
        return manager ? manager->CurrentStateName() : StateEnum::Empty;
    }
    // The menu is used without a null check, so call this only once the start-up has reached the
    // lobby.
    static std::shared_ptr<Zumbrat::TouchStickController> Stick() {
        return Hivekit::Core::KivEngine::Get<Zumbrat::Menu>()->GetController<Zumbrat::TouchStickController>();
    }

    // Both objects live as long as the test: the held pointer and its press position have to carry
    // over from one Step to the next.
    Platform::InputState input;
    PointerStickInput pointer;
    std::shared_ptr<Platform::AsyncOperation> _startScene;
};

// The second, empty step gives a late reaction to the move a frame in which to show itself.
TEST_F(PointerStickGameTest, ThePointerAloneLeavesTheLobbyAsItIs) {
    Step({WindowEvent::Pointer(WindowEventType::PointerMove, 0, {640, 360})});
    Step();
    EXPECT_EQ(State(), StateEnum::LobbyState);
    EXPECT_FALSE(Stick()->IsTouched());
}

TEST_F(PointerStickGameTest, APressInTheLobbyStartsPlayAndTheDragSteers) {
    Step({WindowEvent::Pointer(WindowEventType::PointerDown, 0, {640, 360})});
    EXPECT_EQ(State(), StateEnum::PlayState);
    EXPECT_TRUE(Stick()->IsTouched());

    const float radius = PointerStickInput::RadiusFor({1280, 720});
    // Two radii up is 172.8 units, a quotient of 2 that must be cut to 1. The x stays at the press
    // position, so no sideways part may appear.
    Step({WindowEvent::Pointer(WindowEventType::PointerMove, 0, {640, 360 + 2 * radius})});
    EXPECT_FLOAT_EQ(Stick()->Direction().x, 0.0f);
    EXPECT_FLOAT_EQ(Stick()->Direction().y, 1.0f);

    // Pressing again while playing does not restart anything.
    Step({WindowEvent::Pointer(WindowEventType::PointerUp, 0, {640, 600})});
    // Letting go ends the touch, so the press that follows is a fresh one and not a continued
    // drag.
    EXPECT_FALSE(Stick()->IsTouched());
    Step({WindowEvent::Pointer(WindowEventType::PointerDown, 0, {100, 100})});
    EXPECT_EQ(State(), StateEnum::PlayState);
}

} // namespace
