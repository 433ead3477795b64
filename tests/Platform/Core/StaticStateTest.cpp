/*
 * Checks the registry of named reset callbacks and the clock values that a full reset restores.
 * Registering under a known name swaps the callback but keeps its place, and a reset runs the
 * callbacks from the newest place to the oldest without using them up.
 */
#include "Platform/Core/StaticState.h"
#include "Platform/Core/Time.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(StaticState, ResetsRunNewestFirstAndStayRegistered) {
    std::vector<std::string> order;
    Platform::RegisterStaticReset("test.a", [&] { order.push_back("a"); });
    Platform::RegisterStaticReset("test.b", [&] { order.push_back("b"); });
    Platform::RegisterStaticReset("test.a", [&] { order.push_back("a2"); }); // replaces, keeps place
    Platform::ResetAllStatics();
    Platform::ResetAllStatics();
    // The callbacks hold a reference to the local vector, so they must be replaced before the test
    // returns; a later reset would otherwise write to a dead object.
    Platform::RegisterStaticReset("test.a", nullptr);
    Platform::RegisterStaticReset("test.b", nullptr);
    // Test.b has the newer place and runs first, although a2 was registered last.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a2", "b", "a2"}));
}

class TimeTest : public TestSupport::StaticsFixture {};

TEST_F(TimeTest, FrameDeltaIsCappedAndScaled) {
    Platform::Time::setTimeScale(0.5f);
    Platform::Time::Internal::BeginFrame(1.0); // a stall: capped at 1/3 s
    EXPECT_FLOAT_EQ(Platform::Time::unscaledDeltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Platform::Time::deltaTime(), 1.0f / 6.0f);
    EXPECT_EQ(Platform::Time::frameCount(), 1);
    Platform::Time::Internal::SetInFixedStep(true);
    // The fixed step length isn't scaled: 0.02, not 0.01.
    EXPECT_FLOAT_EQ(Platform::Time::deltaTime(), 0.02f);
    Platform::Time::Internal::SetInFixedStep(false);
    Platform::ResetAllStatics();
    EXPECT_EQ(Platform::Time::frameCount(), 0);
    EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 1.0f);
}

} // namespace
