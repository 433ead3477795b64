#include "Scripts/Helpers/NumberConverter.h"

#include "Platform/Text/NumberCulture.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct NumberCase {
    int number;
    const char* text;
};

class NumberToStringTable : public TestSupport::StaticsFixture, public testing::WithParamInterface<NumberCase> {};

TEST_P(NumberToStringTable, AbbreviatesWithTruncatedDecimals) {
    EXPECT_EQ(Zumbrat::NumberConverter::NumberToString(GetParam().number), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberToStringTable,
    testing::Values(NumberCase{999, "999"}, NumberCase{-5000, "-5000"}, NumberCase{0, "0"}, NumberCase{1000, "1.00K"},
                    NumberCase{12345, "12.34K"}, NumberCase{99999, "99.99K"}, NumberCase{100000, "100.0K"},
                    // Cut to 123.45 first; the float 123.45 then rounds half away from zero.
                    NumberCase{123450, "123.5K"},
                    // Cut to two decimals first, then written with one.
                    NumberCase{999999, "1000.0K"}, NumberCase{2000000, "2.00M"},
                    // The float nearest 999999999 is 1e9, but the row test divides integers.
                    NumberCase{999999999, "1000.0M"}, NumberCase{INT_MAX, "2.14G"}));

TEST(NumberToStringCulture, WritesTheCurrentCulturesDecimalSeparator) {
    Platform::Culture::SetCurrent(Platform::NumberCulture::CommaDecimal());
    EXPECT_EQ(Zumbrat::NumberConverter::NumberToString(12345), "12,34K");
    Platform::Culture::Reset();
}

} // namespace
