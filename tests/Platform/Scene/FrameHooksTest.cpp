// Behaviours are called only in the frame phases their class overrides, and the per-phase lists
// keep the order and removal rules of one shared list.
#include "Platform/Core/Time.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/BehaviourRegistry.h"
#include "Platform/Scene/GameObject.h"
#include "Support/StaticsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Platform;
using ::testing::ElementsAre;

namespace {

using Journal = std::vector<std::string>;

// Overrides no frame hook, yet an enabled instance still counts as registered.
class Quiet : public Behaviour {};

class UpdateOnly : public Behaviour {
public:
    void Update() override {}
};

// Overrides kept private, as ported engine scripts often declare them.
class PrivateLate : public Behaviour {
    void LateUpdate() override {}
};

class FixedBase : public Behaviour {
public:
    void FixedUpdate() override {}
};
class FixedDerived : public FixedBase {};

// Settled at compile time from the class alone. The cases cover a class with no hook, a public
// override, a private one, and one inherited from a base without being declared again.
static_assert(FrameHooksOf<Quiet>() == 0);
static_assert(FrameHooksOf<UpdateOnly>() == Behaviour::kUpdateHook);
static_assert(FrameHooksOf<PrivateLate>() == Behaviour::kLateUpdateHook);
static_assert(FrameHooksOf<FixedDerived>() == Behaviour::kFixedUpdateHook);

// Notes each frame hook its subclass overrides into a shared journal ("Label.Hook").
class Noter : public Behaviour {
public:
    Noter(std::shared_ptr<Journal> aJournal, std::string aLabel, int aOrder)
        : journal(std::move(aJournal)), label(std::move(aLabel)), order(aOrder) {}
    // Lower values are called earlier within a phase.
    int ExecutionOrder() const override { return order; }
    std::shared_ptr<Journal> journal;
    std::string label;
    int order;
    // Run by UpdateNoter after it has noted its own call, so a test can change other behaviours in
    // the middle of an Update pass. Empty means nothing extra happens.
    std::function<void()> onUpdate;

protected:
    void Note(const char* aPhase) { journal->push_back(label + "." + aPhase); }
};

class UpdateNoter final : public Noter {
public:
    using Noter::Noter;
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
};

class LateNoter final : public Noter {
public:
    using Noter::Noter;

private:
    // Private here as well, so the tests also show that such an override is really called, not
    // just detected.
    void LateUpdate() override { Note("LateUpdate"); }
};

class AllNoter final : public Noter {
public:
    using Noter::Noter;
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
};

class FrameHooksTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        // Matches the frame length used by Frame(). With another step, the number of FixedUpdate
        // entries per frame would no longer be one.
        Time::setFixedDeltaTime(0.25f);
    }
    void Frame() { PlayerLoop::RunFrame(0.25); } // exactly one fixed step per frame
    // GoogleTest builds a new fixture object for each test, so every test starts with an empty
    // journal.
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(FrameHooksTest, EachPhaseCallsItsOverridersByExecutionOrderThenEnableOrder) {
    auto object = GameObject::Create("Mixed");
    object->AddComponent<Quiet>();
    object->AddComponent<UpdateNoter>(journal, "U0", 0);
    object->AddComponent<LateNoter>(journal, "L-1", -1);
    object->AddComponent<AllNoter>(journal, "A0", 0);
    object->AddComponent<AllNoter>(journal, "A-2", -2);
    Frame();
    // The orders are -2, -1, 0 and 0. U0 and A0 tie, and U0 goes first because it was added, and
    // so enabled, earlier. Each phase finishes for all its behaviours before the next begins.
    EXPECT_THAT(*journal, ElementsAre("A-2.FixedUpdate", "A0.FixedUpdate",                 //
                                      "A-2.Update", "U0.Update", "A0.Update",              //
                                      "A-2.LateUpdate", "L-1.LateUpdate", "A0.LateUpdate"));
    // Five includes Quiet, which is registered without being in any phase list.
    EXPECT_EQ(BehaviourRegistry::RegisteredCount(), 5u);
}

TEST_F(FrameHooksTest, DisablingInOnePhaseSkipsTheLaterPhasesOfThatFrame) {
    auto object = GameObject::Create("Object");
    auto late = object->AddComponent<LateNoter>(journal, "Late", 0);
    auto all = object->AddComponent<AllNoter>(journal, "All", 1);
    auto update = object->AddComponent<UpdateNoter>(journal, "Update", -1);
    // Update has order -1 and All has 1, so this runs before All's turn in the same pass. All
    // therefore loses its Update as well as its LateUpdate, while its FixedUpdate has already
    // happened.
    update->onUpdate = [&] {
        late->setEnabled(false);
        all->setEnabled(false);
    };
    Frame();
    EXPECT_THAT(*journal, ElementsAre("All.FixedUpdate", "Update.Update"));

    // Enabled again, they are back in every phase they override, in their order.
    update->onUpdate = nullptr;
    journal->clear();
    late->setEnabled(true);
    all->setEnabled(true);
    Frame();
    // Late has order 0 and All has 1, so Late comes first in LateUpdate.
    EXPECT_THAT(*journal, ElementsAre("All.FixedUpdate", "Update.Update", "All.Update", "Late.LateUpdate",
                                      "All.LateUpdate"));
    EXPECT_EQ(BehaviourRegistry::RegisteredCount(), 3u);
}

TEST_F(FrameHooksTest, ABehaviourDestroyedByAnotherDuringAPassIsNotCalledAgain) {
    auto object = GameObject::Create("Host");
    auto victim = GameObject::Create("Victim");
    victim->AddComponent<AllNoter>(journal, "Victim", 1);
    auto killer = object->AddComponent<UpdateNoter>(journal, "Killer", 0);
    // Destroys the victim while the Update pass is still running and the victim, with order 1, is
    // yet to be called. Its FixedUpdate came earlier in the frame, so that entry remains.
    killer->onUpdate = [&] { Object::DestroyImmediate(*victim); };
    Frame();
    EXPECT_THAT(*journal, ElementsAre("Victim.FixedUpdate", "Killer.Update"));
    journal->clear();
    // Cleared so that the second frame does not try to destroy the same object again.
    killer->onUpdate = nullptr;
    Frame();
    EXPECT_THAT(*journal, ElementsAre("Killer.Update"));
    // Only the killer is left; destroying the victim also took it out of the registry.
    EXPECT_EQ(BehaviourRegistry::RegisteredCount(), 1u);
}

} // namespace
