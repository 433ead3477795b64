// The stand-alone level props: falling tables, spinners, shimmering materials, the material
// swapper and the scale formula.
#include "Scripts/LivingLevels/LivingFixture.h"

#include "Scripts/Components/Env/EnvironmentScale.h"
#include "Scripts/Components/Env/FallingTable.h"
#include "Scripts/Components/Env/RotateTransform.h"
#include "Scripts/Components/Env/ShaderPropertyTween.h"
#include "Scripts/Components/Env/SkinChanger.h"
#include "Scripts/Components/PickItems/PickItemCollector.h"
#include "Scripts/Components/Player/FootsController.h"
#include "Scripts/Components/Player/GradeComponent.h"
#include "Scripts/Components/Player/MovingComponent.h"
#include "Scripts/Components/Player/ScaleComponent.h"
#include "Scripts/Systems/FallTableSystem.h"
#include "Scripts/Systems/ProgressService.h"
#include "Scripts/Systems/Services.h"

#include "Platform/Render/MeshFilter.h"
#include "Platform/Render/MeshRenderer.h"

#include <gtest/gtest.h>

using namespace LivingKit;

namespace {

// Legs that plant nothing: the creature here only has a size level.
class StillFeet : public Zumbrat::FootsController {
public:
    // Overrides the base Start with nothing, so activating the creature asks for no leg set-up.
    void Start() override {}
};

// Tests the tipping of tables from the event side. SetUp registers the services, the table system
// and a creature entity, Table adds tables with a level, and Collect reports a collection of a
// given size. The tests then read Activated and the table's angles.
class FallingTableTest : public LivingFixture {
protected:
    void SetUp() override {
        LivingFixture::SetUp();
        services = Hivekit::Core::KivEngine::Add<Zumbrat::Services>(0);
        Hivekit::Core::KivEngine::Add<Zumbrat::FallTableSystem>(0);
        // The tests raise OnCollect on this instance, so it has to come from the same Services
        // object that was added to the engine.
        progress = services->Get<Zumbrat::ProgressService>();
        // The creature's entity, built inactive so its collector makes no tentacles.
        auto creature = Platform::GameObject::Create("Creature");
        creature->SetActive(false);
        auto entity = creature->AddComponent<Hivekit::Core::KivEntity>();
        creature->AddComponent<Zumbrat::ScaleComponent>();
        collector = creature->AddComponent<Zumbrat::PickItemCollector>();
        collector->ColelctorsCount = 0;
        creature->AddComponent<Zumbrat::MovingComponent>();
        creature->AddComponent<StillFeet>();
        creature->AddComponent<Zumbrat::GradeComponent>();
        // Activation waits until ColelctorsCount is 0 and all the components are on, and
        // registration follows it, so the entity joins complete and active.
        creature->SetActive(true);
        Hivekit::Core::KivEngine::AddEntity(entity);
    }

    Platform::Ref<Zumbrat::FallingTable> Table(int aLevel) {
        auto object = Platform::GameObject::Create("Table");
        // The pitch starts at 0 and the other two angles are non-zero, so a fall that overwrote
        // yaw or roll would show.
        object->transform().setEulerAngles({0, 30, 10});
        auto entity = object->AddComponent<Hivekit::Core::KivEntity>();
        auto table = object->AddComponent<Zumbrat::FallingTable>();
        // The level is set before the entity is registered, so the table never joins with a
        // default level.
        table->LevelToActivate = aLevel;
        Hivekit::Core::KivEngine::AddEntity(entity);
        return table;
    }

    // LastSize has to be written before the event is raised. The tests check Activated right after
    // this call with no frame between, so the size is compared while OnCollect runs; in the other
    // order, Collect(5) after Collect(4) would still be judged as 4.
    void Collect(int aSize) {
        collector->LastSize = aSize;
        progress->OnCollect(1.0f);
    }

    std::shared_ptr<Zumbrat::Services> services;
    std::shared_ptr<Zumbrat::ProgressService> progress;
    Platform::Ref<Zumbrat::PickItemCollector> collector;
};

TEST_F(FallingTableTest, FallsOnceOnTheFirstCollectionAtExactlyItsLevel) {
    ASSERT_TRUE(progress);
    auto table = Table(5);
    Collect(4);
    EXPECT_FALSE(table->Activated);
    Collect(5);
    EXPECT_TRUE(table->Activated);
    // The fall keeps Y and Z and ends at Angle on X after RotateDuration.
    Frames(12, 0.1f);
    // 12 frames of 0.1 s make 1.2 s, so these checks need a RotateDuration no longer than that.
    const glm::vec3 euler = table->transform().eulerAngles();
    EXPECT_NEAR(euler.x, table->Angle, 1e-3f);
    EXPECT_NEAR(euler.y, 30.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 10.0f, 1e-3f);
    // Set upright again: a later collection at the same level does not tip it again.
    table->transform().setEulerAngles({0, 30, 10});
    Collect(5);
    Frames(12, 0.1f);
    // A second fall would have had the same 1.2 s to reach Angle, so a pitch still at 0 shows that
    // none began.
    EXPECT_NEAR(table->transform().eulerAngles().x, 0.0f, 1e-3f);
}

// The match is on equality, not on a threshold. Going from 4 to 6 passes over 5, and neither 6 nor
// 7 makes up for it; an "at least" comparison would have tipped the level 5 table at 6 and the
// level 0 table at 4.
TEST_F(FallingTableTest, ASkippedLevelNeverTipsItAndLevelZeroNeverFires) {
    auto skipped = Table(5);
    auto never = Table(0);
    Collect(4);
    Collect(6);
    Collect(7);
    EXPECT_FALSE(skipped->Activated);
    EXPECT_FALSE(never->Activated);
}

TEST_F(FallingTableTest, ATableUnloadedMidFallEndsQuietly) {
    auto table = Table(3);
    Collect(3);
    Frame(0.1f);
    // Only one 0.1 s frame of the fall has run when the table goes.
    Platform::Object::DestroyImmediate(table->gameObject());
    // These 1.2 s outlast the rest of the fall, so a step that still reached for the destroyed
    // table would run here and could report an error. The loop below passes over messages that
    // start with "KivInject:" and fails on others.
    Frames(12, 0.1f);
    // (The services log that nothing injects them here; nothing else may be reported.)
    for (const std::string& m : Messages(Platform::LogType::Error))
        if (m.rfind("KivInject:", 0) != 0) ADD_FAILURE() << m;
}

class PropTest : public LivingFixture {};

TEST_F(PropTest, ASpinnerTurnsAHundredDegreesASecondPerSpeedAndWraps) {
    struct Case {
        const char* name;
        float speed;
        float delta;
        int frames;
        float angle;
    };
    // The expected angle is 100 × speed × delta × frames, brought into 0 to 360. For "backwards"
    // that is 100 × -1 × 0.25 × 2 = -50, and -50 + 360 = 310. In the last row each frame turns
    // 1000 degrees, more than two full turns, so taking off 360 once a frame would not be enough.
    const Case cases[] = {
        {"100 degrees a second", 1.0f, 0.25f, 2, 50.0f},
        {"past a turn", 1.0f, 0.25f, 18, 90.0f},           // 450
        {"backwards", -1.0f, 0.25f, 2, 310.0f},            // -50
        {"far backwards", -1.0f, 0.25f, 18, 270.0f},       // -450
        {"several turns a frame", 100.0f, 0.1f, 3, 120.0f}, // 1000 a frame: 3000 = 8 turns + 120
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto object = Platform::GameObject::Create("Spinner");
        auto target = Point("Blade", {0, 0, 0});
        auto spinner = object->AddComponent<Zumbrat::RotateTransform>();
        spinner->targets.push_back(target);
        spinner->speed = c.speed;
        spinner->axis = {0, 1, 0};
        Frames(c.frames, c.delta);
        const float expected = c.angle;
        EXPECT_NEAR(spinner->Angle(), expected, 1e-2f);
        EXPECT_GE(spinner->Angle(), 0.0f);
        EXPECT_LE(spinner->Angle(), 360.0f);
        // The axis is Y, so the whole angle shows up in the target's local Y.
        EXPECT_NEAR(target->localEulerAngles().y, expected, 1e-2f);
        Platform::Object::DestroyImmediate(object);
        // The target has no parent, so destroying the spinner's object does not remove it.
        Platform::Object::DestroyImmediate(target->gameObject());
    }
}

// Two keys, (0, 0) and (1, 1), with slopes of 1: the curve returns its input, which lets the tests
// work out blended values by hand.
Platform::AnimationCurve Linear() {
    Platform::AnimationCurve curve;
    return Platform::AnimationCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});
}

// With the linear curve and a 2 s cycle, the value at a given timer is x + (y - x) × timer / 2,
// where x and y are the two parts of aValues.
Zumbrat::ShaderProperty Property(const char* aName, Platform::Ref<Platform::Renderer> aRenderer, glm::vec2 aValues) {
    Zumbrat::ShaderProperty p;
    p.property = aName;
    p.renderer = std::move(aRenderer);
    p.values = aValues;
    p.time = 2.0f;
    p.curve = Linear();
    return p;
}

// A lamp whose tween is set up before it wakes, as a loaded file would be.
struct Lamp {
    Platform::Ref<Platform::GameObject> object;
    Platform::Ref<Platform::MeshRenderer> renderer;
    Platform::Ref<Zumbrat::ShaderPropertyTween> tween;
};

// The lamp is returned inactive. A test fills in properties and autoPlay first and then calls
// SetActive(true), so the tween wakes with its final settings.
Lamp MakeLamp() {
    Lamp lamp;
    lamp.object = Platform::GameObject::Create("Lamp");
    lamp.object->SetActive(false);
    lamp.object->AddComponent<Platform::MeshFilter>();
    lamp.renderer = lamp.object->AddComponent<Platform::MeshRenderer>();
    lamp.tween = lamp.object->AddComponent<Zumbrat::ShaderPropertyTween>();
    return lamp;
}

// Reads back what the renderer itself holds, so the tests check the applied value and not the
// tween's own state.
float BlockFloat(const Platform::Renderer& aRenderer, const char* aName) {
    Platform::MaterialPropertyBlock block;
    aRenderer.GetPropertyBlock(block);
    return block.GetFloat(aName);
}

TEST_F(PropTest, AShaderPropertyLoopsThroughItsValues) {
    Lamp lamp = MakeLamp();
    lamp.tween->properties.push_back(Property("_Emission", lamp.renderer.Cast<Platform::Renderer>(), {0.2f, 1.0f}));
    lamp.object->SetActive(true);
    ASSERT_TRUE(lamp.tween->enabled());
    lamp.tween->properties[0].Clear();
    EXPECT_FLOAT_EQ(BlockFloat(*lamp.renderer, "_Emission"), 0.2f); // timer 0
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(BlockFloat(*lamp.renderer, "_Emission"), 0.6f); // half the 2 s cycle
    Frames(2, 0.25f);
    // At 1.5 s: 0.2 + 0.8 × 0.75 = 0.8.
    EXPECT_FLOAT_EQ(BlockFloat(*lamp.renderer, "_Emission"), 0.8f);
    Frames(4, 0.25f);
    // 2.5 s: past one loop, a quarter into the next.
    EXPECT_FLOAT_EQ(lamp.tween->properties[0].Timer(), 0.5f);
    // 0.2 + 0.8 × 0.25 = 0.4. A tween that ran back and forth would show 0.8 here.
    EXPECT_FLOAT_EQ(BlockFloat(*lamp.renderer, "_Emission"), 0.4f);
}

TEST_F(PropTest, TwoPropertiesOfOneRendererBothAnimate) {
    Lamp lamp = MakeLamp();
    const auto renderer = lamp.renderer.Cast<Platform::Renderer>();
    lamp.tween->properties.push_back(Property("_Emission", renderer, {0.0f, 1.0f}));
    lamp.tween->properties.push_back(Property("_Glow", renderer, {10.0f, 20.0f}));
    lamp.object->SetActive(true);
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(BlockFloat(*lamp.renderer, "_Emission"), 0.5f);
    EXPECT_FLOAT_EQ(BlockFloat(*lamp.renderer, "_Glow"), 15.0f);
    // Both entries write through one shared block. With a block each, applying one could replace
    // the other, and one value would be lost.
    EXPECT_EQ(lamp.tween->properties[0].Block(), lamp.tween->properties[1].Block());
}

TEST_F(PropTest, AShaderPropertyTweenWithoutAutoPlayStaysStill) {
    Lamp lamp = MakeLamp();
    lamp.tween->autoPlay = false;
    lamp.tween->properties.push_back(Property("_Emission", lamp.renderer.Cast<Platform::Renderer>(), {0.2f, 1.0f}));
    lamp.object->SetActive(true);
    EXPECT_FALSE(lamp.tween->enabled());
    Frames(4, 0.25f);
    EXPECT_FALSE(lamp.renderer->HasPropertyBlock());
    lamp.tween->Play();
    Frames(4, 0.25f);
    // 0.6 is the value 1 s into the cycle, so the second spent switched off before Play did not
    // count.
    EXPECT_FLOAT_EQ(BlockFloat(*lamp.renderer, "_Emission"), 0.6f);
}

TEST_F(PropTest, ASkinChangerGivesTenRenderersAFrameThenStops) {
    auto holder = Platform::GameObject::Create("Crowd");
    // Kept inactive while it is filled, because a changer that wakes without a material is off
    // from the start, as the next test shows.
    holder->SetActive(false);
    auto changer = holder->AddComponent<Zumbrat::SkinChanger>();
    changer->material = std::make_shared<Platform::Material>("Skin");
    for (int i = 0; i < 25; ++i) {
        auto object = Platform::GameObject::Create("Member");
        changer->renderers.push_back(object->AddComponent<Platform::MeshRenderer>().Cast<Platform::Renderer>());
    }
    holder->SetActive(true);
    auto changed = [&] {
        int n = 0;
        // Compares the material by identity: the renderers share the one object and get no copies.
        for (const auto& r : changer->renderers) n += r->sharedMaterial() == changer->material ? 1 : 0;
        return n;
    };
    // 25 renderers in steps of 10 leave a last step of 5. The changer must still be on before each
    // frame, and the frame that finishes the list also switches it off.
    for (int expected : {10, 20, 25}) {
        ASSERT_TRUE(changer->enabled());
        Frame(0.1f);
        EXPECT_EQ(changed(), expected);
    }
    EXPECT_FALSE(changer->enabled());
}

TEST_F(PropTest, ASkinChangerWithoutMaterialIsOffFromTheStart) {
    auto object = Platform::GameObject::Create("Crowd");
    // The object is active, so the component wakes inside AddComponent, before a material could be
    // set.
    EXPECT_FALSE(object->AddComponent<Zumbrat::SkinChanger>()->enabled());
}

TEST_F(PropTest, TheEnvironmentScaleShrinksByItsRatePerLevel) {
    auto object = Platform::GameObject::Create("Scenery");
    auto scale = object->AddComponent<Zumbrat::EnvironmentScale>();
    EXPECT_FLOAT_EQ(scale->GetScale(1).x, 2.57f);
    // One level up takes off a tenth: 2.57 × 0.9 = 2.313.
    EXPECT_NEAR(scale->GetScale(2).y, 2.313f, 1e-5f);
}

} // namespace
