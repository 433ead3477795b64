/*
 * Checks Event, a list of handlers that are all called on a raise, and Callback, a slot for one
 * handler that is cleared after its call. Handlers append to a log, and the tests compare its
 * order to see who ran and when. Removal goes by identity: the function, the object together with
 * its method, or the delegate that Add returned. The harder cases change or destroy the event
 * while it is being raised.
 */
#include "Platform/Events/Callback.h"
#include "Platform/Events/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Platform::Bind;
using Platform::Event;

// Plain functions can't capture the fixture's log, so they reach it through this pointer. It is
// null outside EventTest, so FreeA and FreeB may be called only there.
std::vector<std::string>* g_log = nullptr;
void FreeA(int v) { g_log->push_back("freeA" + std::to_string(v)); }
void FreeB(int v) { g_log->push_back("freeB" + std::to_string(v)); }

struct Listener {
    std::string name;
    std::vector<std::string>* log;
    void OnValue(int v) { log->push_back(name + std::to_string(v)); }
    void OnOther(int v) { log->push_back(name + "other" + std::to_string(v)); }
    void OnConst(int v) const { log->push_back(name + "const" + std::to_string(v)); }
};

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
    std::vector<std::string> log;
};

TEST_F(EventTest, HandlersRunInAddingOrder) {
    Event<int> e;
    Listener a{"a", &log};
    e += FreeA;
    e.Add(&a, &Listener::OnValue);
    e.Add([this](int v) { log.push_back("lambda" + std::to_string(v)); });
    e += Bind(&a, &Listener::OnConst);
    e.Invoke(1);
    e(2);
    EXPECT_EQ(log, (std::vector<std::string>{"freeA1", "a1", "lambda1", "aconst1", "freeA2", "a2", "lambda2", "aconst2"}));
    EXPECT_EQ(e.Count(), 4u);
}

TEST_F(EventTest, RemovalTakesTheLastMatchingHandlerByIdentity) {
    Listener a{"a", &log};
    Listener b{"b", &log};
    // The starting list holds FreeA and a.OnValue twice, so the order that remains shows which
    // copy went: taking the first FreeA would leave a0 in front. The row with three removals finds
    // only two copies, and the third changes nothing.
    struct Row {
        const char* what;
        std::function<void(Event<int>&)> remove;
        std::vector<std::string> expected;
    };
    // Each row starts from: FreeA, a.OnValue, FreeB, b.OnValue, FreeA, a.OnValue.
    const std::vector<Row> rows = {
        {"free function: last FreeA goes", [](Event<int>& e) { e -= FreeA; },
         {"freeA0", "a0", "freeB0", "b0", "a0"}},
        {"member: last a.OnValue goes", [&](Event<int>& e) { e -= Bind(&a, &Listener::OnValue); },
         {"freeA0", "a0", "freeB0", "b0", "freeA0"}},
        {"other object, same method", [&](Event<int>& e) { e.Remove(&b, &Listener::OnValue); },
         {"freeA0", "a0", "freeB0", "freeA0", "a0"}},
        {"same object, other method: nothing", [&](Event<int>& e) { e.Remove(&a, &Listener::OnOther); },
         {"freeA0", "a0", "freeB0", "b0", "freeA0", "a0"}},
        {"twice", [&](Event<int>& e) { e -= FreeA; e -= FreeA; e -= FreeA; },
         {"a0", "freeB0", "b0", "a0"}},
        {"not listed: nothing", [](Event<int>& e) { e -= [](int) {}; },
         {"freeA0", "a0", "freeB0", "b0", "freeA0", "a0"}},
    };
    for (const auto& row : rows) {
        log.clear();
        // A fresh event for each row, since the removal changes the list.
        Event<int> e;
        e += FreeA;
        e += Bind(&a, &Listener::OnValue);
        e += FreeB;
        e += Bind(&b, &Listener::OnValue);
        e += FreeA;
        e += Bind(&a, &Listener::OnValue);
        row.remove(e);
        e.Invoke(0);
        EXPECT_EQ(log, row.expected) << row.what;
    }
}

TEST_F(EventTest, LambdasAreRemovedThroughTheirDelegate) {
    Event<int> e;
    // Two lambdas can't be compared, so the returned delegate carries the identity. Adding it
    // again lists the same identity twice.
    auto first = e.Add([this](int) { log.push_back("first"); });
    auto second = e.Add([this](int) { log.push_back("second"); });
    e += first; // listed twice now: first, second, first
    // Takes the later copy and leaves first, second. Taking the earlier one would leave second,
    // first.
    EXPECT_TRUE(e.Remove(first));
    e.Invoke(0);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(e.Contains(second));
    EXPECT_TRUE(e.Remove(second));
    EXPECT_TRUE(e.Remove(first));
    EXPECT_FALSE(e.Remove(first));
    EXPECT_TRUE(e.IsEmpty());
    EXPECT_FALSE(static_cast<bool>(e));
}

TEST_F(EventTest, RaiseWorksOnASnapshot) {
    Event<> e;
    Platform::Delegate<> late = [this] { log.push_back("late"); };
    Platform::Delegate<> victim = [this] { log.push_back("victim"); };
    // Declared before it gets its lambda, so that the lambda can refer to it by name and remove it
    // from the event.
    Platform::Delegate<> self;
    self = [&] {
        log.push_back("self");
        e -= self;   // removes itself: still finishes this raise
        e -= victim; // removed before its turn: still runs in this raise
        e += late;   // added during the raise: first runs in the next one
    };
    e += self;
    e += victim;
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"self", "victim"}));
    log.clear();
    // The first raise left only late in the list, so it runs alone now.
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
}

TEST_F(EventTest, AHandlerMayDestroyTheEventItRuns) {
    auto owner = std::make_unique<Event<>>();
    *owner += [&] { owner.reset(); };
    *owner += [this] { log.push_back("second still runs"); };
    // The first handler destroys the event while this call is still running. The second one runs
    // all the same, so the raise must hold the handlers itself and not read them from the event.
    owner->Invoke();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"second still runs"}));
}

TEST_F(EventTest, EmptyEventsRaiseNothingAndFieldsCanBeReplacedWhole) {
    Event<int> onClick;
    onClick.Invoke(1); // nothing, no crash
    EXPECT_TRUE(onClick.IsEmpty());
    onClick += FreeA;
    onClick += FreeB;
    // Assignment drops both earlier handlers, so neither freeA3 nor freeB3 is logged.
    onClick = [this](int v) { log.push_back("replaced" + std::to_string(v)); };
    onClick(3);
    EXPECT_EQ(log, (std::vector<std::string>{"replaced3"}));
    onClick = nullptr;
    EXPECT_EQ(onClick.Count(), 0u);
    // Calling an empty std::function throws, so it must not enter the list.
    onClick += std::function<void(int)>(); // an empty handler is no handler
    EXPECT_TRUE(onClick.IsEmpty());
}

TEST_F(EventTest, CopiesKeepTheirOwnLists) {
    Event<int> a;
    a += FreeA;
    Event<int> b = a; // shares until one changes
    // Must give b a list of its own first, or the raise of a below would log freeB1 too.
    b += FreeB;
    a.Invoke(1);
    b.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"freeA1", "freeA2", "freeB2"}));
    // Appends b's two handlers to a's one without dropping the duplicate FreeA, which makes 3.
    a.AddAll(b);
    EXPECT_EQ(a.Count(), 3u);
}

TEST(Callback, RunsOnceAndIsClearedAfterItsCall) {
    Platform::Callback<int> slot;
    // The return value tells whether a callback ran.
    EXPECT_FALSE(slot.Invoke(1));
    std::vector<int> seen;
    slot.Set([&](int v) { seen.push_back(v); });
    EXPECT_TRUE(slot.IsSet());
    EXPECT_TRUE(slot.Invoke(7));
    EXPECT_FALSE(slot.Invoke(8));
    EXPECT_EQ(seen, std::vector<int>{7});

    // A later Set replaces the earlier callback.
    slot = [&](int v) { seen.push_back(v * 10); };
    slot = [&](int v) { seen.push_back(v * 100); };
    slot.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{7, 100}));
}

TEST(Callback, ACallbackSettingANewOneFromInsideLosesIt) {
    Platform::Callback<> slot;
    int outer = 0;
    int inner = 0;
    bool setDuringCall = false;
    slot.Set([&] {
        ++outer;
        // Still set here, because the slot is cleared only after the call returns. That late
        // clearing also wipes the callback set on the next line, so inner stays 0.
        setDuringCall = slot.IsSet();
        slot.Set([&] { ++inner; });
    });
    slot.Invoke();
    EXPECT_EQ(outer, 1);
    EXPECT_TRUE(setDuringCall);
    EXPECT_FALSE(slot.IsSet());
    slot.Invoke();
    EXPECT_EQ(inner, 0);
}

TEST(Callback, AThrowingCallbackIsClearedToo) {
    Platform::Callback<> slot;
    slot.Set([] { throw 1; });
    // The exception reaches the caller, so the clearing must also happen on the way out of a
    // failed call.
    EXPECT_THROW(slot.Invoke(), int);
    EXPECT_FALSE(slot.IsSet());
}

} // namespace
