// The health, damage and drop kit, in small fixture scenes that place it. Nothing in the
// game's flow reaches these components; these tests are not gameplay coverage.
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Platform/Core/Time.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Random/Random.h"
#include "Platform/Random/ScriptedRandom.h"
#include "Platform/Scene/GameObject.h"
#include "Scripts/Components/Feedback/InstantEffect.h"
#include "Scripts/Components/Health/DamageRay.h"
#include "Scripts/Components/Health/DeathVfx.h"
#include "Scripts/Components/Health/Destroyable.h"
#include "Scripts/Components/Health/Health.h"
#include "Scripts/Components/Health/HealthOverItemDrop.h"
#include "Scripts/Components/Health/TagTrigger.h"
#include "Scripts/Components/PickItems/PickItem.h"
#include "Scripts/Core/GameTypes.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/Systems/TaskService.h"
#include "Support/KitScene.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Zumbrat {
namespace {

using Hivekit::Core::KivEngine;

// Registers the game's component types before each test, because the templates below are built
// from JSON that names components by type.
class HealthKitTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        RegisterGameTypes();
    }

    // An inactive object with a KivEntity and a Health; activate it once its fields are set.
    Platform::Ref<Platform::GameObject> Object(const std::string& aName) {
        auto object = Platform::GameObject::Create(aName);
        object->SetActive(false);
        // Only the entity is added here. Each test adds the components it needs and sets their
        // fields before it activates the object.
        object->AddComponent<Hivekit::Core::KivEntity>();
        return object;
    }

    // "Coin" starts at character 10 and is four characters long. The weighted pick test relies on
    // that to turn this text into a "Gear" template, so a change to the start of the string must
    // be matched there. The visual starts at scale 2, which makes a later scale of 0 a real
    // change.
    static constexpr const char* kPickItemJson = R"({"name": "Coin", "id": 1, "components": [
        {"type": "Hivekit.Core.KivEntity"}, {"type": "Hivekit.Pools.KivPoolable"},
        {"type": "Zumbrat.PickItem", "fields": {"visual": {"ref": 2}}}],
        "children": [{"name": "Visual", "id": 2, "scale": [2, 2, 2]}]})";
};

TEST_F(HealthKitTest, HealthStaysWithinMinusOneAndMaxAndNeverRaisesOverByItself) {
    auto object = Object("Crate");
    const auto health = object->AddComponent<Health>();
    health->max = 10;
    health->current = 3;
    object->SetActive(true);
    std::vector<std::string> log;
    health->EventAdd.Add([&] { log.push_back("add"); });
    health->EventRemove.Add([&] { log.push_back("remove"); });
    health->EventOver.Add([&] { log.push_back("over"); });

    // 3 - 10 would be -7, and the floor holds it at -1.
    health->Remove(10);
    EXPECT_EQ(health->current, -1);
    // -1 + 20 would be 19, and max caps it at 10.
    health->Add(20);
    EXPECT_EQ(health->current, 10);
    health->Remove(2147483647); // no overflow on the way
    EXPECT_EQ(health->current, -1);
    // Health has reached its floor twice, yet "over" is absent: that event comes from the explicit
    // OnHealthOver call below, not from Remove.
    EXPECT_EQ(log, (std::vector<std::string>{"remove", "add", "remove"}));
    health->OnHealthOver();
    EXPECT_EQ(log.back(), "over");
}

TEST_F(HealthKitTest, DamageAccumulatesOnlyWhileAliveAndNotInvincible) {
    struct Row {
        bool alive;
        bool invincible;
        float timer;
        int start;
        int expected;
    };
    // A refused hit resets what was counted before it.
    const Row rows[] = {{true, false, 0.0f, 0, 10}, {true, true, 0.0f, 7, 0}, {true, false, 0.5f, 7, 0}, {false, false, 0.0f, 7, 0}};
    // The first row accepts both hits, 0 + 5 + 5 = 10. The others start at 7 and each has one
    // reason to refuse: the invincible flag, a timer still running, or not being alive. They end
    // at 0, neither at the old 7 nor at a sum with the new hits.
    for (const Row& row : rows) {
        auto object = Object("Target");
        const auto damage = object->AddComponent<Damage>();
        object->SetActive(true);
        damage->isAlive = row.alive;
        damage->isInvincible = row.invincible;
        damage->invincibleTimer = row.timer;
        damage->amount = row.start;
        damage->Add(5);
        damage->Add(5);
        EXPECT_EQ(damage->amount, row.expected) << row.alive << row.invincible << row.timer;
    }
}

TEST_F(HealthKitTest, DestroyableReadsAndWritesItsPoseAndSwitchesItsObject) {
    auto object = Object("Barrel");
    const auto destroyable = object->AddComponent<Destroyable>();
    object->SetActive(true);
    EXPECT_EQ(destroyable->experience, 10.0f);
    destroyable->SetPosition({1, 2, 3});
    destroyable->SetScale({2, 2, 2});
    EXPECT_EQ(object->transform().position(), Platform::Vector3(1, 2, 3));
    EXPECT_EQ(destroyable->Scale(), Platform::Vector3(2, 2, 2));
    destroyable->Disable();
    EXPECT_FALSE(object->activeSelf());
    // Restore is called while the object is inactive, so it has to work as a plain method call and
    // cannot depend on a frame update.
    destroyable->Restore();
    EXPECT_TRUE(object->activeSelf());
}

// Adds the task service that runs the delayed drops, a pool of eight coins that report where they
// are dropped, and a crate builder. Tests advance time with EngineFrame and read the results from
// drops and from the service's active task count.
class DropperTest : public HealthKitTest {
protected:
    void SetUp() override {
        HealthKitTest::SetUp();
        services = KivEngine::Add<Services>(0);
        tasks = services->Get<TaskService>();
        ASSERT_TRUE(tasks);
        coin = TestSupport::TemplateFromJson(kPickItemJson);
        TestSupport::AddPool(coin, 8);
        // Every drop of the pool is recorded.
        for (int i = 0; i < 8; ++i) {
            const auto item = Hivekit::Pools::KivPool::Get<PickItem>("Coin");
            ASSERT_TRUE(item);
            // The position is copied when the event is raised, so later movement or reuse of the
            // item does not alter the record.
            item->EventDrop.Add([this](PickItem& aItem) { drops.push_back(aItem.Position()); });
            items.push_back(item);
        }
        // The items go back only after all eight have been taken. The pool hands out its last
        // stored copy first, so returning each one inside the loop above would yield the same item
        // every time and leave the other seven without a handler.
        for (const auto& item : items) item->GetComponent<Hivekit::Pools::KivPoolable>()->ReturnToPool();
    }

    // A crate at y = 50 with health and a dropper of one item (count 2 per drop).
    Platform::Ref<HealthOverItemDrop> Crate(bool aOnce, Platform::Vector2Int aCount = {3, 3}) {
        // The default count {3, 3} has equal ends, which fixes the number of rounds at three
        // whatever the random source gives.
        auto object = Object("Crate");
        object->transform().setPosition({4, 50, -2});
        object->AddComponent<Health>();
        const auto drop = object->AddComponent<HealthOverItemDrop>();
        drop->once = aOnce;
        drop->dropper.count = aCount;
        // One entry with weight 1 and two coins per round.
        drop->dropper.items = {ItemDrop{1.0f, 2, coin}};
        // Activated last, once the dropper's fields are filled in.
        object->SetActive(true);
        return drop;
    }

    std::shared_ptr<Services> services;
    std::shared_ptr<TaskService> tasks;
    Platform::Ref<Platform::Template> coin;
    std::vector<Platform::Ref<PickItem>> items;
    std::vector<Platform::Vector3> drops;
};

// Runs a whole drop on a fixed clock and records the ticks on which items appear.
TEST_F(DropperTest, DropsComeAfterTheDelayEveryIntervalRoundedUpToWholeFramesThenTheTaskEnds) {
    const auto drop = Crate(false);
    drop->GetComponent<Health>()->OnHealthOver();
    ASSERT_EQ(tasks->ActiveCount(), 1);
    // dt = 0.125 is exact in binary, so no timer lands near 0 by rounding.
    std::vector<int> dropTicks;
    int lastTick = 0;
    // The cap of 30 ticks ends the loop even if the task never finishes, so a fault shows up as a
    // failed check instead of a hang.
    for (int tick = 1; tick <= 30 && tasks->ActiveCount() > 0; ++tick) {
        const std::size_t before = drops.size();
        TestSupport::EngineFrame(0.125);
        // A round drops two coins in one frame, so comparing sizes records its tick once.
        if (drops.size() != before) dropTicks.push_back(tick);
        lastTick = tick;
    }
    // The first round comes on tick 10, 1.25 s in, and the next two follow three frames, or 0.375
    // s, apart.
    EXPECT_EQ(dropTicks, (std::vector<int>{10, 13, 16}));
    // The task ends on the same tick as its last round and does not wait out another interval.
    EXPECT_EQ(lastTick, 16);
    EXPECT_EQ(tasks->ActiveCount(), 0);
    // Three rounds of two coins.
    ASSERT_EQ(drops.size(), 6u);
    for (const auto& p : drops) {
        EXPECT_EQ(p.y, 1.0f); // dropOffset.y + 1, whatever the origin's height
        // The crate stands at x = 4 and z = -2, so these two checks allow a scatter of up to 1.5
        // on each horizontal axis.
        EXPECT_LE(std::abs(p.x - 4.0f), 1.5f);
        EXPECT_LE(std::abs(p.z + 2.0f), 1.5f);
    }
    // The dropped items are hidden: nothing grows the visual back.
    EXPECT_EQ(items.back()->visual->localScale(), Platform::Vector3(0.0f));
}

TEST_F(DropperTest, ALevelUnloadKillsARunningDrop) {
    const auto drop = Crate(false);
    drop->OnHealthOver();
    // Five frames are 0.625 s, well before the first round on tick 10, so the task is still in its
    // delay when the engine shuts down.
    for (int i = 0; i < 5; ++i) TestSupport::EngineFrame(0.125);
    KivEngine::Deinitialize();
    EXPECT_EQ(tasks->ActiveCount(), 0);
    // Twenty more frames exceed the 16 ticks a full run takes, so a drop that had survived would
    // have shown itself. The fixture holds its own pointer to the task service, which keeps it
    // readable after the shutdown.
    for (int i = 0; i < 20; ++i) TestSupport::EngineFrame(0.125);
    EXPECT_TRUE(drops.empty());
}

TEST_F(DropperTest, ADestroyedOwnerEndsItsRunningDrop) {
    const auto drop = Crate(false);
    drop->OnHealthOver();
    TestSupport::EngineFrame(0.125);
    Platform::Object::DestroyImmediate(drop->gameObjectRef());
    // One more frame runs before the count is read, which gives a task that notices its missing
    // owner only on its next step the chance to end.
    TestSupport::EngineFrame(0.125);
    EXPECT_EQ(tasks->ActiveCount(), 0);
    EXPECT_TRUE(drops.empty());
}

TEST_F(DropperTest, OnceDropsOnlyForTheFirstHealthOverAndTheRaiseStillReachesLaterHandlers) {
    for (const bool once : {true, false}) {
        const auto drop = Crate(once);
        const auto health = drop->GetComponent<Health>();
        int later = 0;
        // This handler is added after the crate was activated. It must still be called on the
        // second raise, when a dropper with once set has nothing more to do.
        health->EventOver.Add([&] { ++later; });
        health->OnHealthOver();
        health->OnHealthOver();
        EXPECT_EQ(later, 2);
        // Without once, the second raise starts a second task beside the first.
        EXPECT_EQ(tasks->ActiveCount(), once ? 1 : 2) << once;
        // The shutdown ends the running tasks, so the next pass counts from zero again.
        KivEngine::Deinitialize();
    }
}

TEST_F(DropperTest, TheCountIsDrawnBetweenBothEndsEvenWhenWrittenBackwards) {
    // Each Drop call below uses one value for its count: 0 picks the low end and 0.999 the high
    // end, which shows that the upper bound is included.
    const auto source = std::make_shared<Platform::ScriptedRandom>(std::initializer_list<float>{0.0f, 0.999f, 0.0f, 0.999f});
    Platform::Random::SetSource(source);
    const auto forward = Crate(false, {2, 4});
    forward->dropper.Drop();
    // Read straight after Drop with no frame in between, so the count has to be settled when the
    // drop begins and not when the first round falls.
    EXPECT_EQ(forward->dropper.SpawnCount(), 2);
    forward->dropper.Drop();
    EXPECT_EQ(forward->dropper.SpawnCount(), 4);
    const auto backward = Crate(false, {4, 2});
    backward->dropper.Drop();
    // {4, 2} gives the same results as {2, 4}: the low draw still yields 2.
    EXPECT_EQ(backward->dropper.SpawnCount(), 2);
    backward->dropper.Drop();
    EXPECT_EQ(backward->dropper.SpawnCount(), 4);
}

TEST_F(DropperTest, TheWeightedPickFollowsTheRunningSumAndASumBelowOneCanPickNothing) {
    struct Row {
        std::vector<float> weights;
        float r;
        int expected; // index of the item dropped, -1 for none
    };
    const std::vector<Row> rows = {
        {{0.2f, 0.3f}, 0.1f, 0}, {{0.2f, 0.3f}, 0.35f, 1}, {{0.2f, 0.3f}, 0.7f, -1}, {{0.6f, 0.9f}, 1.4f, 1}};
    const auto second = TestSupport::TemplateFromJson(std::string(kPickItemJson).replace(10, 4, "Gear"));
    // A single gear is enough because a row drops at most one, but it has to be returned after
    // each row that uses it.
    TestSupport::AddPool(second, 1);
    int gearDrops = 0;
    const auto gear = Hivekit::Pools::KivPool::Get<PickItem>("Gear");
    ASSERT_TRUE(gear);
    gear->EventDrop.Add([&](PickItem&) { ++gearDrops; });
    gear->GetComponent<Hivekit::Pools::KivPoolable>()->ReturnToPool();
    // With weights 0.2 and 0.3 the running sums are 0.2 and 0.5: 0.1 falls in the first span, 0.35
    // in the second and 0.7 beyond both, so nothing is picked. With 0.6 and 0.9 the sums are 0.6
    // and 1.5, and 1.4 picks the second item.
    for (const Row& row : rows) {
        const auto drop = Crate(false);
        drop->dropper.items = {ItemDrop{row.weights[0], 1, coin}, ItemDrop{row.weights[1], 1, second}};
        // The items were replaced after Crate had already activated the object, so the dropper is
        // initialised again before its weight is read.
        drop->dropper.Initialize(Platform::RefTo(drop->transform()), Platform::WeakRef<Platform::Object>(drop));
        const float weight = drop->dropper.Weight();
        // The scripted value is r divided by the weight, so that scaling the draw by the weight
        // brings it back to r. The two 0.5 values are there for draws made after the pick.
        const auto source = std::make_shared<Platform::ScriptedRandom>(std::initializer_list<float>{row.r / weight, 0.5f, 0.5f});
        Platform::Random::SetSource(source);
        const std::size_t coinsBefore = drops.size();
        const int gearsBefore = gearDrops;
        // Called directly to make one pick at once, without the delay, the intervals or the task.
        drop->dropper.DropInternal();
        const bool coinDropped = drops.size() > coinsBefore;
        const bool gearDropped = gearDrops > gearsBefore;
        EXPECT_FALSE(coinDropped && gearDropped) << row.r;
        EXPECT_EQ(coinDropped ? 0 : (gearDropped ? 1 : -1), row.expected) << row.r;
        if (gearDropped) gear->GetComponent<Hivekit::Pools::KivPoolable>()->ReturnToPool();
        Platform::Object::DestroyImmediate(drop->gameObjectRef());
    }
}

TEST_F(HealthKitTest, TheDeathEffectPlaysAPooledCopyAndSwitchesItsObjectOffEvenWithoutOne) {
    const auto puff = TestSupport::TemplateFromJson(R"({"name": "Puff", "components": [
        {"type": "Hivekit.Core.KivEntity"}, {"type": "Hivekit.Pools.KivPoolable"}, {"type": "Zumbrat.InstantEffect"}]})");
    const auto none = TestSupport::TemplateFromJson(R"({"name": "Empty", "components": [{"type": "Hivekit.Pools.KivPoolable"}]})");
    TestSupport::AddPool(puff, 1);
    // This pool holds no copies, which makes the second pass the case where the effect has nothing
    // to play.
    TestSupport::AddPool(none, 0);
    for (const bool withCopy : {true, false}) {
        auto object = Object("Crate");
        object->transform().setPosition({1, 2, 3});
        const auto health = object->AddComponent<Health>();
        const auto vfx = object->AddComponent<DeathVfx>();
        vfx->vfxRef = withCopy ? puff : none;
        vfx->offset = {0, 1, 0};
        vfx->disableSceneObject = true;
        object->SetActive(true);
        // The pool hands out its last stored copy first: this is the one the effect takes.
        const auto copy = withCopy ? Hivekit::Pools::KivPool::Get<InstantEffect>("Puff") : Platform::Ref<InstantEffect>();
        // The copy goes straight back so that the effect can take it. The reference kept here lets
        // the test inspect that same object afterwards.
        if (copy) copy->GetComponent<Hivekit::Pools::KivPoolable>()->ReturnToPool();
        health->OnHealthOver();
        EXPECT_FALSE(object->activeSelf());
        if (withCopy) {
            ASSERT_TRUE(copy);
            EXPECT_TRUE(copy->IsPlaying());
            EXPECT_TRUE(copy->GetComponent<Hivekit::Core::KivEntity>()->IsAddedToEngine());
            // The crate's position plus the offset: (1, 2, 3) + (0, 1, 0).
            EXPECT_EQ(copy->transform().position(), Platform::Vector3(1, 3, 3));
            copy->GetComponent<Hivekit::Pools::KivPoolable>()->ReturnToPool();
        }
    }
}

TEST_F(HealthKitTest, TheDeathEffectWithoutATemplateLogsAndStillSwitchesItsObjectOff) {
    auto object = Object("Crate");
    const auto health = object->AddComponent<Health>();
    // vfxRef is left unset, unlike the previous test, where a template exists but its pool is
    // empty.
    const auto vfx = object->AddComponent<DeathVfx>();
    vfx->disableSceneObject = true;
    object->SetActive(true);
    health->OnHealthOver();
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(Messages(Platform::LogType::Warning).size(), 1u);
}

// Adds a builder for the colliders that the tests pass to the trigger's enter and exit methods by
// hand, so no physics step is involved.
class TriggerKitTest : public HealthKitTest {
protected:
    Platform::Ref<Platform::Collider> Other(const std::string& aTag, bool aAlive, Platform::Ref<Damage>* aDamage = nullptr) {
        auto object = Platform::GameObject::Create("Other");
        object->setTag(aTag);
        const auto damage = object->AddComponent<Damage>();
        damage->isAlive = aAlive;
        // Hands back the Damage as well when asked, because the ray lists Damage components while
        // the trigger receives colliders.
        if (aDamage) *aDamage = damage;
        return object->AddComponent<Platform::BoxCollider>();
    }
};

TEST_F(TriggerKitTest, ABlankTagMatchesOnlyUntaggedColliders) {
    auto object = Platform::GameObject::Create("Ray");
    const auto trigger = object->AddComponent<TagTrigger>();
    trigger->targetTag = "  ";
    Platform::PlayerLoop::RunFrame(1.0 / 60.0); // start hooks
    int entered = 0;
    int exited = 0;
    trigger->EventEnter.Add([&](const Platform::Ref<Platform::Collider>&) { ++entered; });
    trigger->EventExit.Add([&](const Platform::Ref<Platform::Collider>&) { ++exited; });
    trigger->OnTriggerEnter(Other("Untagged", true));
    trigger->OnTriggerEnter(Other("Player", true));
    // This is a new collider that never entered. Its exit still counts, so the trigger checks the
    // tag alone and does not remember who is inside.
    trigger->OnTriggerExit(Other("Untagged", true));
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(exited, 1);
}

TEST_F(TriggerKitTest, TheRayListsLivingDamageOnceAndForgetsItOnExit) {
    auto object = Object("Ray");
    const auto trigger = object->AddComponent<TagTrigger>();
    trigger->targetTag = "Player";
    const auto ray = object->AddComponent<DamageRay>();
    // The trigger is assigned before activation. The last test in this file covers a ray that has
    // none.
    ray->trigger = trigger;
    object->SetActive(true);
    Platform::PlayerLoop::RunFrame(1.0 / 60.0);

    Platform::Ref<Damage> alive;
    Platform::Ref<Damage> dead;
    const auto aliveCollider = Other("Player", true, &alive);
    const auto deadCollider = Other("Player", false, &dead);
    trigger->OnTriggerEnter(aliveCollider);
    // The second enter of the same collider must not add a second entry, or the single exit below
    // would leave one behind.
    trigger->OnTriggerEnter(aliveCollider);
    trigger->OnTriggerEnter(deadCollider);
    EXPECT_EQ(ray->damages.size(), 1u);
    EXPECT_TRUE(ray->Has(alive));
    EXPECT_FALSE(ray->Has(dead));
    trigger->OnTriggerExit(aliveCollider);
    EXPECT_TRUE(ray->damages.empty());

    // Entered again because the exit above emptied the list. The entry has to be present when its
    // object is destroyed.
    trigger->OnTriggerEnter(aliveCollider);
    Platform::Object::DestroyImmediate(alive->gameObjectRef());
    EXPECT_TRUE(ray->Has(alive)); // a destroyed entry still compares by identity, and nothing crashes
    EXPECT_FALSE(ray->Has(dead));
}

TEST_F(TriggerKitTest, ARayWithoutATriggerLogsAndTracksNothing) {
    auto object = Object("Ray");
    object->AddComponent<DamageRay>();
    object->SetActive(true);
    Platform::PlayerLoop::RunFrame(1.0 / 60.0);
    EXPECT_EQ(Messages(Platform::LogType::Warning).size(), 1u);
}

} // namespace
} // namespace Zumbrat
