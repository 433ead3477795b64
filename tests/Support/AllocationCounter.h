#pragma once
// Counts the allocations a piece of work makes. Only the test programs that measure allocations
// link the counter (their folder name ends in "Allocation"); it replaces operator new for the
// whole program and counts only between Start and Stop, on the calling (main) thread.
//
//   warm();
//   EXPECT_EQ(TestSupport::AllocationCounter::During([&] { for (...) step(); }), 0);

namespace TestSupport {

class AllocationCounter {
public:
    AllocationCounter() = delete;

    // From zero.
    static void Start();
    // Ends counting; the count since Start.
    static long Stop();

    template <class Work>
    static long During(Work&& aWork) {
        Start();
        aWork();
        return Stop();
    }
};

} // namespace TestSupport
