// Eating and growth on the real first level, headless, on a fixed 1/64 s clock: the pickup's
// timeline, the experience bar, the growth formula with its size-10 rebase, the fast growth's
// hold on the props, and the removal by size gap.
#include "../Core/GameStartupKit.h"

#include "Scripts/Components/Boss/Boss.h"
#include "Scripts/Components/PickItems/PickItemCollector.h"
#include "Scripts/Components/PickItems/Pickable.h"
#include "Scripts/Systems/LevelProvider.h"
#include "Scripts/Systems/ProgressService.h"
#include "Scripts/Systems/ScalePlayerSystem.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/UI/Controllers/GamePlayViewController.h"
#include "Scripts/UI/Controllers/LobbyViewController.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Platform/Haptics/Haptics.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Haptics/NullHapticDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace GameStartupKit;
using Platform::Ref;

namespace {

class EatingGameTest : public GameFixture {
protected:
    // The level index is seeded before the start scene loads, so that the first level is the one
    // that comes up. A failed ASSERT in SetUp makes gtest skip the test body, so the tests can use
    // player, collector and job without checking them again.
    void SetUp() override {
        GameFixture::SetUp();
        SeedLevelIndex(0);
        LoadStartScene();
        ASSERT_TRUE(RunUntil([] { return State() == StateEnum::LobbyState; }, 400));
        provider = Hivekit::Core::KivEngine::Get<Zumbrat::Services>()->Get<Zumbrat::LevelProvider>();
        progress = Hivekit::Core::KivEngine::Get<Zumbrat::Services>()->Get<Zumbrat::ProgressService>();
        hud = Menu()->Get<Zumbrat::GamePlayViewController>();
        player = provider->Player();
        ASSERT_TRUE(player && player->PickItemCollector && player->ScaleComponent);
        collector = player->PickItemCollector;
        job = player->ScaleComponent->ScaleAroundPointJobSystem;
        ASSERT_TRUE(job && job->target);
        props = Platform::SceneManager::FindObjectsOfType<Zumbrat::Pickable>();
        ASSERT_FALSE(props.empty());
    }
    void Tap() { Menu()->Get<Zumbrat::LobbyViewController>()->StartGame(); }
    // A frame is 1/64 s, so 64 frames make a second and 96 make 1.5 s.
    static void Frames(int aCount) {
        for (int i = 0; i < aCount; ++i) Platform::PlayerLoop::RunFrame(kFrame);
    }
    const Zumbrat::ExperienceData* Row(int aLevel) const {
        for (const auto& row : provider->LevelComponent()->LevelExperienceConfig->ExperienceDatas)
            if (row.Level == aLevel) return &row;
        return nullptr;
    }
    // The vector is a snapshot from SetUp: props created later are not in it, and the reference of
    // a destroyed one turns false but keeps its place. The p check skips those, so the count falls
    // as props are removed.
    int Count(bool (*aPick)(const Zumbrat::Pickable&)) const {
        return static_cast<int>(std::count_if(props.begin(), props.end(), [&](const auto& p) { return p && aPick(*p); }));
    }

    std::shared_ptr<Zumbrat::LevelProvider> provider;
    std::shared_ptr<Zumbrat::ProgressService> progress;
    std::shared_ptr<Zumbrat::GamePlayViewController> hud;
    Ref<Zumbrat::Player> player;
    Ref<Zumbrat::PickItemCollector> collector;
    Ref<Zumbrat::ScaleAroundPointJobSystem> job;
    std::vector<Ref<Zumbrat::Pickable>> props;
};

TEST_F(EatingGameTest, APickupReachesGrabsPullsInAndEatsTheProp) {
    // One prop in reach; every other one is out of the search.
    Ref<Zumbrat::Pickable> prop;
    // The search passes over a busy prop, so marking the others leaves the first size-0 prop as
    // the sole candidate.
    for (const auto& p : props) {
        if (!prop && p->Size == 0) prop = p;
        else p->IsBusy = true;
    }
    ASSERT_TRUE(prop);
    prop->transform().setPosition(player->transform().position() + glm::vec3(0.5f, 0.0f, 0.0f));
    std::vector<float> reported;
    progress->OnCollect.Add([&reported](float aExp) { reported.push_back(aExp); });
    player->ExpMultipli = 2.0f;
    Tap();
    Frames(1);
    const Zumbrat::CollectorData& slot = *collector->Collectors()[0];
    ASSERT_EQ(slot.Target, prop) << "assigned in the frame after the tap";
    EXPECT_TRUE(prop->IsBusy);
    Frames(1);
    EXPECT_FALSE(slot.IsCollectProcess) << "the grab starts one frame later";
    EXPECT_TRUE(prop->Rigidbody->isKinematic());
    ASSERT_TRUE(slot.Collector);
    EXPECT_TRUE(slot.Collector->Curve->Line()->enabled()) << "the tentacle is out";
    Frames(96); // 1.5 s: the tentacle arrives
    EXPECT_FALSE(prop->KivEntity->IsAddedToEngine()) << "taken out of the engine on arrival";
    EXPECT_FALSE(slot.Moving);
    // 0.3 s is 19.2 frames, so 20 are just enough. The prop then hangs under the collector's own
    // parent while it is pulled in.
    Frames(20); // the 0.3 s pickup delay
    EXPECT_TRUE(slot.Moving);
    EXPECT_EQ(prop->transform().parent(), collector->CollectorsParent.Get());
    const float experience = prop->Experience;
    // 96 frames would be exactly 1.5 s; the extra ones leave room for the step that finishes the
    // pickup.
    Frames(100); // the 1.5 s pull-in
    EXPECT_EQ(provider->ItemsLeft(), 1);
    EXPECT_EQ(reported, std::vector<float>{experience * 2.0f});
    EXPECT_FALSE(slot.Busy || slot.Moving || slot.IsCollectProcess);
    EXPECT_FALSE(slot.Target);
    EXPECT_FALSE(slot.Collector->Curve->Line()->enabled());
    // An eaten prop is not destroyed: it is switched off and parked under the boss stage's parent
    // for props, with its local position and scale reset.
    EXPECT_FALSE(prop->gameObject().activeSelf());
    EXPECT_EQ(prop->transform().parent(), provider->BossStage()->PickablesParent.Get());
    EXPECT_EQ(prop->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(prop->transform().localScale(), glm::vec3(1.0f));
    EXPECT_FALSE(prop->OutlineVisible);
    const auto& haptics = Platform::Haptics::fallbackDevice().calls();
    EXPECT_EQ(std::count_if(haptics.begin(), haptics.end(), [](const auto& c) { return c.preset == 4; }), 1);
}

TEST_F(EatingGameTest, AFullBarRequestsOneGrowthAndStartsTheNextLevelsBarEmpty) {
    // The size is set before the tap, which sets up the bar for that size, here row 1.
    collector->LastSize = 1;
    Tap();
    const float bar1 = Row(1)->MaxExperience;
    EXPECT_EQ(progress->CurrentMaxExp(), bar1);
    EXPECT_EQ(hud->Level(), 1);
    const float third = bar1 / 3.0f;
    progress->OnCollect(third);
    progress->OnCollect(third);
    EXPECT_FALSE(player->ScaleComponent->Scale);
    EXPECT_FLOAT_EQ(hud->CurrentValue(), 2.0f * third);
    // Two thirds are in the bar already, so this brings it to 3.5 / 3, about 1.17 bars. The
    // surplus 0.17 is not carried over to level 2.
    progress->OnCollect(third * 1.5f);
    EXPECT_TRUE(player->ScaleComponent->Scale);
    EXPECT_EQ(progress->CurrentExp(), 0.0f) << "the overflow is dropped";
    EXPECT_EQ(progress->CurrentMaxExp(), Row(2)->MaxExperience);
    EXPECT_EQ(hud->Level(), 2);
    // A second full bar in the same frame: the flag is set already, so still one growth.
    progress->OnCollect(Row(2)->MaxExperience);
    Frames(1);
    EXPECT_EQ(collector->LastSize, 2);
    Frames(1);
    EXPECT_EQ(collector->LastSize, 2);
}

TEST_F(EatingGameTest, SmoothGrowthFollowsTheFormulaAndRebasesAtSizeTen) {
    // Read up front, since the growth to size 10 overwrites InitialScale while both expected
    // values count from the old base.
    const float base = job->InitialScale.x;
    struct Step {
        int level;
        float expected; // in units of the base before the rebase
    };
    collector->LastSize = 8;
    for (const Step s : {Step{9, std::pow(0.9f, 9.0f)}, Step{10, std::pow(0.9f, 10.0f)}}) {
        progress->Scale();
        Frames(1);
        ASSERT_EQ(collector->LastSize, s.level);
        // The target is the base times 0.9 to the power of the size: about 0.387 at 9 and 0.349 at
        // 10. The size-10 target still uses the old base.
        EXPECT_NEAR(job->NewScale.x, base * s.expected, 1e-5f) << "size " << s.level;
        if (s.level == 10) {
            // The run's first step was made at the growth: the new base lies one frame's
            // fraction of the way from the size-9 scale towards the size-10 scale.
            const float from = base * std::pow(0.9f, 9.0f);
            const float to = base * std::pow(0.9f, 10.0f);
            // One frame is 0.015625 / 0.35, about 0.045 of the run, so the new base is about
            // 0.3857 of the old one, just below the size-9 scale.
            EXPECT_NEAR(job->InitialScale.x, from + (to - from) * static_cast<float>(kFrame / 0.35), 1e-5f);
            EXPECT_FLOAT_EQ(player->ScaleComponent->ReductionPercentagePerLevel, -0.15f);
        }
        Frames(32);
        EXPECT_NEAR(job->target->localScale().x, base * s.expected, 1e-5f) << "size " << s.level;
    }
    const float rebased = job->InitialScale.x;
    const auto boss = provider->BossStage()->gameObject().GetComponentInChildren<Zumbrat::Boss>(true);
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->PanicRuns(), 1);
    progress->Scale();
    Frames(1);
    EXPECT_EQ(collector->LastSize, 11);
    // The factor is now 0.85, from the -0.15 set at the rebase, and the exponent is 11, not the
    // one level gained since: 0.85^11 is about 0.167 of the new base, or 0.0645 of the first.
    EXPECT_NEAR(job->NewScale.x, rebased * std::pow(0.85f, 11.0f), 1e-6f) << "the full level as exponent";
    EXPECT_EQ(boss->PanicRuns(), 1);
}

TEST_F(EatingGameTest, AFastGrowthHoldsThePropsStillThenGivesEachBodyItsOwnSettingsBack) {
    // Three kinds of prop: a loose one, one authored kinematic, and one a tentacle has taken.
    Ref<Zumbrat::Pickable> loose, fixed, taken;
    for (const auto& p : props) {
        // Sizes the creature keeps in the level at size 3 (smaller ones are removed).
        if (!p->Rigidbody || p->Size < 2) continue;
        if (!loose) loose = p;
        else if (!fixed) fixed = p;
        else if (!taken) taken = p;
    }
    ASSERT_TRUE(loose && fixed && taken);
    // Made kinematic before the hold, so a release that simply turned the bodies dynamic would
    // show.
    fixed->Rigidbody->setIsKinematic(true);
    const std::size_t analytics = Zumbrat::StatsWrapper::Pending().size();
    int scaled = 0;
    provider->OnPlayerScaled.Add([&scaled](int) { ++scaled; });
    auto& scale = *player->ScaleComponent;
    // A fast growth is requested through these fields, and the next frame jumps straight to size 3
    // without the scaled event or the analytics.
    scale.ScaleFast = true;
    scale.ScaleToLevel = 3;
    scale.Scale = true;
    Frames(1);
    EXPECT_EQ(collector->LastSize, 3);
    EXPECT_EQ(Zumbrat::StatsWrapper::Pending().size(), analytics) << "no analytics";
    EXPECT_EQ(scaled, 0) << "no OnPlayerScaled";
    for (const auto& p : {loose, fixed, taken}) {
        EXPECT_TRUE(p->Rigidbody->isKinematic());
        EXPECT_FALSE(p->Rigidbody->useGravity());
        EXPECT_EQ(p->Rigidbody->drag(), 50.0f);
    }
    // Set while the hold is already on, so the release meets a prop that was free when it was
    // frozen and must now leave its body to the pickup.
    taken->IsBusy = true;
    Frames(96 + 2); // 1.5 s
    EXPECT_FALSE(loose->Rigidbody->isKinematic());
    EXPECT_TRUE(loose->Rigidbody->useGravity());
    EXPECT_EQ(loose->Rigidbody->drag(), 0.0f);
    EXPECT_TRUE(fixed->Rigidbody->isKinematic()) << "its own setting, not dynamic";
    EXPECT_TRUE(taken->Rigidbody->isKinematic()) << "a prop being taken is left alone";
}

TEST_F(EatingGameTest, AFastGrowthFromSavedDataIsBoundedAndLogged) {
    auto& scale = *player->ScaleComponent;
    scale.ScaleFast = true;
    // 1 << 30 is 1073741824, far above the limit, so the size ends at kMaxFastLevels within one
    // frame and a warning is logged.
    scale.ScaleToLevel = 1 << 30;
    scale.Scale = true;
    Frames(1);
    EXPECT_EQ(collector->LastSize, Zumbrat::ScalePlayerSystem::kMaxFastLevels);
    EXPECT_FALSE(Messages(Platform::LogType::Warning).empty());
}

TEST_F(EatingGameTest, PropsThreeSizesBelowTheCreatureGoOverAFewFramesAndOthersStay) {
    // At size 9 the gap of three takes in sizes up to 9 - 3 = 6, so size 7 is the smallest that
    // stays.
    const auto small = [](const Zumbrat::Pickable& p) { return p.Size <= 6; };
    const auto large = [](const Zumbrat::Pickable& p) { return p.Size >= 7; };
    const int smallBefore = Count(small);
    const int largeBefore = Count(large);
    ASSERT_GT(smallBefore, 10);
    Ref<Zumbrat::Pickable> busySmall;
    for (const auto& p : props)
        if (!busySmall && p->Size == 0) busySmall = p;
    // A busy prop is exempt from the removal however small it is; this is the one left at the end.
    busySmall->IsBusy = true;
    collector->LastSize = 9;
    Frames(1);
    // Platform::Object::Destroy takes effect at the frame's end; the walk skipped the node that
    // moved into each removed index, so a first frame takes about half of a run of removals.
    const int leftAfterOne = Count(small);
    EXPECT_LT(leftAfterOne, smallBefore);
    EXPECT_GT(leftAfterOne, 1);
    // With about half of the rest going each frame, 100 props would fall to 50, 25, 12 and so on,
    // so 20 more frames are ample.
    Frames(20);
    EXPECT_EQ(Count(small), 1) << "all but the busy one";
    EXPECT_TRUE(busySmall);
    EXPECT_EQ(Count(large), largeBefore);
    collector->LastSize = 10;
    // By the gap alone size 7 would now go too, since 10 - 3 = 7. The count includes that size, so
    // it shows that the rule stops after size 9.
    const int largeAt10 = Count(large);
    Frames(5);
    EXPECT_EQ(Count(large), largeAt10) << "no removal above size 9";
}

// The removal walks only when something may go, yet reacts in the same frame as a walk every
// frame would: to a growth past a free prop's size, and to a small prop that joins afterwards.
TEST_F(EatingGameTest, RemovalByGapReactsInTheFrameOfTheGrowthAndOfAJoiningProp) {
    const auto tiny = [](const Zumbrat::Pickable& p) { return p.Size == 0; };
    const auto rest = [](const Zumbrat::Pickable& p) { return p.Size >= 1; };
    const int tinyBefore = Count(tiny);
    const int restBefore = Count(rest);
    ASSERT_GT(tinyBefore, 2);
    // Size 0 against size 2 is a gap of two, one short of removal, so ten frames change nothing.
    collector->LastSize = 2;
    Frames(10);
    EXPECT_EQ(Count(tiny), tinyBefore) << "two levels below stay";
    collector->LastSize = 3;
    Frames(1);
    EXPECT_LT(Count(tiny), tinyBefore) << "the growth's own frame removes";
    Frames(20);
    EXPECT_EQ(Count(tiny), 0);
    EXPECT_EQ(Count(rest), restBefore);

    // No size is set, so the prop has size 0. The earlier small props are all gone by now, so its
    // joining alone has to set the removal going again.
    const auto object = Platform::GameObject::Create("Late prop");
    const auto late = object->AddComponent<Zumbrat::Pickable>();
    Hivekit::Core::KivEngine::AddEntity(object->AddComponent<Hivekit::Core::KivEntity>());
    Frames(1);
    EXPECT_FALSE(late) << "a size-0 prop joining later goes in its first frame";
    EXPECT_EQ(Count(rest), restBefore);
}

} // namespace
