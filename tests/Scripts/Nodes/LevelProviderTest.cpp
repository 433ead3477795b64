// The level provider: references cached after each level load, read as none once their level
// is gone, and the stack of swallowed props.
#include "Scripts/Components/Boss/BossStage.h"
#include "Scripts/Components/Common/LevelComponent.h"
#include "Scripts/Components/PickItems/Pickable.h"
#include "Scripts/Components/Player/Player.h"
#include "Scripts/Configs/LevelsPreset.h"
#include "Scripts/Core/CreatureTypes.h"
#include "Scripts/Core/LevelLoader.h"
#include "Scripts/Core/LevelManager.h"
#include "Scripts/Core/LevelTypes.h"
#include "Scripts/Systems/LevelProvider.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Libraries/Hivekit/Inject/KivInjectContainer.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Resources/AssetRoot.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Support/Frames.h"
#include "Support/StaticsFixture.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

using namespace Zumbrat;
using Hivekit::Core::KivEngine;
using Platform::GameObject;
using Platform::Ref;

namespace {

// Drives a LevelProvider through a LevelManager whose EventFinishLoading most tests raise by hand,
// so caching can be checked without loading a scene. SetUp puts the manager and the injection
// container in place before the provider joins the engine. From there Stage joins entities to the
// node lists, the event makes the provider read those lists, and Unload takes the entities out and
// destroys them. The scene fixture at the end keeps this setup but lets the manager load level
// files and polls over frames for the result.
class LevelProviderTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        RegisterLevelTypes();
        RegisterCreatureTypes();
        game = GameObject::Create("Game");
        loader = game->AddComponent<LevelLoader>();
        manager = game->AddComponent<LevelManager>();
        auto container = std::make_shared<Hivekit::Inject::KivInjectContainer>();
        container->RegisterSingleton(manager);
        // The fixture never hands the manager to its provider; it comes from this container. The
        // injector therefore has to be set before KivEngine::Add, or the provider would have no
        // event to follow.
        Hivekit::Inject::KivInject::SetInjector(container);
        provider = KivEngine::Add<LevelProvider>(0);
    }

    // A "Stage" with the entities asked for, joined to the engine the way a level load joins
    // them; returns the container.
    Ref<GameObject> Stage(bool aCreature, bool aArena, bool aLevel) {
        auto stage = GameObject::Create("Stage");
        auto child = [&stage](const char* aName) {
            auto object = GameObject::Create(aName);
            object->transform().SetParent(&stage->transform(), false);
            object->AddComponent<Hivekit::Core::KivEntity>();
            return object;
        };
        if (aCreature) child("Creature")->AddComponent<Player>();
        if (aArena) child("Arena")->AddComponent<BossStage>();
        if (aLevel) child("Level")->AddComponent<LevelComponent>();
        // Joining comes last because an entity's lists follow from the components it carries, and
        // those are all attached by now.
        KivEngine::AddEntitiesFromHierarchy(stage->transform());
        return stage;
    }

    // The entities leave the node lists first, while the hierarchy can still be walked.
    // DestroyImmediate then makes every Ref into the stage read as none on the caller's next line,
    // with no frame in between.
    void Unload(const Ref<GameObject>& aStage) {
        KivEngine::RemoveEntitiesFromHierarchy(aStage->transform());
        Platform::Object::DestroyImmediate(aStage);
    }

    // A prop has no KivEntity and no parent, so it joins no node list and Unload of a stage does
    // not destroy it.
    Ref<Pickable> Prop(const char* aName) { return GameObject::Create(aName)->AddComponent<Pickable>(); }

    Ref<GameObject> game;
    Ref<LevelLoader> loader;
    Ref<LevelManager> manager;
    // The fixture shares ownership, so a test can still query the provider after KivEngine::Remove
    // has let go of it.
    std::shared_ptr<LevelProvider> provider;
};

TEST_F(LevelProviderTest, CachesTheLevelsEntitiesWhenTheLevelIsReady) {
    auto stage = Stage(true, true, true);
    // Joining the entities is not enough: nothing is cached until the event is raised.
    EXPECT_FALSE(provider->Player());
    manager->EventFinishLoading.Invoke();
    EXPECT_EQ(provider->Player(), stage->transform().Find("Creature")->GetComponent<Player>());
    EXPECT_EQ(provider->BossStage(), stage->transform().Find("Arena")->GetComponent<BossStage>());
    EXPECT_EQ(provider->LevelComponent(), stage->transform().Find("Level")->GetComponent<LevelComponent>());
    EXPECT_EQ(provider->ItemsLeft(), 0);
    // Taking from an empty stack gives an empty Ref and leaves the count at 0 instead of driving
    // it to -1.
    EXPECT_FALSE(provider->GetItem());
    EXPECT_EQ(provider->ItemsLeft(), 0);
}

// GetItem both returns and removes the top entry: after A, B and C go in, the count runs 3, 2, 1,
// 0 while C, B and A come out. One call more than there were pushes must find nothing.
TEST_F(LevelProviderTest, ItemsComeBackLastSwallowedFirst) {
    Stage(true, true, true);
    manager->EventFinishLoading.Invoke();
    const Ref<Pickable> items[] = {Prop("A"), Prop("B"), Prop("C")};
    for (const auto& item : items) provider->AddItem(item);
    EXPECT_EQ(provider->ItemsLeft(), 3);
    EXPECT_EQ(provider->GetItem(), items[2]);
    EXPECT_EQ(provider->ItemsLeft(), 2);
    EXPECT_EQ(provider->GetItem(), items[1]);
    EXPECT_EQ(provider->ItemsLeft(), 1);
    EXPECT_EQ(provider->GetItem(), items[0]);
    EXPECT_EQ(provider->ItemsLeft(), 0);
    EXPECT_TRUE(provider->GetItem().IsEmpty());
    EXPECT_EQ(provider->ItemsLeft(), 0);
}

// The props live outside the stage and survive its unload, so the drop from 2 to 0 can only come
// from the second event and not from dead references.
TEST_F(LevelProviderTest, TheNextLevelLoadEmptiesTheItemStack) {
    auto first = Stage(true, true, true);
    manager->EventFinishLoading.Invoke();
    provider->AddItem(Prop("A"));
    provider->AddItem(Prop("B"));
    Unload(first);
    // Swallowed props stay listed until the next level is ready.
    EXPECT_EQ(provider->ItemsLeft(), 2);
    Stage(true, true, true);
    manager->EventFinishLoading.Invoke();
    EXPECT_EQ(provider->ItemsLeft(), 0);
    EXPECT_TRUE(provider->GetItem().IsEmpty());
}

// Stage can make just one creature, so this hierarchy is built by hand. The children are attached
// as First, then Second; a provider that kept the first entry of the list would answer "First".
TEST_F(LevelProviderTest, WithTwoCreaturesTheOneJoinedLastWins) {
    auto stage = GameObject::Create("Stage");
    for (const char* name : {"First", "Second"}) {
        auto creature = GameObject::Create(name);
        creature->transform().SetParent(&stage->transform(), false);
        creature->AddComponent<Hivekit::Core::KivEntity>();
        creature->AddComponent<Player>();
    }
    KivEngine::AddEntitiesFromHierarchy(stage->transform());
    manager->EventFinishLoading.Invoke();
    ASSERT_TRUE(provider->Player());
    EXPECT_EQ(provider->Player()->name(), "Second");
}

TEST_F(LevelProviderTest, ReferencesReadAsNoneOnceTheirLevelIsUnloaded) {
    auto first = Stage(true, true, true);
    manager->EventFinishLoading.Invoke();
    // Guards against an empty pass: without a cached arena, the checks after the unload would hold
    // for the wrong reason.
    ASSERT_TRUE(provider->BossStage());
    // No event is raised between this call and the reads below, so the provider gets no chance to
    // refresh its cache; the references turn empty because their objects are gone.
    Unload(first);
    EXPECT_FALSE(provider->Player());
    EXPECT_FALSE(provider->BossStage());
    EXPECT_FALSE(provider->LevelComponent());

    // A level without an arena keeps the old one, which still reads as none.
    auto second = Stage(true, false, true);
    manager->EventFinishLoading.Invoke();
    EXPECT_EQ(provider->Player(), second->transform().Find("Creature")->GetComponent<Player>());
    EXPECT_TRUE(provider->LevelComponent());
    EXPECT_FALSE(provider->BossStage());
}

// Removal has to drop both the manager reference and the subscription. The stage does hold a
// creature, so a handler left on the event would cache it and fail the last check.
TEST_F(LevelProviderTest, RemovedProviderNoLongerFollowsLevelLoads) {
    KivEngine::Remove(provider);
    EXPECT_FALSE(provider->LevelManager());
    Stage(true, true, true);
    manager->EventFinishLoading.Invoke();
    EXPECT_FALSE(provider->Player());
}

TEST_F(LevelProviderTest, ProviderDestroyedWhileSubscribedLeavesNoHandlerBehind) {
    // The fixture's own provider is already subscribed and is part of this count, hence the
    // comparison with before + 1 instead of 1.
    const std::size_t before = manager->EventFinishLoading.Count();
    {
        // This provider is never added to the engine, so the test does the injection and the
        // AddedToEngine call itself. The block's end drops the last owner without any removal,
        // which leaves unsubscribing to destruction.
        auto other = std::make_shared<LevelProvider>();
        other->SetLevelManager(manager);
        other->AddedToEngine();
        EXPECT_EQ(manager->EventFinishLoading.Count(), before + 1);
    }
    EXPECT_EQ(manager->EventFinishLoading.Count(), before);
    // A handler left behind would be called here on a destroyed provider.
    manager->EventFinishLoading.Invoke();
}

// The whole road: level scenes read from files, loaded and unloaded by the level manager.
class LevelProviderSceneTest : public LevelProviderTest {
protected:
    // The base SetUp must run first, since it creates the manager configured below. The directory
    // is made before Write because an ofstream does not create missing folders. A preset entry's
    // name matches a file stem, and its position is the index the test passes: LoadLevel(0) means
    // Level_A, and 1 means Level_B.
    void SetUp() override {
        LevelProviderTest::SetUp();
        root = tempDir.path();
        std::filesystem::create_directories(root / "Scenes");
        Write("Level_A", true);
        Write("Level_B", false);
        Platform::AssetRoot::SetOverride(root);
        preset = std::make_shared<LevelsPreset>();
        preset->levels.push_back({"Level_A", true, {}});
        preset->levels.push_back({"Level_B", true, {}});
        manager->levelsPreset = Ref<LevelsPreset>(preset);
        // Level_B lacks its arena on purpose, which the manager would refuse.
        manager->checkLevelContent = false;
    }

    void Write(const std::string& aName, bool aArena) {
        // The fragment carries its own leading comma, so it can follow the Level object directly,
        // and an empty string still leaves valid JSON.
        const std::string arena = aArena ? R"(,
            {"name": "Arena", "position": [0, 10000, 0], "components": [
                {"type": "Hivekit.Core.KivEntity"}, {"type": "Zumbrat.BossStage"}]})"
                                         : "";
        // Each "ref" names the "id" of an object in the same file: ModelHolder points at 2, the
        // Model child, and MoveObject at 1, the creature itself. The tail closes Stage's children,
        // Stage, the roots array and the document. The stream is a temporary, so the file is
        // flushed and closed when this statement ends, before a load can read it.
        std::ofstream(root / "Scenes" / (aName + ".scene.json")) << R"({"roots": [{"name": "Stage", "children": [
            {"name": "Holder", "children": [
                {"name": "Creature", "id": 1, "components": [
                    {"type": "Hivekit.Core.KivEntity"},
                    {"type": "Zumbrat.Player", "fields": {"ExpMultipli": 1, "ModelHolder": {"ref": 2}}},
                    {"type": "Zumbrat.InputData"}, {"type": "Zumbrat.UserInput"},
                    {"type": "Zumbrat.MovingComponent", "fields": {"Speed": 3, "MoveObject": {"ref": 1}}}],
                 "children": [{"name": "Model", "id": 2}]}]},
            {"name": "Level", "components": [
                {"type": "Hivekit.Core.KivEntity"},
                {"type": "Zumbrat.LevelComponent", "fields": {"TutorLevel": true}}]})" +
                                                                     arena + "]}]}";
    }

    // The limit of 400 makes a load that never finishes fail the surrounding ASSERT_TRUE instead
    // of waiting forever.
    static bool FramesUntil(const std::function<bool()>& aDone) { return TestSupport::FramesUntil(aDone, 400); }

    TestSupport::TempDir tempDir{"stubwerk-provider"};

    std::filesystem::path root;
    // Kept as a member so the preset outlives SetUp; the manager gets a Ref made from it.
    std::shared_ptr<LevelsPreset> preset;
};

TEST_F(LevelProviderSceneTest, FollowsLevelLoadsAndUnloads) {
    manager->LoadLevel(0);
    ASSERT_TRUE(FramesUntil([this] { return static_cast<bool>(provider->Player()); })) << AllMessages().size();
    const Ref<Player> firstCreature = provider->Player();
    EXPECT_EQ(firstCreature->name(), "Creature");
    // Shows that the file's "ref": 2 was resolved to the live child object.
    EXPECT_EQ(firstCreature->ModelHolder->name(), "Model");
    EXPECT_EQ(firstCreature->Transform, Platform::RefTo(firstCreature->transform()));
    ASSERT_TRUE(provider->LevelComponent());
    EXPECT_TRUE(provider->LevelComponent()->TutorLevel);
    const Ref<BossStage> firstArena = provider->BossStage();
    ASSERT_TRUE(firstArena);
    // Exactly 1 in each list means the load joined every entity once.
    EXPECT_EQ(KivEngine::GetNodes<PLayerNode>()->Count(), 1);
    EXPECT_EQ(KivEngine::GetNodes<BossStageNode>()->Count(), 1);
    EXPECT_EQ(KivEngine::GetNodes<LevelNode>()->Count(), 1);

    manager->UnloadCurrentAndLoad(1);
    // Waits on the old creature's own handle, captured by reference, because that turns false as
    // soon as the object dies. Polling for a new Player would run past the gap between the two
    // levels that the next checks look at.
    ASSERT_TRUE(FramesUntil([&] { return !firstCreature; }));
    // Between the unload and the next load the old references read as none.
    EXPECT_FALSE(provider->Player());
    EXPECT_FALSE(provider->BossStage());
    EXPECT_EQ(KivEngine::GetNodes<PLayerNode>()->Count(), 0);
    EXPECT_EQ(KivEngine::GetNodes<BossStageNode>()->Count(), 0);

    ASSERT_TRUE(FramesUntil([this] { return static_cast<bool>(provider->Player()); }));
    EXPECT_NE(provider->Player(), firstCreature);
    // Level_B has no arena: the previous handle stays and reads as none.
    EXPECT_EQ(provider->BossStage(), firstArena);
    EXPECT_FALSE(provider->BossStage());
    // Covers both loads and the unload, including the level without an arena.
    EXPECT_TRUE(Messages(Platform::LogType::Error).empty());
}

} // namespace
