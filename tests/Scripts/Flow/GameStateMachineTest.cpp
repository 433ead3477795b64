// The machine on its own: entry order, Exit on leaving an exitable state, re-entry, and the one
// rule it adds: a level ends once.
#include "Scripts/StateMachine/GameStateMachine.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A state that only writes its name to a log on Enter and Exit. All states of a test share one
// log, so the order of calls across different states can be compared as a single list.
class Recording : public Zumbrat::IExitableState {
public:
    Recording(Log& aLog, std::string aName) : _log(aLog), _name(std::move(aName)) {}
    void Enter() override { _log.push_back("enter " + _name); }
    void Exit() override { _log.push_back("exit " + _name); }

private:
    // Held by reference, so the log has to outlive the state.
    Log& _log;
    std::string _name;
};

class GameStateMachineTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Zumbrat::GameStateMachine::States states;
        for (StateEnum id : {StateEnum::LobbyState, StateEnum::PlayState, StateEnum::TimeUpState, StateEnum::BossState,
                             StateEnum::FinishState, StateEnum::FailedState})
            states[id] = std::make_shared<Recording>(log, std::string(StateEnumName(id)));
        // Both callbacks are set before SetStates, because SetStates raises the first one:
        // "states" opens the expected log.
        machine.OnUpdateStates = [this] { log.push_back("states"); };
        // The name is read from the machine inside the callback, which shows that the current
        // state has already changed when the callback runs.
        machine.OnEnterState = [this] { log.push_back("entered " + std::string(StateEnumName(machine.CurrentStateName()))); };
        machine.SetStates(states);
    }
    // Declared before the machine and therefore destroyed after it, as the states and callbacks
    // write to this log.
    Log log;
    Zumbrat::GameStateMachine machine;
};

TEST_F(GameStateMachineTest, EntryLeavesTheOldStateThenEntersThenRaises) {
    EXPECT_EQ(machine.CurrentStateName(), StateEnum::Empty);
    machine.Enter(StateEnum::LobbyState);
    machine.Enter(StateEnum::PlayState);
    // Entering the current state again is no shortcut: it is left and entered in full, with its
    // event.
    machine.Enter(StateEnum::PlayState);
    EXPECT_EQ(log, (Log{"states", "enter LobbyState", "entered LobbyState", "exit LobbyState", "enter PlayState",
                        "entered PlayState", "exit PlayState", "enter PlayState", "entered PlayState"}));
    EXPECT_EQ(machine.CurrentStateNames(),
              (std::vector<StateEnum>{StateEnum::LobbyState, StateEnum::PlayState, StateEnum::TimeUpState,
                                      StateEnum::BossState, StateEnum::FinishState, StateEnum::FailedState}));
}

TEST_F(GameStateMachineTest, ALevelEndsOnce) {
    struct Case {
        StateEnum first, later;
    };
    // The four ordered pairs of the two end states. One machine serves them all, so each round has
    // to finish in the lobby before the next can start.
    for (const Case& c : {Case{StateEnum::FailedState, StateEnum::FinishState}, Case{StateEnum::FailedState, StateEnum::FailedState},
                          Case{StateEnum::FinishState, StateEnum::FailedState}, Case{StateEnum::FinishState, StateEnum::FinishState}}) {
        machine.Enter(StateEnum::BossState);
        machine.Enter(c.first);
        // Emptied after the first end, so an empty log proves that the later entry caused no exit,
        // no enter and no event.
        log.clear();
        machine.Enter(c.later);
        EXPECT_TRUE(log.empty()) << StateEnumName(c.first) << " then " << StateEnumName(c.later);
        EXPECT_EQ(machine.CurrentStateName(), c.first);
        // The next level's lobby opens the way again.
        machine.Enter(StateEnum::LobbyState);
    }
    // One warning for each refused entry; the permitted entries add none.
    EXPECT_EQ(Messages(Platform::LogType::Warning).size(), 4u);
}

} // namespace
