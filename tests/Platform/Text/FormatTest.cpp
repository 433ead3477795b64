/*
 * Pins down the text produced for numbers, strings, booleans and objects, first through ToString
 * with a single format, then through Format with whole templates. Check runs a table of rows under
 * one explicit culture, so those results do not depend on the current culture. The FormatTest
 * cases use the culture that Format reads from shared state, which one of them changes and then
 * resets.
 */
#include "Platform/Core/Context.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/NumberCulture.h"
#include "Platform/Text/NumberFormat.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using Platform::FormatArg;
using Platform::NumberCulture;

struct Row {
    FormatArg value;
    const char* format;
    const char* expected;
};

// Takes the culture as a parameter so that one loop serves both the invariant and the comma
// tables; the format is printed on failure because many rows share a value.
void Check(const std::vector<Row>& rows, const NumberCulture& culture = NumberCulture::Invariant()) {
    for (const auto& r : rows)
        EXPECT_EQ(Platform::ToString(r.value, r.format, culture), r.expected) << "format \"" << r.format << "\"";
}

TEST(NumberFormat, DefaultFormIsShortestRoundTrip) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Plain digits give way to an exponent at both ends: 0.0001 stays plain but 0.00001 becomes
    // 1E-05, and a 15-digit number stays plain but 1e15 becomes 1E+15. Negative zero loses its
    // sign. Infinity, booleans and text ignore a numeric format.
    Check({
        {0, "", "0"},
        {-42, "", "-42"},
        {std::numeric_limits<std::int64_t>::min(), "", "-9223372036854775808"},
        {std::uint64_t{18446744073709551615u}, "", "18446744073709551615"},
        {0.1f, "", "0.1"},
        {1.0f / 3.0f, "", "0.33333334"},
        {1.0 / 3.0, "", "0.3333333333333333"},
        {2.5f, "", "2.5"},
        {-0.0f, "", "0"},
        {100.0f, "", "100"},
        {123456.75f, "", "123456.75"},
        {0.0001f, "", "0.0001"},
        {0.00001f, "", "1E-05"},
        {1e15, "", "1E+15"},
        {123456789012345.0, "", "123456789012345"},
        {-1.5e20f, "", "-1.5E+20"},
        {nan, "", "NaN"},
        {inf, "0.00", "Infinity"},
        {-inf, "", "-Infinity"},
        {true, "", "True"},
        {false, "0.00", "False"},
        {"text", "F2", "text"},
        {'x', "", "x"},
    });
}

TEST(NumberFormat, CustomAndFixedFormatsRoundHalfAwayFromZero) {
    // Rounding works on the shortest decimal text, not on the binary value: 1.005 is stored
    // slightly below 1.005, yet gives 1.01. The sign is chosen after rounding, so -0.001 gives
    // 0.00. Two trailing commas divide by a thousand twice, turning 1234567 into 1.234567 and then
    // 1, while % multiplies by 100 first: 25.6 becomes 26%. Hex width follows the argument's type,
    // so -1 is FFFFFFFF as an int but FF as an int8_t.
    Check({
        {0.125f, "0.00", "0.13"},
        {-0.125f, "0.00", "-0.13"},
        {0.124f, "0.00", "0.12"},
        {2.675f, "0.00", "2.68"}, // its shortest text is 2.675
        {1.005, "0.00", "1.01"},
        {2.5f, "F0", "3"},
        {-2.5f, "F0", "-3"},
        {3.5f, "F0", "4"},
        {0.5f, "F0", "1"},
        {1.0f, "F2", "1.00"},
        {99.995, "F2", "100.00"},
        {-0.001f, "0.00", "0.00"}, // rounds to zero: no minus sign
        {-0.001f, "F2", "0.00"},
        {12.34f, "F", "12.34"},
        {7, "F2", "7.00"},
        {5, "0.00", "5.00"},
        {123.45f, "0.0", "123.5"},
        {0.05f, "0.0", "0.1"},
        {9.96f, "0.0", "10.0"},
        {5, "00", "05"},
        {125, "00", "125"},
        {0, "00", "00"},
        {0.0f, "#", ""},
        {0.5f, "#.##", ".5"},
        {1.0f, "0.##", "1"},
        {1.5f, "0.0#", "1.5"},
        {1.256f, "0.0#", "1.26"},
        {1234567.0, "#,##0", "1,234,567"},
        {-1234.5f, "#,##0.0", "-1,234.5"},
        {1234567.0, "0,,", "1"},
        {0.256f, "0%", "26%"},
        {12.5f, "'$'0.00", "$12.50"},
        {3, "\\#0", "#3"},
        {42, "[0]", "[42]"},
        {1234.5f, "N2", "1,234.50"},
        {-1234567, "N0", "-1,234,567"},
        {999.5f, "N0", "1,000"},
        {42, "D5", "00042"},
        {-42, "D5", "-00042"},
        {255, "X2", "FF"},
        {std::uint8_t{10}, "X2", "0A"},
        {255, "x", "ff"},
        {-1, "X", "FFFFFFFF"},
        {std::int8_t{-1}, "X2", "FF"},
        {3.14159f, "G3", "3.14"},
        {1234.5f, "G2", "1.2E+03"},
        {2.5f, "D2", "2.5"}, // D and X want integers: a float falls back to the default form
    });
}

TEST(NumberFormat, CommaCultureChangesSeparatorsOnly) {
    // Format strings keep '.' and ',' in their invariant roles; the culture swaps the characters
    // in the output. Rounding stays the same too: -3.75 goes away from zero to -3,8.
    Check({
        {1.5f, "", "1,5"},
        {0.125f, "0.00", "0,13"},
        {2.5f, "F2", "2,50"},
        {1234567.25, "N2", "1.234.567,25"},
        {-3.75f, "0.0", "-3,8"},
        {1e-5f, "", "1E-05"},
        {12, "", "12"},
    },
          NumberCulture::CommaDecimal());
}

class FormatTest : public TestSupport::StaticsFixture {};

TEST_F(FormatTest, CompositeItems) {
    // Holds finished text, because the calls differ in the number and types of their arguments;
    // Format has already run when the table is built.
    struct FormatRow {
        std::string got;
        const char* expected;
    };
    // Alignment pads after formatting: 2.25 becomes "2.3", then gets three spaces to fill a width
    // of 6. A negative width pads on the right. A null C string prints as nothing.
    const std::vector<FormatRow> rows = {
        {Platform::Format("{0} and {1:0.00}", "a", 0.125f), "a and 0.13"},
        {Platform::Format("{1}{0}{1}", 1, "x"), "x1x"},
        {Platform::Format("{0:00}:{1:00}", 125 / 60, 125 % 60), "02:05"},
        {Platform::Format("{{0}} is {0}", 7), "{0} is 7"},
        {Platform::Format("a}}b{{c"), "a}b{c"},
        {Platform::Format("[{0,5}]", 42), "[   42]"},
        {Platform::Format("[{0,-5}]", 42), "[42   ]"},
        {Platform::Format("[{0,6:F1}]", 2.25f), "[   2.3]"},
        {Platform::Format("Application Pause: {0}", true), "Application Pause: True"},
        {Platform::Format("{0:0.0}{1}", 123.45f, "K"), "123.5K"},
        {Platform::Format("{0} {1} {2}", 1.5f, -2.0f, 0.25f), "1.5 -2 0.25"},
        {Platform::Format("null: [{0}]", static_cast<const char*>(nullptr)), "null: []"},
        // Malformed items and missing arguments stay as written.
        {Platform::Format("{2} {x} {0", 1), "{2} {x} {0"},
        {Platform::Format("no args"), "no args"},
    };
    for (const auto& r : rows) EXPECT_EQ(r.got, r.expected);
}

TEST_F(FormatTest, CurrentCultureIsUsedUnlessInvariantIsAsked) {
    EXPECT_EQ(Platform::Format("{0}", 1.5f), "1.5");
    // From here to the reset, Format, FormatCurrentCulture and ToString write a decimal comma,
    // while the Invariant variants must go on writing a point.
    Platform::Culture::SetCurrent(NumberCulture::CommaDecimal());
    EXPECT_EQ(Platform::Format("{0} {1}", 1.5f, 2.25f), "1,5 2,25");
    EXPECT_EQ(Platform::FormatCurrentCulture("{0:F1}", 0.25f), "0,3");
    EXPECT_EQ(Platform::ToString(0.5f), "0,5");
    EXPECT_EQ(Platform::FormatInvariant("{0} {1}", 1.5f, 2.25f), "1.5 2.25");
    EXPECT_EQ(Platform::ToStringInvariant(0.5f, "F2"), "0.50");
    // The reset also drops the chosen culture, so the same call as at the start gives "1.5" again.
    Platform::Context::Current().Reset();
    EXPECT_EQ(Platform::Format("{0}", 1.5f), "1.5");
}

TEST(NumberFormat, ObjectsWithToStringFormatAsTheirText) {
    // A const ToString member is enough to make a type formattable; it needs no base class or
    // registration.
    struct Named {
        std::string ToString() const { return "Named(7)"; }
    };
    const Named n;
    EXPECT_EQ(Platform::Format("<{0}>", n), "<Named(7)>");
    const FormatArg copy = FormatArg(n); // a copy keeps its own text
    EXPECT_EQ(Platform::ToString(copy), "Named(7)");
}

} // namespace
