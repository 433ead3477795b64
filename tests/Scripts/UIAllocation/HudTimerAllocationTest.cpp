// The HUD's timer text changes every second of play; making it allocates nothing. This program
// counts every operator new.
#include "Scripts/UI/HudText.h"
#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>

using TestSupport::AllocationCounter;
using Zumbrat::HudText;

namespace {

TEST(HudTimerAllocationTest, TheTimerTextOfEverySecondOfTwoHoursAllocatesNothing) {
    std::size_t length = 0;
    const long allocations = AllocationCounter::During([&] {
        for (int seconds = 0; seconds <= 7200; ++seconds) length += HudText::Timer(seconds).size();
    });
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(length, 0u); // the texts were made
}

} // namespace
