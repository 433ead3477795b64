/*
 * Checks the text helpers: blank tests, colour parsing, display names, path cutting, number and
 * enum parsing, and reading a static value by its path, plus a few vector helpers. Most are plain
 * functions of their input and are tested through tables of input and expected output. Only the
 * property lookup depends on shared state, a static registry and the log, so it alone uses a
 * fixture that registers values before each test.
 */
#include "Libraries/Hivekit/Extensions/StringExtension.h"
#include "Libraries/Hivekit/Extensions/Vector2Extension.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

namespace StringExtensionTests {
// The values are not consecutive, so a conversion that returned the position of a name would give
// 1 for "On" and fail.
enum class Mode { Off = 0, On = 3 };
enum class Unnamed { A };
} // namespace StringExtensionTests

// A specialization must be declared in a namespace that encloses the template, so the test
// namespace is closed before it and opened again after. ToEnum matches text against the names
// listed here.
template <>
struct Platform::EnumNames<StringExtensionTests::Mode> {
    static constexpr std::array<std::pair<StringExtensionTests::Mode, std::string_view>, 2> values{
        {{StringExtensionTests::Mode::Off, "Off"}, {StringExtensionTests::Mode::On, "On"}}};
};

namespace StringExtensionTests {

namespace SE = Hivekit::Extensions::StringExtension;

TEST(StringExtension, IsNullOrEmpty) {
    EXPECT_TRUE(SE::IsNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(SE::IsNullOrEmpty(""));
    EXPECT_TRUE(SE::IsNullOrEmpty("  \t"));
    // The second argument says whether white space counts as empty. It does by default; with false
    // only text of length zero, or null, is empty.
    EXPECT_FALSE(SE::IsNullOrEmpty("  \t", false));
    EXPECT_FALSE(SE::IsNullOrEmpty(" a "));
    EXPECT_FALSE(SE::IsNullOrEmpty(std::string(" a "), false));
    EXPECT_TRUE(SE::IsNullOrEmpty(std::string(), false));
}

TEST(StringExtension, HexToColor) {
    struct Case {
        const char* hex;
        Platform::Color expected;
    };
    // The leading # is optional. In the short form each digit is doubled: A becomes AA, 10 * 16 +
    // 10 = 170, and 8 becomes 88, which is 136. Without a usable alpha the colour is opaque.
    const Case cases[] = {
        {"#FF0000", {1.0f, 0.0f, 0.0f, 1.0f}},
        {"00ff0080", {0.0f, 1.0f, 0.0f, 128.0f / 255.0f}},
        {"#0000FF7", {0.0f, 0.0f, 1.0f, 1.0f}},  // 7 characters: alpha only at exactly 8
        {"#F0A", {1.0f, 0.0f, 170.0f / 255.0f, 1.0f}},
        {"F0A8", {1.0f, 0.0f, 170.0f / 255.0f, 136.0f / 255.0f}},
        {"#F0A80", {1.0f, 0.0f, 170.0f / 255.0f, 1.0f}}, // 5 characters: alpha only at exactly 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        // Compared without tolerance, so each channel must be exactly its byte divided by 255.
        EXPECT_TRUE(SE::HexToColor(c.hex).ExactlyEquals(c.expected));
    }
    EXPECT_THROW(SE::HexToColor("#GG0000"), std::invalid_argument);
    EXPECT_THROW(SE::HexToColor("#F"), std::invalid_argument); // too short: refused, never read past the end
    EXPECT_THROW(SE::HexToColor(""), std::invalid_argument);
    EXPECT_EQ(SE::HexToInt('b'), 11);
    EXPECT_EQ(SE::HexToInt('F'), 15);
    // A character that is no hex digit gives -1 here, while HexToColor throws when it meets one.
    EXPECT_EQ(SE::HexToInt('g'), -1);
}

TEST(StringExtension, Nicify) {
    // A space goes before each capital and before a run of digits, but not inside the run: size10
    // becomes Size 10, while HP becomes H P. An underscore turns into one space, with no second
    // one for the capital after it in a_Big.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"myFieldName", "My Field Name"},
        {"level_2", "Level 2"},
        {"item2Count", "Item 2 Count"},
        {"size10", "Size 10"},
        {"HP", "H P"},
        {"a_Big", "A Big"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(SE::Nicify(input), expected) << input;
}

TEST(StringExtension, PathHelpers) {
    // A forward slash takes precedence: this text has one at 1 and a backslash at 3, and the
    // result is 1. The backslash counts when there is no forward slash, as in the next line.
    EXPECT_EQ(SE::LastIndexOfAnySlash("a/b\\c"), 1);
    EXPECT_EQ(SE::LastIndexOfAnySlash("a\\b\\c"), 3);
    EXPECT_EQ(SE::LastIndexOfAnySlash("abc"), -1);

    // A slash at the very end does not mark the cut but stays on the result: a/b/ gives a/. With
    // no other slash to cut at, the path comes back unchanged, as abc/ does. Cutting at a slash in
    // first place leaves nothing, so /a gives an empty text.
    const std::pair<const char*, const char*> parents[] = {
        {"", ""}, {"/", "/"}, {"abc", "abc"}, {"a/b/c", "a/b"}, {"a/b/", "a/"},
        {"abc/", "abc/"}, {"/a", ""}, {"a\\b\\c", "a\\b"}, {"a\\b/c", "a\\b"},
    };
    for (const auto& [input, expected] : parents) EXPECT_EQ(SE::Parent(input), expected) << input;

    // The last segment is taken first and its extension cut afterwards, so the dot in a.b/c
    // belongs to the directory and does not shorten the name. A trailing slash is ignored.
    const std::pair<const char*, const char*> names[] = {
        {"a", "a"}, {"a/b/c.txt", "c"}, {"a/b/", "b"}, {"c.txt", "c"}, {"a.b/c", "c"}, {"dir\\file.png", "file"},
    };
    for (const auto& [input, expected] : names) EXPECT_EQ(SE::FileOrDirectoryName(input), expected) << input;
}

TEST(StringExtension, ToFloatReadsOnlyDigitsAndOnePoint) {
    const std::pair<const char*, float> cases[] = {
        {"1.5", 1.5f}, {"42", 42.0f}, {".25", 0.25f}, {"3.", 3.0f}, {"-1.5", 0.0f}, {"1,5", 0.0f},
        {" 1", 0.0f},  {"1e3", 0.0f}, {"1.2.3", 0.0f}, {".", 0.0f},  {"0.1", 0.1f},
    };
    // The default of 9 is passed throughout to show that malformed text gives 0 and not the
    // default. The default is for empty or null text only, as the two lines after this show.
    for (const auto& [input, expected] : cases) EXPECT_EQ(SE::ToFloat(input, 9.0f), expected) << input;
    EXPECT_EQ(SE::ToFloat("", 9.0f), 9.0f);
    EXPECT_EQ(SE::ToFloat(static_cast<const char*>(nullptr), 9.0f), 9.0f);
}

TEST(StringExtension, ToEnum) {
    EXPECT_EQ(SE::ToEnum<Mode>("On"), Mode::On);
    // With a default a name that does not match returns it; without one the call throws, as
    // checked next.
    EXPECT_EQ(SE::ToEnum<Mode>("on", Mode::Off), Mode::Off); // names match exactly
    try {
        SE::ToEnum<Mode>("Maybe");
        // Reached only if nothing was thrown, which must count as a failure.
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Value not found and defaultValue not set.");
    }
}

// Text names a registered static value; it is looked up, never evaluated.
class EvalAsPropertyTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        A::stripHtmlTags = true;
        using Hivekit::Extensions::StaticPropertyRegistry;
        // A value is registered under its type path and member name separately. A lookup splits
        // the full path at the last dot, so StringExtensionTests.Nested.Names.First asks for First
        // in StringExtensionTests.Nested.Names.
        StaticPropertyRegistry::Register<int>("StringExtensionTests.Limits", "Max", [] { return 99; });
        StaticPropertyRegistry::Register<std::string>("StringExtensionTests.Nested.Names", "First",
                                                      [] { return std::string("Ada"); });
    }
};

TEST_F(EvalAsPropertyTest, ARegisteredPathReadsItsValueAndAnythingElseTheDefault) {
    EXPECT_EQ(SE::EvalAsProperty<int>("StringExtensionTests.Limits.Max"), 99);
    EXPECT_EQ(SE::EvalAsProperty<std::string>("StringExtensionTests.Nested.Names.First"), "Ada");
    struct Case {
        const char* path;
        const char* why;
    };
    // All are read as int. The third path is registered but holds a string, so it fails on its
    // type. A path needs text on both sides of its last dot, which rules out "Max", the empty path
    // and the one ending in a dot.
    const Case failures[] = {
        {"StringExtensionTests.Missing.Max",
         "Type StringExtensionTests.Missing could not be found in any of the domain assemblies"},
        {"StringExtensionTests.Limits.Min",
         "`Min` is not a readable static property or field of StringExtensionTests.Limits"},
        {"StringExtensionTests.Nested.Names.First",
         "`StringExtensionTests.Nested.Names.First` is not of the requested type"},
        {"Max", "`Max` is not a path of a type and its member"},
        {"", "`` is not a path of a type and its member"},
        {"StringExtensionTests.Limits.", "`StringExtensionTests.Limits.` is not a path of a type and its member"},
        // Not code: an expression is only a name that is not registered.
        {"StringExtensionTests.Limits.Max + 1",
         "`Max + 1` is not a readable static property or field of StringExtensionTests.Limits"},
        {"std.system(\"true\")", "Type std could not be found in any of the domain assemblies"},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.path);
        // Drops the error logged by the previous case, since exactly one is expected below.
        logs.clear();
        EXPECT_EQ(SE::EvalAsProperty<int>(c.path), 0);
        EXPECT_TRUE(logs.empty()) << "quiet unless asked";
        // The second argument turns on reporting; the returned value is the default either way.
        EXPECT_EQ(SE::EvalAsProperty<int>(c.path, true), 0);
        ASSERT_EQ(Messages(Platform::LogType::Error).size(), 1u);
        EXPECT_EQ(Messages(Platform::LogType::Error).front(),
                  std::string("StringExtension \xE2\x96\xBA EvalAsProperty error (") + c.why + ")\nwhile reading `" +
                      c.path + "`");
    }
}

TEST(Vector2Extension, SetRoundAndFloor) {
    namespace V = Hivekit::Extensions::Vector2Extension;
    EXPECT_EQ(V::SetX({1.0f, 2.0f}, 5.0f), Platform::Vector2(5.0f, 2.0f));
    EXPECT_EQ(V::SetY({1.0f, 2.0f}, 5.0f), Platform::Vector2(1.0f, 5.0f));
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(V::Round({2.5f, 3.5f}), Platform::Vector2(2.0f, 4.0f));
    EXPECT_EQ(V::Round({-2.5f, 0.49f}), Platform::Vector2(-2.0f, 0.0f));
    // The fraction is dropped toward zero, so -1.5 gives -1 and not -2.
    EXPECT_EQ(V::Floor({-1.5f, 1.75f}), Platform::Vector2(-1.0f, 1.0f));
}

} // namespace StringExtensionTests
