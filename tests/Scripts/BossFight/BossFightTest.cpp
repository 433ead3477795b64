// The boss fight on the real first level, headless, on a binary-exact 1/16 s clock: the fire
// cadence, a flight's landing, health and death, the auto-start and automatic fire, and the
// guards that keep a fight's end single, its arena growth finite and its state out of the next
// level.
#include "../Core/GameStartupKit.h"

#include "Scripts/Components/Boss/Boss.h"
#include "Scripts/Components/Boss/BossStage.h"
#include "Scripts/Components/PickItems/Pickable.h"
#include "Scripts/Systems/BossBattleSystem.h"
#include "Scripts/Systems/Gameplay.h"
#include "Scripts/Systems/LevelProvider.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/UI/Controllers/GamePlayViewController.h"

#include "Platform/Animation/Animator.h"
#include "Platform/Loading/Resources.h"
#include "Platform/Render/Texture.h"
#include "Platform/Render/TrailRenderer.h"
#include "Platform/UI/Sprite.h"
#include "Support/Frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace GameStartupKit;
using Platform::Ref;
using Platform::Vector3;

namespace {

constexpr double kStep = 1.0 / 16.0;

class BossFightTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        SeedLevelIndex(0);
        LoadStartScene();
        ASSERT_TRUE(RunUntil([] { return State() == StateEnum::LobbyState; }, 400));
        provider = Hivekit::Core::KivEngine::Get<Zumbrat::Services>()->Get<Zumbrat::LevelProvider>();
        hud = Menu()->Get<Zumbrat::GamePlayViewController>();
        battle = Hivekit::Core::KivEngine::Get<Zumbrat::Gameplay>()->Get<Zumbrat::BossBattleSystem>();
        ASSERT_TRUE(provider && hud && battle);
        stage = provider->BossStage();
        ASSERT_TRUE(stage && stage->Boss);
        boss = stage->Boss;
        props = Platform::SceneManager::FindObjectsOfType<Zumbrat::Pickable>();
        // Every entry, in order, beside the state manager's own handler.
        auto* machine = Game()->StateManager_->Machine();
        machine->OnEnterState = [this, before = machine->OnEnterState] {
            if (before) before();
            entered.push_back(State());
        };
    }

    // Swallows aCount of the level's props, as the eating does.
    void Swallow(int aCount) {
        for (const auto& p : props) {
            if (aCount == 0) return;
            if (!p || p->IsBusy) continue;
            p->IsBusy = true;
            p->gameObject().SetActive(false);
            p->transform().SetParent(stage->PickablesParent, false);
            provider->AddItem(p);
            --aCount;
        }
        ASSERT_EQ(aCount, 0) << "the level has too few props";
    }
    // The creature has landed: the boss spawns in the next frame.
    void Land() {
        stage->SpawnBoss = true;
        Frames(2);
    }
    static void Frames(int aCount) {
        for (int i = 0; i < aCount; ++i) Platform::PlayerLoop::RunFrame(kStep);
    }
    int Ends() const {
        return static_cast<int>(std::count_if(entered.begin(), entered.end(), [](StateEnum s) {
            return s == StateEnum::FinishState || s == StateEnum::FailedState;
        }));
    }

    std::shared_ptr<Zumbrat::LevelProvider> provider;
    std::shared_ptr<Zumbrat::GamePlayViewController> hud;
    std::shared_ptr<Zumbrat::BossBattleSystem> battle;
    Ref<Zumbrat::BossStage> stage;
    Ref<Zumbrat::Boss> boss;
    std::vector<Ref<Zumbrat::Pickable>> props;
    std::vector<StateEnum> entered;
};

TEST_F(BossFightTest, TheSpawnGrowsTheBossInAtTheStartPointAndStartsTheWait) {
    stage->SpawnBoss = true;
    Frames(1);
    EXPECT_FALSE(stage->SpawnBoss);
    EXPECT_EQ(boss->transform().parent(), &stage->transform());
    EXPECT_LT(boss->transform().localScale().x, stage->BossStartPoint->localScale().x);
    EXPECT_NEAR(glm::distance(boss->transform().position(), stage->BossStartPoint->position()), 0.0f, 1e-3f);
    Frames(1);
    EXPECT_FALSE(stage->Started) << "the fight took it in the next frame";
    EXPECT_TRUE(battle->AutoStartPending());
    Frames(30); // past 1.55 s
    EXPECT_NEAR(boss->transform().localScale().x, stage->BossStartPoint->localScale().x, 1e-5f);
    EXPECT_EQ(boss->BossAnimator->Animator->CurrentState(0), "Idle");
}

TEST_F(BossFightTest, TheStageNamesThePortraitTheHudShows) {
    const auto sprite = Platform::Resources::Load<Platform::UI::Sprite>(stage->BossSprite);
    ASSERT_TRUE(sprite) << stage->BossSprite;
    ASSERT_TRUE(sprite->Atlas());
    EXPECT_EQ(sprite->rect.z, 64.0f);
    EXPECT_LE(sprite->rect.x + sprite->rect.z, static_cast<float>(sprite->Atlas()->data().width));
}

TEST_F(BossFightTest, HoldingTheButtonFiresVolleysOfEightEveryTenthOfASecond) {
    Swallow(20);
    Land();
    hud->SetShootHold(true); // the press also fires at the next step
    std::vector<int> left;
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        left.push_back(provider->ItemsLeft());
    }
    // 1/16 s frames: a volley, then one frame below 0.1 s, then the next.
    EXPECT_EQ(left, (std::vector<int>{12, 12, 4, 4, 0}));
    EXPECT_TRUE(battle->BattleStarted());
    EXPECT_FALSE(battle->AutoStartPending()) << "the hold killed the auto-start";
    EXPECT_EQ(hud->ItemsCount(), 0);
    // Each fired prop flies with a trail copied from the stage's template, at its shoot scale.
    const auto& flying = battle->PickablesToFly();
    ASSERT_FALSE(flying.empty());
    const auto trail = flying.front()->gameObject().GetComponent<Platform::TrailRenderer>();
    ASSERT_TRUE(trail);
    EXPECT_EQ(trail->time, stage->Trail->time);
    EXPECT_EQ(trail->startColor, stage->Trail->startColor);
    EXPECT_EQ(flying.front()->transform().localScale(), Vector3(flying.front()->ShootScale));
    EXPECT_EQ(boss->BossAnimator->Animator->CurrentState(0), "Run");
}

TEST_F(BossFightTest, APressFiresAtTheNextStepEvenRightAfterAVolley) {
    Swallow(20);
    Land();
    hud->SetShootHold(true);
    Frames(1);
    EXPECT_EQ(provider->ItemsLeft(), 12);
    hud->Shoot(); // a new press within 0.1 s of the volley
    Frames(1);
    EXPECT_EQ(provider->ItemsLeft(), 4);
    // Released: nothing fires and the timer waits.
    hud->SetShootHold(false);
    Frames(4);
    EXPECT_EQ(provider->ItemsLeft(), 4);
}

TEST_F(BossFightTest, WithoutAPressTheFightStartsAfterFiveSecondsWithAutomaticFire) {
    Swallow(16);
    Land(); // the wait was scheduled in the second of these frames
    const Vector3 scale = stage->transform().localScale();
    // 5 s are 80 frames of 1/16 s, counted from the frame that scheduled the call.
    Frames(78);
    EXPECT_FALSE(battle->BattleStarted());
    std::vector<int> left;
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        left.push_back(provider->ItemsLeft());
    }
    EXPECT_TRUE(battle->BattleStarted());
    // Automatic fire: a volley every frame (the start in the first frame, its first volley next).
    EXPECT_EQ(left, (std::vector<int>{16, 8, 0}));
    // 16 shots of 2 / 16: the arena grew by exactly 2 on each axis.
    EXPECT_EQ(stage->transform().localScale(), scale + Vector3(2.0f));
}

TEST_F(BossFightTest, APressKillsThePendingAutoStart) {
    Swallow(4);
    Land();
    Frames(32); // 2 s
    hud->SetShootHold(true);
    Frames(1);
    hud->SetShootHold(false);
    EXPECT_FALSE(battle->AutoStartPending());
    Frames(80);
    EXPECT_FALSE(battle->AutoShoot()) << "the auto-start never ran";
}

TEST_F(BossFightTest, AFlightEndsItsDurationsShareOfTheWayWithOneHit) {
    Swallow(1);
    battle->PreparePickableToShoot();
    ASSERT_EQ(battle->PickablesToFly().size(), 1u);
    const Ref<Zumbrat::Pickable> prop = battle->PickablesToFly().front();
    prop->StartPosition = Vector3(0.0f);
    prop->EndPosition = Vector3(10, 0, 0);
    prop->Duration = 0.3f;
    prop->AnimationCurve = Platform::AnimationCurve{};
    const int health = boss->Health;
    int frames = 0;
    while (prop->gameObject().activeSelf() && frames < 40) {
        Frames(1);
        ++frames;
    }
    // Where the landing step placed it.
    const Vector3 last = prop->transform().position();
    EXPECT_FALSE(prop->gameObject().activeSelf());
    EXPECT_TRUE(battle->PickablesToFly().empty());
    EXPECT_EQ(boss->Health, health - 1) << "exactly one hit";
    // 30 % of the way, within one step.
    EXPECT_NEAR(last.x, 3.0f, 10.0f * static_cast<float>(kStep));
    EXPECT_EQ(last.y, 0.0f);
    EXPECT_EQ(hud->BossHealthValue(), health - 1);
}

TEST_F(BossFightTest, TheBossDiesAtZeroHealthOnceAndLaterFlightsDoNotHit) {
    struct Case {
        int health;
        int items;
        int health_after;
    };
    // Health 3 dies on the third hit; a health of 0 or less (set by the boss state for a creature
    // at the winning size with 10 items or fewer) dies on the first.
    for (const Case c : {Case{3, 5, 0}, Case{-2, 3, -3}}) {
        SCOPED_TRACE(c.health);
        boss->Health = c.health;
        boss->Alive = true;
        battle->Reset();
        // Each fight begins in the boss state, as after the jump: a level ends only once.
        Game()->StateManager_->ChangeState(StateEnum::BossState);
        entered.clear();
        Swallow(c.items);
        Land();
        hud->SetShootHold(true);
        ASSERT_TRUE(TestSupport::FramesUntil([&] { return battle->PickablesToFly().empty() && provider->ItemsLeft() == 0; },
                                             80, kStep));
        hud->SetShootHold(false);
        EXPECT_FALSE(boss->Alive);
        EXPECT_EQ(boss->Health, c.health_after);
        EXPECT_EQ(entered, std::vector<StateEnum>{StateEnum::FinishState});
        Frames(4);
        EXPECT_EQ(boss->BossAnimator->Animator->CurrentState(0), "Death");
        EXPECT_TRUE(boss->BossAnimator->Animator->applyRootMotion);
        EXPECT_FALSE(battle->BossMoveTween().IsActive());
    }
    const auto tracked = Tracked();
    EXPECT_EQ(std::count(tracked.begin(), tracked.end(), "boss_complete:boss_id1"), 2);
    // The first level is a tutorial: its end is reported once per fight, its start once per run.
    EXPECT_EQ(std::count(tracked.begin(), tracked.end(), "Tutorial:status3_win_boss"), 2);
    EXPECT_EQ(std::count(tracked.begin(), tracked.end(), "Tutorial:status2_start_boss"), 1);
}

TEST_F(BossFightTest, WithNoItemsTheRunEndsInTheJumpAndFailedState) {
    Land();
    const Vector3 scale = stage->transform().localScale();
    hud->SetShootHold(true);
    Frames(1);
    hud->SetShootHold(false);
    EXPECT_TRUE(battle->BattleStarted());
    EXPECT_EQ(battle->ScalePart(), 0.0f) << "2 / 0 items is no growth, not infinity";
    // The 5 s run, the take-off at 0.25 s into the jump clip and the 0.237 s jump move.
    ASSERT_TRUE(TestSupport::FramesUntil([&] { return !entered.empty(); }, 120, kStep));
    EXPECT_EQ(entered, std::vector<StateEnum>{StateEnum::FailedState});
    EXPECT_NEAR(boss->transform().localPosition().z, Zumbrat::BossBattleSystem::JumpZ, 1e-4f);
    EXPECT_EQ(stage->transform().localScale(), scale);
    EXPECT_TRUE(boss->Alive);
    // A replayed take-off or a late end of the run changes nothing.
    boss->BossAnimator->Animator->FireEvent("Jump");
    battle->ChangeState();
    battle->HitBoss();
    Frames(40);
    EXPECT_EQ(Ends(), 1);
    EXPECT_EQ(boss->Health, 1500);
}

// Props still in the air when the run ends could kill the boss after its escape: the fight waits
// for them and ends once, whichever way.
TEST_F(BossFightTest, PropsInTheAirAtTheRunsEndDecideTheFightAndItEndsOnce) {
    struct Case {
        int health;
        StateEnum end;
    };
    for (const Case c : {Case{8, StateEnum::FinishState}, Case{9, StateEnum::FailedState}}) {
        SCOPED_TRACE(c.health);
        boss->Health = c.health;
        boss->Alive = true;
        battle->Reset();
        // Each fight begins in the boss state, as after the jump: a level ends only once.
        Game()->StateManager_->ChangeState(StateEnum::BossState);
        entered.clear();
        Land();
        const Vector3 scale = stage->transform().localScale();
        hud->SetShootHold(true);
        Frames(1); // the battle starts with nothing to fire
        // Eight late items, fired about 0.2 s before the 5 s run ends; their flights take
        // 0.3 s or more.
        Frames(75);
        Swallow(8);
        Frames(1);
        EXPECT_EQ(provider->ItemsLeft(), 0);
        EXPECT_EQ(battle->PickablesToFly().size(), 8u);
        hud->SetShootHold(false);
        ASSERT_TRUE(TestSupport::FramesUntil([&] { return !entered.empty(); }, 80, kStep));
        Frames(40);
        EXPECT_EQ(entered, std::vector<StateEnum>{c.end});
        // Begun with no items, the late shots grow the arena by nothing (not 2 / 0 each).
        EXPECT_EQ(stage->transform().localScale(), scale);
    }
}

TEST_F(BossFightTest, LateItemsNeverGrowTheArenaPastTwo) {
    // 4 items at the start (0.5 per shot), then 2 more swallowed during the fight.
    Swallow(4);
    Land();
    const Vector3 scale = stage->transform().localScale();
    hud->SetShootHold(true);
    Frames(1);
    EXPECT_EQ(battle->ScalePart(), 0.5f);
    Swallow(2);
    Frames(4);
    EXPECT_EQ(provider->ItemsLeft(), 0);
    const Vector3 grown = stage->transform().localScale() - scale;
    EXPECT_TRUE(std::isfinite(grown.x));
    EXPECT_EQ(grown, Vector3(2.0f));
}

TEST_F(BossFightTest, ALevelLoadForgetsTheFlightsAndTheRun) {
    Swallow(8);
    Land();
    hud->SetShootHold(true);
    Frames(1);
    hud->SetShootHold(false);
    ASSERT_FALSE(battle->PickablesToFly().empty());
    ASSERT_TRUE(battle->BossMoveTween().IsActive());
    const auto game = Game();
    bool loaded = false;
    game->LevelManager_->EventFinishLoading.Add([&] { loaded = true; });
    game->LevelManager_->UnloadCurrentAndLoad(0);
    ASSERT_TRUE(RunUntil([&] { return loaded; }, 400));
    EXPECT_TRUE(battle->PickablesToFly().empty());
    EXPECT_FALSE(battle->BossMoveTween().IsActive());
    EXPECT_FALSE(battle->BattleStarted());
    EXPECT_FALSE(battle->FightDecided());
    // The new level's fight starts afresh and nothing of the old one ends it.
    Frames(120);
    EXPECT_EQ(Ends(), 0);
    EXPECT_FALSE(battle->BattleStarted());
    const auto newStage = provider->BossStage();
    ASSERT_TRUE(newStage && newStage != stage);
    EXPECT_EQ(newStage->Boss->Health, 1500);
}

} // namespace
