// The HUD's texts: timer, bar, level, boss health and floating gains, with C#'s rounding (half
// away from zero) and the current culture's decimal separator.
#include "Scripts/UI/HudText.h"

#include "Platform/Text/Format.h"
#include "Platform/Text/NumberCulture.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <string>

using Zumbrat::HudText;

namespace {

class HudTextTest : public TestSupport::StaticsFixture {};

TEST_F(HudTextTest, TimerShowsWholeMinutesAndTheSecondsLeft) {
    EXPECT_EQ(HudText::Timer(75), "01:15");
    EXPECT_EQ(HudText::Timer(0), "00:00");
    EXPECT_EQ(HudText::Timer(600), "10:00");
    EXPECT_EQ(HudText::Timer(59), "00:59");
    EXPECT_EQ(HudText::Timer(6000), "100:00");
}

// The timer writes its digits itself; it reads as the general format of minutes and seconds
// would, up to the largest time and for a negative one.
TEST_F(HudTextTest, TimerReadsAsTheMinutesAndSecondsFormat) {
    for (const int seconds : {0, 5, 9, 10, 59, 60, 61, 599, 600, 3599, 3600, 5999, 6000, 359999, 2147483647, -1, -75, -600}) {
        EXPECT_EQ(HudText::Timer(seconds), Platform::Format("{0:00}:{1:00}", seconds / 60, seconds % 60)) << seconds;
    }
}

TEST_F(HudTextTest, BarNumbersLevelAndItems) {
    EXPECT_EQ(HudText::CurrentValue(2.6f), "3");
    EXPECT_EQ(HudText::CurrentValue(2.5f), "3") << "halves go away from zero";
    EXPECT_EQ(HudText::CurrentValue(0.0f), "0");
    EXPECT_EQ(HudText::MaxValue(12.5f), "12.5");
    EXPECT_EQ(HudText::MaxValue(100.0f), "100");
    EXPECT_EQ(HudText::Level(4), "LV.4");
    EXPECT_EQ(HudText::ItemsCount(17), "17");
}

TEST_F(HudTextTest, BossHealthInPercent) {
    EXPECT_EQ(HudText::BossHealthPercent(10, 40), "25.00%");
    EXPECT_EQ(HudText::BossHealthPercent(40, 40), "100.00%");
    EXPECT_EQ(HudText::BossHealthPercent(1, 3), "33.33%");
    EXPECT_EQ(std::string(HudText::kFullBossHealth), "100%");
}

TEST_F(HudTextTest, ABossWithoutHealthGivesAFiniteClampedPercentage) {
    // The fight may start with the items left minus 10, i.e. zero or less.
    EXPECT_EQ(HudText::BossHealthPercent(0, 0), "0.00%");
    EXPECT_EQ(HudText::BossHealthPercent(-1, 0), "0.00%");
    EXPECT_EQ(HudText::BossHealthPercent(2, 0), "100.00%");
    EXPECT_EQ(HudText::BossHealthPercent(-4, -3), "0.00%");
    EXPECT_EQ(HudText::BossHealthPercent(5, -3), "100.00%");
    EXPECT_EQ(HudText::BossHealthPercent(-3, 40), "0.00%");
}

TEST_F(HudTextTest, FloatingGainsShowTwoDecimals) {
    EXPECT_EQ(HudText::Popup(1.5f), "+1.50");
    EXPECT_EQ(HudText::Popup(2.0f), "+2.00");
    EXPECT_EQ(HudText::Popup(0.125f), "+0.13");
}

TEST_F(HudTextTest, DecimalsFollowTheCurrentCulture) {
    Platform::Culture::SetCurrent(Platform::NumberCulture::CommaDecimal());
    EXPECT_EQ(HudText::BossHealthPercent(10, 40), "25,00%");
    EXPECT_EQ(HudText::Popup(1.5f), "+1,50");
    EXPECT_EQ(HudText::MaxValue(12.5f), "12,5");
    EXPECT_EQ(HudText::Timer(75), "01:15");
}

} // namespace
