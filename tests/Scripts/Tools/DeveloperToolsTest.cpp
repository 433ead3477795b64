// The developer tools, in small fixture scenes that place them: guide drawing recorded and drawn
// by the overlay, the developer commands and keys, the navigation arrow's runs, the number and
// save tools. Nothing in the game's flow calls them; these tests are not gameplay coverage.
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Platform/Loading/Instantiate.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Prefs/PlayerPrefs.h"
#include "Platform/Render/GuideOverlay.h"
#include "Platform/Render/Guides.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Render/RecordingGuideDrawer.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Window/WindowEvent.h"
#include "Scripts/Core/GameTypes.h"
#include "Scripts/Data/DataExtensions.h"
#include "Scripts/Helpers/NumberConverter.h"
#include "Scripts/Systems/SaveLoadService.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/Systems/TaskService.h"
#include "Scripts/Tools/DeveloperCommands.h"
#include "Scripts/Tools/DeveloperKeys.h"
#include "Scripts/Tools/Navigation.h"
#include "Scripts/Tools/NumberTest.h"
#include "Scripts/Tools/SaveDataChanger.h"
#include "Scripts/Tools/VisualBox.h"
#include "Support/KitScene.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Zumbrat {
namespace {

using Hivekit::Core::KivEngine;
using Platform::RecordingGuideDrawer;
using Platform::Vector3;

// The tests drive the developer tools directly and read the result back from what the tools leave
// behind: records in a drawer, segments in the overlay, log messages or the stored save string.
// Each test starts with a fresh recording drawer installed in Guides, so a guide call ends up as a
// record holding its shape, pen colour and matrix. The navigation and save fixtures build on this
// set-up and add the engine's services, which have to exist before the tools look for them.
// Guides, the command list, the developer flag and the engine are shared through static calls, so
// the order of steps inside a test matters.
class DeveloperToolsTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        guides = std::make_shared<RecordingGuideDrawer>();
        Platform::Guides::Install(guides);
    }

    // A box collider object at aPosition, scaled by aScale, under aParent when given.
    static Platform::Ref<Platform::GameObject> Box(const std::string& aName, Vector3 aPosition, Vector3 aScale = {1, 1, 1},
                                                   Platform::GameObject* aParent = nullptr) {
        auto object = Platform::GameObject::Create(aName);
        // The parent goes in before the position, so aPosition is set with the parent already in
        // force. The scale is local and multiplies with whatever scale the parent has.
        if (aParent) object->transform().SetParent(&aParent->transform());
        object->transform().setPosition(aPosition);
        object->transform().setLocalScale(aScale);
        object->AddComponent<Platform::BoxCollider>();
        return object;
    }

    // The fixture shares ownership with Guides, so the records stay readable after a test installs
    // another drawer or none.
    std::shared_ptr<RecordingGuideDrawer> guides;
};

TEST_F(DeveloperToolsTest, AVisualBoxDrawsItsColliderAsAFilledBoxInItsColourAndPose) {
    auto crate = Box("Crate", {1, 2, 3}, {2, 2, 2});
    crate->transform().setRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)));
    const auto box = crate->AddComponent<VisualBox>();
    EXPECT_EQ(box->color, Platform::Color(0, 1, 0, 1)); // opaque green unless set
    box->color = Platform::Color(1, 0, 0, 1);
    // DrawSources makes one drawing pass without running a frame, which lets the test look at
    // exactly one pass.
    Platform::Guides::DrawSources();
    ASSERT_EQ(guides->records.size(), 1u);
    const RecordingGuideDrawer::Record& record = guides->records[0];
    EXPECT_EQ(record.shape, RecordingGuideDrawer::Shape::Cube);
    EXPECT_EQ(record.color, Platform::Color(1, 0, 0, 1));
    EXPECT_EQ(record.a, Vector3(0.0f)); // the collider's centre
    // The size is the collider's own, without the object's scale of 2. That scale is in the
    // matrix, and including it here as well would apply it twice.
    EXPECT_EQ(record.b, Vector3(1.0f)); // its size
    // Translation, rotation, then scale: the box's local +X lands on world -Z, twice as long.
    const Vector3 corner = Vector3(record.matrix * glm::vec4(0.5f, 0.0f, 0.0f, 1.0f));
    // Traced by hand, the local point (0.5, 0, 0) scales to (1, 0, 0), turns 90 degrees about Y to
    // (0, 0, -1) and moves by (1, 2, 3) to (1, 2, 2).
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 2.0f, 1e-5f);
    EXPECT_NEAR(corner.z, 2.0f, 1e-5f);
    // The pen goes back to white and identity after the sources drew.
    EXPECT_EQ(static_cast<Platform::Color>(Platform::Guides::color), Platform::Color(1, 1, 1, 1));

    crate->SetActive(false); // a disabled source draws nothing
    // Records pile up from pass to pass, so they are cleared before a new pass is counted.
    guides->records.clear();
    Platform::Guides::DrawSources();
    EXPECT_TRUE(guides->records.empty());
    crate->SetActive(true);
    // The immediate form removes the object within the call, so the source count can be read
    // without a frame in between.
    Platform::Object::DestroyImmediate(crate);
    EXPECT_EQ(Platform::Guides::SourceCount(), 0u); // a destroyed source is gone from the list
}

TEST_F(DeveloperToolsTest, OnlyChildrenDrawsTheDirectChildrenThatHaveAColliderAndSelectionGatesTheRest) {
    auto parent = Box("Parent", {0, 0, 0});
    Box("A", {1, 0, 0}, {1, 1, 1}, parent.Get());
    // A child without a collider stands between A and B to show that it is skipped and does not
    // end the walk over the children.
    Platform::GameObject::Create("NoCollider")->transform().SetParent(&parent->transform());
    auto b = Box("B", {2, 0, 0}, {1, 1, 1}, parent.Get());
    Box("Grandchild", {3, 0, 0}, {1, 1, 1}, b.Get());
    const auto box = parent->AddComponent<VisualBox>();
    box->drawOnlyChildren = true;
    Platform::Guides::DrawSources();
    ASSERT_EQ(guides->records.size(), 2u); // not the parent's own, not the grandchild's
    // The fourth column of the matrix holds the translation, so it tells which child a record
    // belongs to. A comes before B, in the order they were parented.
    EXPECT_EQ(Vector3(guides->records[0].matrix[3]), Vector3(1, 0, 0));
    EXPECT_EQ(Vector3(guides->records[1].matrix[3]), Vector3(2, 0, 0));

    box->drawAlways = false; // now only while its object is selected
    guides->records.clear();
    Platform::Guides::DrawSources();
    EXPECT_TRUE(guides->records.empty());
    // The selected object is a child of the one carrying the box. Selecting a child does not count
    // as selecting its parent.
    Platform::Guides::Select(b); // another object selected
    Platform::Guides::DrawSources();
    EXPECT_TRUE(guides->records.empty());
    Platform::Guides::Select(parent);
    Platform::Guides::DrawSources();
    EXPECT_EQ(guides->records.size(), 2u);
}

TEST_F(DeveloperToolsTest, AVisualBoxWithoutAColliderDrawsNothingAndSaysSo) {
    const auto box = Platform::GameObject::Create("Bare")->AddComponent<VisualBox>();
    Platform::Guides::DrawSources();
    EXPECT_TRUE(guides->records.empty());
    // One warning covers both adding the component and the drawing pass.
    EXPECT_EQ(Messages(Platform::LogType::Warning).size(), 1u);
    // A parent whose children have no colliders draws nothing either.
    box->drawOnlyChildren = true;
    Platform::GameObject::Create("Child")->transform().SetParent(&box->transform());
    Platform::Guides::DrawSources();
    EXPECT_TRUE(guides->records.empty());
}

TEST_F(DeveloperToolsTest, ShapesGoToTheInstalledDrawerWithThePenInForce) {
    // Colour and matrix are static state that holds for the shapes drawn after it is set. Both
    // differ from the white and identity defaults here, so a record that ignored the pen would
    // show.
    Platform::Guides::color = Platform::Color(0, 0, 1, 0.5f);
    const Platform::Matrix4x4 moved = glm::translate(Platform::Matrix4x4(1.0f), Vector3(0, 5, 0));
    Platform::Guides::matrix = moved;
    Platform::Guides::DrawLine({0, 0, 0}, {1, 0, 0});
    Platform::Guides::DrawWireCube({0, 0, 0}, {1, 2, 3});
    Platform::Guides::DrawSphere({1, 1, 1}, 2.0f);
    Platform::Guides::DrawWireSphere({0, 0, 0}, 0.5f);
    using Shape = RecordingGuideDrawer::Shape;
    const std::vector<Shape> shapes = {Shape::Line, Shape::WireCube, Shape::Sphere, Shape::WireSphere};
    ASSERT_EQ(guides->records.size(), shapes.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        EXPECT_EQ(guides->records[i].shape, shapes[i]) << i;
        EXPECT_EQ(guides->records[i].color, Platform::Color(0, 0, 1, 0.5f)) << i;
        EXPECT_EQ(guides->records[i].matrix, moved) << i;
    }
    EXPECT_EQ(guides->records[2].radius, 2.0f);

    // Without an installed drawer the shapes are dropped.
    Platform::Guides::Install(nullptr);
    // The fixture's drawer still holds its four records. The count would be five if the line had
    // reached it.
    Platform::Guides::DrawLine({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(guides->records.size(), shapes.size());
}

TEST_F(DeveloperToolsTest, TheOverlayDrawsGuidesAsLinesOverTheSceneOnlyWhileItIsOn) {
    Platform::NullRenderer renderer;
    // The renderer lives on this test's stack while the scene renderer is installed globally, so
    // it has to be uninstalled before the test returns.
    Platform::SceneRenderer::Install(renderer);
    auto overlay = std::make_shared<Platform::GuideOverlay>();
    // The overlay takes the recorder's place, so the fixture's records stay out of this test.
    Platform::Guides::Install(overlay);
    Box("Crate", {0, 0, 0})->AddComponent<VisualBox>();
    Platform::PlayerLoop::RunFrame(1.0 / 60.0);
    EXPECT_EQ(renderer.LastFrameStats().lines, 0u); // off by default
    overlay->Toggle();
    Platform::PlayerLoop::RunFrame(1.0 / 60.0);
    EXPECT_EQ(overlay->Segments().size(), 12u); // a box's edges
    // Checked with an assertion that stops the test, because the loop below would pass without
    // checking anything if there were no lines.
    ASSERT_EQ(renderer.LastFrameStats().lines, 12u);
    for (std::size_t i = 0; i < renderer.Lines().size(); ++i) {
        EXPECT_TRUE(renderer.Lines()[i].style.overlay);
        EXPECT_EQ(renderer.Lines()[i].style.color, glm::vec4(0, 1, 0, 1));
        const auto points = renderer.LinePoints(i);
        ASSERT_EQ(points.size(), 2u);
        EXPECT_NEAR(glm::length(points[1] - points[0]), 1.0f, 1e-5f); // a unit box's edge
    }

    Platform::Guides::Install(nullptr); // the sphere's circles, drawn straight to the overlay
    // Called directly, the overlay adds to the segments left by the last frame. The 12 box edges
    // stay in front, followed by three circles of kSphereSegments each.
    overlay->DrawSphere(Platform::Matrix4x4(1.0f), Vector3(0.0f), 2.0f, Platform::Color(1, 1, 1, 1), true);
    EXPECT_EQ(overlay->Segments().size(), 12u + 3u * Platform::GuideOverlay::kSphereSegments);
    // Starting at 12 skips the box edges. With an identity matrix and the centre at the origin, a
    // point on a circle lies at a distance equal to the radius, 2.
    for (std::size_t i = 12; i < overlay->Segments().size(); ++i)
        EXPECT_NEAR(glm::length(overlay->Segments()[i].points[0]), 2.0f, 1e-5f);
    // The overlay has to be installed again so that the next frame is drawn with it in place, now
    // switched off.
    Platform::Guides::Install(overlay);

    overlay->Toggle();
    Platform::PlayerLoop::RunFrame(1.0 / 60.0);
    EXPECT_EQ(renderer.LastFrameStats().lines, 0u);
    EXPECT_TRUE(overlay->Segments().empty());
    Platform::SceneRenderer::Uninstall();
}

TEST_F(DeveloperToolsTest, CommandsRunByNameOrInTurnAndGoWithTheirOwner) {
    auto first = Platform::GameObject::Create("First");
    auto second = Platform::GameObject::Create("Second");
    std::vector<std::string> ran;
    // Two owners register the same name, which is allowed. The lambdas hold a reference to ran, a
    // local of this test, so they may run only while the test does.
    DeveloperCommands::Register(first, "Ping", [&] { ran.push_back("first ping"); });
    DeveloperCommands::Register(second, "Ping", [&] { ran.push_back("second ping"); });
    DeveloperCommands::Register(second, "Pong", [&] { ran.push_back("second pong"); });
    EXPECT_EQ(DeveloperCommands::List(), (std::vector<std::string>{"Ping (First)", "Ping (Second)", "Pong (Second)"}));

    // The result is the number of commands run. A plain name reaches the matching commands of both
    // owners in the order they were registered, while passing an owner narrows it to that one.
    EXPECT_EQ(DeveloperCommands::Invoke("Ping"), 2);
    EXPECT_EQ(DeveloperCommands::Invoke(*second, "Ping"), 1);
    EXPECT_EQ(DeveloperCommands::Invoke("Missing"), 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"first ping", "second ping", "second ping"}));

    ran.clear();
    // Three commands and four calls: the fourth wraps round to the first command.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(DeveloperCommands::InvokeNext());
    EXPECT_EQ(ran, (std::vector<std::string>{"first ping", "second ping", "second pong", "first ping"}));
    EXPECT_NE(Messages(Platform::LogType::Log).at(0).find("Ping (First)"), std::string::npos);

    // The command run last was the first in the list. A bare index would now stand at 1, and with
    // that entry removed it would point at "Pong" and skip Second's "Ping".
    Platform::Object::DestroyImmediate(first);
    ran.clear();
    EXPECT_TRUE(DeveloperCommands::InvokeNext()); // the walk goes on after the one it ran last
    EXPECT_EQ(ran, (std::vector<std::string>{"second ping"}));
    EXPECT_EQ(DeveloperCommands::List(), (std::vector<std::string>{"Ping (Second)", "Pong (Second)"}));
    // Unregister drops both commands of this owner, and with an empty list InvokeNext returns
    // false.
    DeveloperCommands::Unregister(*second);
    EXPECT_FALSE(DeveloperCommands::InvokeNext());
}

TEST_F(DeveloperToolsTest, ACommandThatDestroysItsOwnerOrRegistersAnotherRunsSafely) {
    auto owner = Platform::GameObject::Create("Owner");
    int added = 0;
    DeveloperCommands::Register(owner, "Self-destruct", [&] {
        // The list grows and then loses its entries while Invoke is still working through it. A
        // loop holding a reference or iterator into the list could be left dangling by either
        // change.
        DeveloperCommands::Register(owner, "Later", [&] { ++added; });
        Platform::Object::DestroyImmediate(owner);
    });
    // The command counts as run even though its owner no longer exists when Invoke returns.
    EXPECT_EQ(DeveloperCommands::Invoke("Self-destruct"), 1);
    EXPECT_EQ(DeveloperCommands::Invoke("Later"), 0); // its owner is gone
    EXPECT_EQ(added, 0);
    EXPECT_TRUE(DeveloperCommands::List().empty());
}

TEST_F(DeveloperToolsTest, TheDeveloperKeysSwitchTheOverlayAndRunCommandsOnlyInDeveloperBuilds) {
    Platform::GuideOverlay overlay;
    // Creating the component is enough to put its "Convert" command on the list, which gives F3
    // something to run.
    const auto number = Platform::GameObject::Create("Number")->AddComponent<NumberTest>();
    number->value = 2500;
    using Platform::KeyCode;
    using Platform::WindowEvent;
    using Platform::WindowEventType;
    const WindowEvent f2 = WindowEvent::Key(WindowEventType::KeyDown, KeyCode::F2);
    const WindowEvent f3 = WindowEvent::Key(WindowEventType::KeyDown, KeyCode::F3);
    // The rows share one overlay, so their order matters. The field overlayOn is the state after
    // the row's event, which is why the F3 row expects the overlay to be still on from the row
    // before it.
    struct Row {
        WindowEvent event;
        bool developer;
        bool acted;
        bool overlayOn;
    };
    const std::vector<Row> rows = {
        {f2, false, false, false},
        {f3, false, false, false},
        {WindowEvent::Key(WindowEventType::KeyUp, KeyCode::F2), true, false, false},
        {WindowEvent::Key(WindowEventType::KeyDown, KeyCode::F1), true, false, false},
        {f2, true, true, true},
        {f3, true, true, true},
        {f2, true, true, false},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        DeveloperBuild::Set(rows[i].developer);
        EXPECT_EQ(DeveloperKeys::Handle(rows[i].event, &overlay), rows[i].acted) << i;
        EXPECT_EQ(overlay.IsOn(), rows[i].overlayOn) << i;
    }
    // The last row left the developer flag on, so only the null overlay can explain this refusal.
    EXPECT_FALSE(DeveloperKeys::Handle(f2, nullptr)); // no overlay installed
    // F3 ran "Convert" once: its name was logged, then what it wrote.
    const std::vector<std::string> logged = Messages(Platform::LogType::Log);
    // The two refused rows at the top, the key release and F1 add nothing to the log. Acting keys
    // add 1 + 2 + 1 messages.
    ASSERT_EQ(logged.size(), 4u); // overlay on, the command, its output, overlay off
    EXPECT_NE(logged[1].find("Convert (Number)"), std::string::npos);
    EXPECT_EQ(logged[2], NumberConverter::NumberToString(2500));

    Platform::Object::DestroyImmediate(number->gameObjectRef()); // no command left: F3 says so
    EXPECT_FALSE(DeveloperKeys::Handle(f3, &overlay));
    // Messages returns the whole log of the test so far, so the failed F3 shows up as a fifth
    // entry.
    ASSERT_EQ(Messages(Platform::LogType::Log).size(), 5u);
    EXPECT_NE(Messages(Platform::LogType::Log)[4].find("No developer command"), std::string::npos);
}

TEST_F(DeveloperToolsTest, TheNumberToolLogsTheShortFormThroughItsCommand) {
    const auto number = Platform::GameObject::Create("Number")->AddComponent<NumberTest>();
    number->value = 1500;
    EXPECT_EQ(DeveloperCommands::Invoke("Convert"), 1);
    const auto logged = Messages(Platform::LogType::Log);
    // Running a command by name logs only what the command writes. The walk behind F3 also logs
    // the command's name first.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], NumberConverter::NumberToString(1500));
    Platform::Object::DestroyImmediate(number->gameObjectRef());
    EXPECT_EQ(DeveloperCommands::Invoke("Convert"), 0); // the command went with its owner
    EXPECT_TRUE(DeveloperCommands::List().empty());
}

TEST_F(DeveloperToolsTest, AddDataGrowsTheCallersArrayByOneAtTheEnd) {
    std::vector<int> datas;
    // The first call starts from an empty array, so the value becomes its only element.
    DataExtensions::AddData(datas, 4);
    EXPECT_EQ(datas, (std::vector<int>{4}));
    DataExtensions::AddData(datas, 7);
    EXPECT_EQ(datas, (std::vector<int>{4, 7}));
    std::vector<std::string> names{"a"};
    DataExtensions::AddData(names, std::string("b"));
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
}

class NavigationTest : public DeveloperToolsTest {
protected:
    void SetUp() override {
        DeveloperToolsTest::SetUp();
        // The services go in after the base set-up and before any navigation is created, so a
        // navigation can find the task service when it is asked to show or hide.
        services = KivEngine::Add<Services>(0);
        tasks = services->Get<TaskService>();
    }
    // A navigation with its arrow away from both poses, activated once its fields are set.
    static Platform::Ref<Navigation> Arrow(float aSpeed) {
        auto object = Platform::GameObject::Create("Navigation");
        // The object is inactive while its component is added and filled, so activating it at the
        // end lets the component wake with the arrow and both poses known.
        object->SetActive(false);
        auto arrow = Platform::GameObject::Create("Arrow");
        arrow->transform().SetParent(&object->transform());
        // This position matches neither pose, so a later match proves that the navigation moved
        // the arrow.
        arrow->transform().setLocalPosition({5, 5, 5});
        const auto navigation = object->AddComponent<Navigation>();
        navigation->arrow = Platform::RefTo(arrow->transform());
        navigation->arrowActivePosition = {0, 1, 0};
        navigation->arrowHiddenPosition = {0, -1, 0};
        navigation->animationSpeed = aSpeed;
        object->SetActive(true);
        return navigation;
    }
    static void Frames(int aCount) {
        // A step of 0.125 s has an exact binary form, so timers summed from it reach 1.0 without
        // rounding and the exact comparisons hold.
        for (int i = 0; i < aCount; ++i) TestSupport::EngineFrame(0.125);
    }

    std::shared_ptr<Services> services;
    std::shared_ptr<TaskService> tasks;
};

TEST_F(NavigationTest, ShowEasesTheArrowInWithOneRunThatEnds) {
    const auto navigation = Arrow(2.0f);
    EXPECT_EQ(navigation->arrow->localPosition(), Vector3(0, -1, 0)); // hidden when created
    EXPECT_EQ(navigation->arrow->localScale(), Vector3(0.0f));
    EXPECT_TRUE(navigation->GetComponent<Hivekit::Core::KivEntity>()); // the entity it needs
    navigation->Show();
    // A repeated Show must leave the run alone. A second run would move the same arrow twice each
    // frame.
    navigation->Show(); // already shown: no second run
    EXPECT_EQ(tasks->ActiveCount(), 1);
    Frames(1); // a quarter of the way at 2 per second over 0.125 s
    EXPECT_NEAR(navigation->arrow->localPosition().y, -1.0f + 2.0f * 0.25f, 1e-5f);
    // Five frames in all. The fourth brings the timer to 1.0 and the fifth takes it to 1.25, and
    // the run ends only once it is past 1.
    Frames(4);
    EXPECT_EQ(tasks->ActiveCount(), 0);
    EXPECT_FALSE(navigation->IsAnimating());
    EXPECT_EQ(navigation->arrow->localPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(navigation->arrow->localScale(), Vector3(1.0f));
}

TEST_F(NavigationTest, HideRightAfterShowConvergesOnTheHiddenPoseAtTheSetSpeed) {
    const auto navigation = Arrow(2.0f);
    navigation->Show();
    Frames(1);
    // At this point the arrow is part of the way up, so the run turns round from an intermediate
    // pose.
    navigation->Hide();
    EXPECT_EQ(tasks->ActiveCount(), 1); // the run in progress takes the new targets
    // The timer starts again at zero for the new target. Keeping the old 0.25 would shorten the
    // way back by a frame.
    EXPECT_EQ(navigation->timer, 0.0f);
    Frames(4); // timer 1.0 after four frames: on the pose, and not over yet
    EXPECT_EQ(navigation->arrow->localPosition(), Vector3(0, -1, 0));
    EXPECT_EQ(tasks->ActiveCount(), 1);
    // The fifth frame takes the timer to 1.25, past the end, and the task is gone.
    Frames(1);
    EXPECT_EQ(tasks->ActiveCount(), 0);
    EXPECT_EQ(navigation->arrow->localScale(), Vector3(0.0f));

    // Toggling every frame never piles up runs.
    for (int i = 0; i < 10; ++i) {
        navigation->Show();
        // Hide puts the timer back to zero in each round, so no run can finish inside the loop.
        // The closing Show decides where the arrow ends up.
        navigation->Hide();
        navigation->Show();
        Frames(1);
        EXPECT_LE(tasks->ActiveCount(), 1) << i;
    }
    // The last round left the timer at 0.25, so four more frames would already take it past 1.
    Frames(5);
    EXPECT_EQ(tasks->ActiveCount(), 0);
    EXPECT_EQ(navigation->arrow->localPosition(), Vector3(0, 1, 0));
}

TEST_F(NavigationTest, ASpeedThatCannotAdvanceSetsThePoseAtOnceInsteadOfRunningForever) {
    // With 0 the timer stands still, with -1 it moves away from its end, and NaN fails every
    // ordered comparison, so an end test of the form "greater than 1" would not come true.
    // Infinity gives no usable step either.
    for (const float speed : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        const auto navigation = Arrow(speed);
        navigation->Show();
        // The count covers the whole service, including the navigations left over from earlier
        // speeds, so a single run left behind would be noticed in later rounds too.
        EXPECT_EQ(tasks->ActiveCount(), 0) << speed;
        EXPECT_EQ(navigation->arrow->localPosition(), Vector3(0, 1, 0)) << speed;
        EXPECT_EQ(navigation->arrow->localScale(), Vector3(1.0f)) << speed;
        navigation->Hide();
        EXPECT_EQ(tasks->ActiveCount(), 0) << speed;
        EXPECT_EQ(navigation->arrow->localScale(), Vector3(0.0f)) << speed;
    }
}

TEST_F(NavigationTest, ARunEndsWithItsComponentOrArrowAndALevelUnloadLetsTheNextRunStart) {
    const auto navigation = Arrow(1.0f);
    navigation->Show();
    Frames(1);
    KivEngine::Deinitialize(); // the level's unload kills the task
    EXPECT_EQ(tasks->ActiveCount(), 0);
    // The navigation has to notice that its task was killed from outside. If it still believed in
    // the old run, the next Hide would hand its target to a dead task and the arrow would stay
    // where it is.
    EXPECT_FALSE(navigation->IsAnimating());
    navigation->Hide();
    EXPECT_EQ(tasks->ActiveCount(), 1);
    // At speed 1 a frame adds 0.125, so the timer reaches 1.0 on the eighth frame and the run ends
    // on the ninth.
    Frames(10);
    EXPECT_EQ(navigation->arrow->localPosition(), Vector3(0, -1, 0));

    navigation->Show();
    // The arrow goes while the run is under way. The task has to look at its reference again in
    // the next frame instead of moving a destroyed transform.
    Platform::Object::DestroyImmediate(navigation->arrow->gameObjectRef());
    Frames(1);
    EXPECT_EQ(tasks->ActiveCount(), 0); // no arrow left to move

    navigation->Hide();
    Platform::Object::DestroyImmediate(navigation->gameObjectRef());
    Frames(1);
    EXPECT_EQ(tasks->ActiveCount(), 0); // the component is gone
}

TEST_F(NavigationTest, WithoutArrowOrTaskServiceItSaysSoAndDoesNotFail) {
    auto object = Platform::GameObject::Create("Bare");
    const auto navigation = object->AddComponent<Navigation>();
    EXPECT_EQ(Messages(Platform::LogType::Warning).size(), 1u);
    // A usable speed is set so that the lack of an arrow is the only reason left for not running.
    navigation->animationSpeed = 1.0f;
    navigation->Show();
    // Three frames bring a timer only to 0.375 at this speed, so a run that had started would
    // still be counted.
    Frames(3);
    EXPECT_EQ(tasks->ActiveCount(), 0);

    KivEngine::Remove(services); // no task service: the pose is set at once
    const auto arrowed = Arrow(1.0f);
    arrowed->Show();
    EXPECT_EQ(arrowed->arrow->localPosition(), Vector3(0, 1, 0));
    EXPECT_FALSE(arrowed->IsAnimating());
}

TEST_F(NavigationTest, ATemplateReadsItsFieldsAndTheCommandsDriveIt) {
    // The type names have to be registered before the template is made, since the JSON names its
    // component by the string "Zumbrat.Navigation".
    RegisterGameTypes();
    // The arrow field refers to id 2, the child object declared further down. The child's position
    // differs from both poses, so the check after instantiating shows that the hidden pose was
    // applied.
    const auto prefab = TestSupport::TemplateFromJson(R"({"name": "Pointer", "id": 1, "components": [
        {"type": "Zumbrat.Navigation", "fields": {"arrow": {"ref": 2}, "arrowActivePosition": [0, 2, 0],
         "arrowHiddenPosition": [0, -2, 0], "animationSpeed": 4}}],
        "children": [{"name": "Arrow", "id": 2, "position": [9, 9, 9]}]})");
    const auto object = Platform::Instantiate(prefab);
    ASSERT_TRUE(object);
    const auto navigation = object->GetComponent<Navigation>();
    ASSERT_TRUE(navigation && navigation->arrow);
    EXPECT_EQ(navigation->arrow->localPosition(), Vector3(0, -2, 0));
    // The result of 1 shows that the instance alone answers to the command and that the template
    // it came from does not.
    EXPECT_EQ(DeveloperCommands::Invoke("Show"), 1);
    Frames(3); // 4 per second: past 1 on the third frame of 0.125 s
    EXPECT_EQ(navigation->arrow->localPosition(), Vector3(0, 2, 0));
    EXPECT_EQ(tasks->ActiveCount(), 0);
}

class SaveDataChangerTest : public DeveloperToolsTest {
protected:
    void SetUp() override {
        DeveloperToolsTest::SetUp();
        // The flag must be on before the tool is used, because outside developer builds its
        // requests are refused.
        DeveloperBuild::Set(true);
        services = KivEngine::Add<Services>(0);
        live = services->Get<SaveLoadService>();
        // Level 3 is the stored starting point that the tests below compare against.
        live->SaveData().CurrentLevelIndex = 3;
        live->Save();
        changer = Platform::GameObject::Create("Changer")->AddComponent<SaveDataChanger>();
        // The changer takes hold of the live service in this frame, so the service has to be in
        // the engine by now.
        Platform::PlayerLoop::RunFrame(1.0 / 60.0); // its start step
    }
    // Reads the level from the stored string instead of the live record, so changes that were not
    // saved stay invisible. The result is -1 when the text does not parse or holds no record.
    static int StoredLevel() {
        auto record = DataExtensions::ToDeserialized<SaveData>(Platform::PlayerPrefs::GetString(SaveLoadService::Savekey, ""));
        return record && record.value() ? record.value()->CurrentLevelIndex : -1;
    }
    std::size_t Warnings() const { return Messages(Platform::LogType::Warning).size(); }

    std::shared_ptr<Services> services;
    std::shared_ptr<SaveLoadService> live;
    Platform::Ref<SaveDataChanger> changer;
};

TEST_F(SaveDataChangerTest, ItShowsTheLiveRecordAndSavesItsEdits) {
    ASSERT_TRUE(changer->HoldsLiveService());
    ASSERT_TRUE(changer->SaveData());
    // The same address, not just equal values: before a Load, editing through the changer edits
    // the game's own record.
    EXPECT_EQ(changer->SaveData(), &live->SaveData());
    changer->SaveData()->CurrentLevelIndex = 5;
    EXPECT_EQ(DeveloperCommands::Invoke("Save"), 1);
    EXPECT_EQ(StoredLevel(), 5);
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(SaveDataChangerTest, ALoadedCopyNeverOverwritesNewerStoredProgressSilently) {
    EXPECT_EQ(DeveloperCommands::Invoke("Load"), 1);
    EXPECT_FALSE(changer->HoldsLiveService());
    // Load swaps the live record for a separate copy, so the edit below does not touch the running
    // game.
    EXPECT_NE(changer->SaveData(), &live->SaveData());
    EXPECT_EQ(changer->SaveData()->CurrentLevelIndex, 3);
    changer->SaveData()->CurrentLevelIndex = 1; // the developer's edit of the loaded copy

    live->SaveData().CurrentLevelIndex = 4; // the game plays on and saves
    live->Save();
    // The copy was loaded at level 3 and the store now holds 4. That difference makes Save refuse,
    // and the edited value 1 is kept back.
    EXPECT_FALSE(changer->Save());
    EXPECT_EQ(StoredLevel(), 4);
    EXPECT_EQ(Warnings(), 1u);

    EXPECT_TRUE(changer->ForceSave()); // asked for in so many words, and said so
    EXPECT_EQ(StoredLevel(), 1);
    EXPECT_EQ(Warnings(), 2u);
    // ForceSave also renews what later saves are compared with. Neither the 1 it wrote nor the
    // game's earlier 4 blocks the next Save.
    changer->SaveData()->CurrentLevelIndex = 2; // its own write is not newer progress
    EXPECT_TRUE(changer->Save());
    EXPECT_EQ(StoredLevel(), 2);
}

TEST_F(SaveDataChangerTest, UnsavedLiveChangesAlsoCountAsNewerProgress) {
    changer->Load();
    changer->SaveData()->CurrentLevelIndex = 1;
    live->SaveData().CurrentLevelIndex = 6; // not saved yet
    // The store still holds the loaded level 3, so a comparison with the store alone would let
    // this through. The live record at 6 is what stops it.
    EXPECT_FALSE(changer->Save());
    EXPECT_EQ(StoredLevel(), 3);
    // The comparison goes by content. A live record that was changed and changed back is equal to
    // the loaded one and no longer stands in the way.
    live->SaveData().CurrentLevelIndex = 3; // back to what was loaded: nothing newer
    EXPECT_TRUE(changer->Save());
    EXPECT_EQ(StoredLevel(), 1);
    EXPECT_TRUE(changer->Save()); // and again: its own write does not block it
}

TEST_F(SaveDataChangerTest, ALiveServiceThatLeftTheGameIsNotSavedOverItsSuccessor) {
    KivEngine::Remove(services); // the game's services go (their record with them) and come back
    // The changer is still tied to the service it found at its start, while this new one is now
    // the game's.
    const auto again = KivEngine::Add<Services>(0);
    again->Get<SaveLoadService>()->SaveData().CurrentLevelIndex = 8;
    again->Get<SaveLoadService>()->Save();
    EXPECT_FALSE(changer->Save()); // would write a blank record over level 8
    EXPECT_EQ(StoredLevel(), 8);
    EXPECT_EQ(Warnings(), 1u);
}

TEST_F(SaveDataChangerTest, OutsideDeveloperBuildsEveryRequestIsRefused) {
    // The flag is switched off only after the changer has started, so it already holds the live
    // record and just the requests are refused.
    DeveloperBuild::Set(false);
    EXPECT_FALSE(changer->Load());
    // Load was refused, so this edits the live record. The stored level stays at 3 because neither
    // save gets through.
    changer->SaveData()->CurrentLevelIndex = 9;
    EXPECT_FALSE(changer->Save());
    EXPECT_FALSE(changer->ForceSave());
    EXPECT_EQ(StoredLevel(), 3);
    EXPECT_EQ(Warnings(), 3u);
}

TEST_F(SaveDataChangerTest, WithoutASaveServiceItHoldsNothingAndSavesNothing) {
    const auto orphan = Platform::GameObject::Create("Orphan");
    // The services go before the component is added, so its start step finds no save service to
    // hold.
    KivEngine::Remove(services);
    const auto lone = orphan->AddComponent<SaveDataChanger>();
    Platform::PlayerLoop::RunFrame(1.0 / 60.0);
    EXPECT_EQ(lone->SaveData(), nullptr);
    EXPECT_FALSE(lone->Save());
    EXPECT_FALSE(lone->ForceSave());
    // The stored string outlives the service that wrote it, which is what makes the Load below
    // possible.
    EXPECT_EQ(StoredLevel(), 3);
    EXPECT_TRUE(lone->Load()); // a copy of the stored record can still be read and written
    EXPECT_EQ(lone->SaveData()->CurrentLevelIndex, 3);
}

} // namespace
} // namespace Zumbrat
