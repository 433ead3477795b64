/*
 * Feeds tables of texts to the TryParse functions and checks both the success flag and the value
 * written. The styles decide which signs, separators, exponents and currency marks are accepted,
 * and the culture decides which characters play those parts. A failed parse must still write its
 * output, and the tables expect zero there.
 */
#include "Platform/Text/NumberParse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using Platform::NumberCulture;
using Platform::NumberStyles;

TEST(NumberParse, FloatTable) {
    // A row that leaves out the last two members is parsed with the Number styles and the
    // invariant culture, so a row names them just where they matter.
    struct Row {
        const char* text;
        bool ok;
        float value;
        NumberStyles styles = NumberStyles::Number;
        const NumberCulture* culture = &NumberCulture::Invariant();
    };
    const NumberCulture* enUs = &NumberCulture::EnUs();
    const NumberCulture* comma = &NumberCulture::CommaDecimal();
    // A sign may lead or trail but not both, and no space may stand between it and the digits.
    // 16777217 is 2^24 + 1, which a float cannot hold, so it lands on 16777216. A number too small
    // for a float succeeds as 0, whereas one too large fails.
    const std::vector<Row> rows = {
        {"1.5", true, 1.5f},
        {" -1.5 ", true, -1.5f},
        {"1.5-", true, -1.5f},
        {"+2", true, 2.0f},
        {"-1.5-", false, 0.0f},
        {".5", true, 0.5f},
        {"5.", true, 5.0f},
        {".", false, 0.0f},
        {"", false, 0.0f},
        {"   ", false, 0.0f},
        {"1e3", false, 0.0f},               // no exponents by default
        {"1e3", true, 1000.0f, NumberStyles::Float},
        {"2.5E-1", true, 0.25f, NumberStyles::Float},
        {"1e", false, 0.0f, NumberStyles::Float},
        {"1,000.5", true, 1000.5f},         // group separators after a digit
        {",5", false, 0.0f},
        {"1,5", true, 15.0f},               // in the invariant culture ',' groups
        {"1,5", true, 1.5f, NumberStyles::Number, comma},
        {"1.000,25", true, 1000.25f, NumberStyles::Number, comma},
        {"$1,234.5", true, 1234.5f, NumberStyles::Currency, enUs},
        {"1.5$", true, 1.5f, NumberStyles::Currency, enUs},
        {"$1.5", false, 0.0f, NumberStyles::Number, enUs},
        {"(2.5)", true, -2.5f, NumberStyles::Currency, enUs},
        {"(2.5", false, 0.0f, NumberStyles::Currency, enUs},
        {"1.5x", false, 0.0f},
        {"1.2.3", false, 0.0f},
        {"- 1", false, 0.0f},
        {"0.1", true, 0.1f},                // rounded once, to the nearest float
        {"16777217", true, 16777216.0f},
        {"0.000000000000000000000000000000000000000000000000001", true, 0.0f},
        {"1000000000000000000000000000000000000000", false, 0.0f}, // beyond float
        {"NaN", true, std::numeric_limits<float>::quiet_NaN()},
        {"-Infinity", true, -std::numeric_limits<float>::infinity()},
        {"infinity", true, std::numeric_limits<float>::infinity()},
        {"12", true, 12.0f, NumberStyles::AllowDecimalPoint},
        {"-12", false, 0.0f, NumberStyles::AllowDecimalPoint},
        {" 12", false, 0.0f, NumberStyles::AllowDecimalPoint},
    };
    for (const auto& r : rows) {
        // Starts at a value no row expects, so a failed parse that leaves the output alone is
        // caught by the comparison with 0.
        float v = 123.0f;
        EXPECT_EQ(Platform::TryParseFloat(r.text, v, r.styles, *r.culture), r.ok) << '"' << r.text << '"';
        // NaN is not equal to itself, so an equality check would fail even on a correct result.
        if (std::isnan(r.value))
            EXPECT_TRUE(std::isnan(v)) << r.text;
        else
            EXPECT_EQ(v, r.value) << '"' << r.text << '"';
    }
    double d = 0;
    EXPECT_TRUE(Platform::TryParseDouble("0.1", d));
    // Exact equality proves the text was not parsed through a float on the way, which would give
    // about 0.100000001.
    EXPECT_EQ(d, 0.1);
    EXPECT_TRUE(Platform::TryParseDouble("1e300", d, NumberStyles::Float));
    EXPECT_EQ(d, 1e300);
}

TEST(NumberParse, IntegerTable) {
    struct Row {
        const char* text;
        bool ok;
        std::int32_t value;
        NumberStyles styles = NumberStyles::Integer;
    };
    // A fraction is accepted when the style allows a decimal point and its digits are zero: "5.00"
    // gives 5, "5.5" fails. An exponent scales the integer, so "12e2" is 12 * 100 = 1200. Number
    // allows a trailing sign, Integer does not.
    const std::vector<Row> rows = {
        {"42", true, 42},
        {"  -42  ", true, -42},
        {"+7", true, 7},
        {"007", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<std::int32_t>::min()},
        {"2147483648", false, 0},
        {"99999999999999999999999", false, 0},
        {"1.0", false, 0},
        {"5.00", true, 5, NumberStyles::Number},
        {"5.5", false, 0, NumberStyles::Number},
        {"1,000", true, 1000, NumberStyles::Number},
        {"42-", false, 0},
        {"42-", true, -42, NumberStyles::Number},
        {"4 2", false, 0},
        {"abc", false, 0},
        {"", false, 0},
        {"-0", true, 0},
        {"12e2", true, 1200, NumberStyles::Integer | NumberStyles::AllowExponent},
    };
    for (const auto& r : rows) {
        // Preset for the same reason as in the float table: failing rows must overwrite it with 0.
        std::int32_t v = 123;
        EXPECT_EQ(Platform::TryParseInt(r.text, v, r.styles), r.ok) << '"' << r.text << '"';
        EXPECT_EQ(v, r.value) << '"' << r.text << '"';
    }
    std::int64_t big = 0;
    // The magnitude 9223372036854775808 fits with a minus sign only, so a parser that builds the
    // positive value first and negates it afterwards would overflow here.
    EXPECT_TRUE(Platform::TryParseInt64("-9223372036854775808", big));
    EXPECT_EQ(big, std::numeric_limits<std::int64_t>::min());
    EXPECT_FALSE(Platform::TryParseInt64("9223372036854775808", big));
}

} // namespace
