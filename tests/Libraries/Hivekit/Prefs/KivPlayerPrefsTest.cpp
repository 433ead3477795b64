// The serializer's stored forms per field type, its read rules, and its number text.
#include "Libraries/Hivekit/Extensions/ColorExtension.h"
#include "Libraries/Hivekit/Prefs/KivPlayerPrefs.h"
#include "Platform/Prefs/MemoryPrefsStore.h"
#include "Platform/Prefs/PlayerPrefs.h"
#include "Platform/Text/NumberCulture.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The values run 0, 1, 2, and the reading rows below rely on it: a stored "2" has to come back as
// Fast.
enum class Mode { Off = 0, Slow = 1, Fast = 2 };

} // namespace

// Supplies the text stored for each value, so Slow is written as "Slow" and not as 1. A
// specialization must be declared in a namespace that encloses the primary template, which an
// unnamed namespace does not, so this one sits between the two unnamed blocks.
template <>
struct Platform::EnumNames<Mode> {
    // The array size has to match the number of pairs. With a larger size the spare slots would be
    // filled with Mode::Off and an empty name.
    static constexpr std::array<std::pair<Mode, std::string_view>, 3> values{
        {{Mode::Off, "Off"}, {Mode::Slow, "Slow"}, {Mode::Fast, "Fast"}}};
};

namespace {

using Hivekit::Prefs::KivPlayerPrefs;
using Hivekit::Prefs::PrefsField;
using Platform::PlayerPrefs;

// One field for each kind of value the serializer handles. Defaults such as 7 and Mode::Slow are
// not zero, so a field that kept its value can be told from one that was read as zero.
struct AllKinds {
    std::string text = "hello";
    int number = 7;
    float ratio = 0.5f;
    // Above the 32-bit maximum of 2147483647, so a value cut down to int on the way would be
    // noticed.
    std::int64_t big = 5000000000;
    bool flag = true;
    Platform::Vector2 v2{1.5f, -2.0f};
    Platform::Vector3 v3{0.25f, 2.0f, -3.0f};
    Platform::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Green at 0.5 falls between two 8-bit steps (0.5 * 255 = 127.5), which makes this the field
    // that a write and read visibly alters.
    Platform::Color tint{1.0f, 0.5f, 0.0f, 1.0f};
    Mode mode = Mode::Slow;
    // The space inside "b c" shows that text arrays are not split at spaces, unlike the number
    // arrays.
    std::vector<std::string> names{"a", "b c"};
    std::vector<int> counts{1, -2, 30};
    std::vector<float> weights{0.5f, 1.0f};
    int unlisted = 99; // not in the table: never stored

    // Pairs each key with a member pointer. The table has to stay below the fields, because the
    // initialiser of a static member sees only members declared above it. A new row also changes
    // the entry count expected in the first test.
    static constexpr auto kPlayerPrefs = std::tuple{
        PrefsField{"text", &AllKinds::text},       PrefsField{"number", &AllKinds::number},
        PrefsField{"ratio", &AllKinds::ratio},     PrefsField{"big", &AllKinds::big},
        PrefsField{"flag", &AllKinds::flag},       PrefsField{"v2", &AllKinds::v2},
        PrefsField{"v3", &AllKinds::v3},           PrefsField{"rotation", &AllKinds::rotation},
        PrefsField{"tint", &AllKinds::tint},       PrefsField{"mode", &AllKinds::mode},
        PrefsField{"names", &AllKinds::names},     PrefsField{"counts", &AllKinds::counts},
        PrefsField{"weights", &AllKinds::weights},
    };
};

class KivPlayerPrefsTest : public TestSupport::StaticsFixture {
protected:
    // The raw pointer is taken before the move, since the unique_ptr is null afterwards. Each test
    // gets a new empty store, so no entry carries over from one test to the next.
    void SetUp() override {
        StaticsFixture::SetUp();
        auto memory = std::make_unique<Platform::MemoryPrefsStore>();
        store = memory.get();
        PlayerPrefs::SetStore(std::move(memory));
    }
    Platform::MemoryPrefsStore* store = nullptr; // owned by PlayerPrefs
};

TEST_F(KivPlayerPrefsTest, WritesTheStoredFormOfEachFieldType) {
    AllKinds object;
    // Four different values, so that two swapped components could not go unnoticed.
    object.rotation = Platform::Quaternion(0.5f, 0.25f, -0.5f, 0.75f); // w, x, y, z
    KivPlayerPrefs::Serialize(object);

    // One entry per row of the table, counted on the store itself.
    EXPECT_EQ(store->Count(), 13u);
    EXPECT_FALSE(store->HasKey("unlisted"));
    EXPECT_EQ(store->SaveCount(), 0); // the caller flushes
    // The fallbacks "?" and -1 differ from the expected values, so a missing entry cannot pass for
    // a correct one.
    EXPECT_EQ(PlayerPrefs::GetString("text", "?"), "hello");
    EXPECT_EQ(PlayerPrefs::GetInt("number", -1), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("ratio", -1), 0.5f);
    // A 64-bit field goes in as text, while int and bool fields are int entries.
    EXPECT_EQ(PlayerPrefs::GetString("big", "?"), "5000000000");
    EXPECT_EQ(PlayerPrefs::GetInt("flag", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetString("v2", "?"), "1.5 -2");
    EXPECT_EQ(PlayerPrefs::GetString("v3", "?"), "0.25 2 -3");
    // Stored as x y z w although the constructor takes w first, so the 0.5 passed first ends up
    // last.
    EXPECT_EQ(PlayerPrefs::GetString("rotation", "?"), "0.25 -0.5 0.75 0.5");
    // 1.0 gives FF, 0.5 gives 127.5 rounded up to 128 or 80 in hex, and 0 gives 00. Alpha is left
    // out.
    EXPECT_EQ(PlayerPrefs::GetString("tint", "?"), "#FF8000");
    EXPECT_EQ(PlayerPrefs::GetString("mode", "?"), "Slow");
    EXPECT_EQ(PlayerPrefs::GetString("names", "?"), "a|b c");
    EXPECT_EQ(PlayerPrefs::GetString("counts", "?"), "1 -2 30");
    EXPECT_EQ(PlayerPrefs::GetString("weights", "?"), "0.5 1");
}

// Two phases: reading from an empty store must keep the defaults, then writing them and reading
// into a changed object must bring them back.
TEST_F(KivPlayerPrefsTest, AnEmptyStoreLeavesEveryFieldAndARoundTripChangesNothing) {
    AllKinds object;
    KivPlayerPrefs::Deserialize(object);
    const AllKinds fresh;
    EXPECT_EQ(object.text, fresh.text);
    EXPECT_EQ(object.big, fresh.big);
    EXPECT_EQ(object.v3, fresh.v3);
    // A missing colour reads its own written form back, so it comes back quantised to 8 bits.
    EXPECT_TRUE(object.tint.ExactlyEquals({1.0f, 128 / 255.0f, 0.0f, 1.0f}));
    EXPECT_EQ(object.mode, fresh.mode);
    EXPECT_EQ(object.names, fresh.names);
    EXPECT_EQ(object.weights, fresh.weights);

    KivPlayerPrefs::Serialize(object);
    // The fields changed here differ from what was stored, so the matches checked below can only
    // come from reading the entries.
    AllKinds other;
    other.text = "x";
    other.number = 0;
    other.big = 0;
    other.flag = false;
    other.v2 = {};
    other.mode = Mode::Off;
    other.counts.clear();
    KivPlayerPrefs::Deserialize(other);
    EXPECT_EQ(other.text, "hello");
    EXPECT_EQ(other.number, 7);
    EXPECT_EQ(other.big, 5000000000);
    EXPECT_TRUE(other.flag);
    EXPECT_EQ(other.v2, fresh.v2);
    EXPECT_EQ(other.mode, Mode::Slow);
    EXPECT_EQ(other.counts, fresh.counts);
}

TEST_F(KivPlayerPrefsTest, StoredEntriesReadByTheFieldRules) {
    struct Case {
        // Each row stores a single entry under this key, so every other field of the object reads
        // as missing.
        const char* key;
        const char* stored; // stored as a text entry unless intValue is set
        // An empty value means a text row. Each row needs either this or a non-null text, because
        // the loop falls back from one to the other.
        std::optional<int> intValue;
        std::function<void(const AllKinds&)> check;
    };
    // Bools are true only above zero. Numbers that cannot be read, or that overflow as 99999999999
    // does for int, become 0, and a vector with too few parts becomes all zeros while extra parts
    // are ignored. A bad colour or an unknown mode keeps the field. An empty text gives one empty
    // element for names but no elements for the number arrays.
    const std::vector<Case> cases = {
        {"flag", nullptr, 5, [](const AllKinds& o) { EXPECT_TRUE(o.flag); }},
        {"flag", nullptr, 0, [](const AllKinds& o) { EXPECT_FALSE(o.flag); }},
        {"flag", nullptr, -3, [](const AllKinds& o) { EXPECT_FALSE(o.flag); }},
        {"big", "abc", {}, [](const AllKinds& o) { EXPECT_EQ(o.big, 0); }},
        {"big", " -42 ", {}, [](const AllKinds& o) { EXPECT_EQ(o.big, -42); }},
        {"v3", "1,5 2 3", {}, [](const AllKinds& o) { EXPECT_EQ(o.v3, Platform::Vector3(1.5f, 2.0f, 3.0f)); }},
        {"v3", "1 2", {}, [](const AllKinds& o) { EXPECT_EQ(o.v3, Platform::Vector3(0.0f)); }},
        {"v3", "1e3 2 3 4", {}, [](const AllKinds& o) { EXPECT_EQ(o.v3, Platform::Vector3(0.0f, 2.0f, 3.0f)); }},
        {"v2", "x y", {}, [](const AllKinds& o) { EXPECT_EQ(o.v2, Platform::Vector2(0.0f)); }},
        {"rotation", "0.1 0.2 0.3", {}, [](const AllKinds& o) {
             // Three numbers where four are needed give the identity rotation, w = 1, which is
             // also the field's default.
             EXPECT_EQ(o.rotation, Platform::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)); }},
        {"tint", "#80FF0040", {}, [](const AllKinds& o) {
             // With eight digits the last pair is alpha: hex 40 is 64, so 64 / 255.
             EXPECT_TRUE(o.tint.ExactlyEquals({128 / 255.0f, 1.0f, 0.0f, 64 / 255.0f})); }},
        {"tint", "#GG0000", {}, [](const AllKinds& o) { EXPECT_TRUE(o.tint.ExactlyEquals({1.0f, 0.5f, 0.0f, 1.0f})); }},
        {"tint", "#FFF", {}, [](const AllKinds& o) { EXPECT_TRUE(o.tint.ExactlyEquals({1.0f, 0.5f, 0.0f, 1.0f})); }},
        {"tint", "1 0 0.5 1", {}, [](const AllKinds& o) {
             // A colour may also be four numbers split by spaces. They pass through 8 bits as
             // well, so 0.5 comes back as 128 / 255.
             EXPECT_TRUE(o.tint.ExactlyEquals({1.0f, 0.0f, 128 / 255.0f, 1.0f})); }},
        {"mode", "Fast", {}, [](const AllKinds& o) { EXPECT_EQ(o.mode, Mode::Fast); }},
        {"mode", "2", {}, [](const AllKinds& o) { EXPECT_EQ(o.mode, Mode::Fast); }},
        {"mode", "Turbo", {}, [](const AllKinds& o) { EXPECT_EQ(o.mode, Mode::Slow); }},
        {"mode", "7", {}, [](const AllKinds& o) { EXPECT_EQ(o.mode, Mode::Slow); }},
        {"names", "", {}, [](const AllKinds& o) { EXPECT_EQ(o.names, std::vector<std::string>{""}); }},
        {"names", "a|b|", {}, [](const AllKinds& o) { EXPECT_EQ(o.names, (std::vector<std::string>{"a", "b", ""})); }},
        {"counts", "", {}, [](const AllKinds& o) { EXPECT_TRUE(o.counts.empty()); }},
        {"counts", "4 x 99999999999", {}, [](const AllKinds& o) { EXPECT_EQ(o.counts, (std::vector<int>{4, 0, 0})); }},
        {"weights", "", {}, [](const AllKinds& o) { EXPECT_TRUE(o.weights.empty()); }},
        {"weights", "0,25 bad", {}, [](const AllKinds& o) { EXPECT_EQ(o.weights, (std::vector<float>{0.25f, 0.0f})); }},
        // An entry of another kind reads as missing: the field keeps its value; only a text that
        // reads cleanly as the number is that number.
        {"number", "twelve", {}, [](const AllKinds& o) { EXPECT_EQ(o.number, 7); }},
        {"number", "12.5", {}, [](const AllKinds& o) { EXPECT_EQ(o.number, 7); }},
        {"number", "12", {}, [](const AllKinds& o) { EXPECT_EQ(o.number, 12); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " <- " + (c.stored ? c.stored : std::to_string(*c.intValue)));
        // Clears the entry of the previous row, which would otherwise still be read under its own
        // key.
        PlayerPrefs::DeleteAll();
        if (c.intValue) PlayerPrefs::SetInt(c.key, *c.intValue);
        else PlayerPrefs::SetString(c.key, c.stored);
        // A new object per row, so that "keeps its value" means the default and not the result of
        // an earlier row.
        AllKinds object;
        KivPlayerPrefs::Deserialize(object);
        c.check(object);
    }
}

// Elements are joined with "|" and nothing is escaped, so {"a|b"} is stored exactly as {"a", "b"}
// would be and the two cannot be told apart on reading.
TEST_F(KivPlayerPrefsTest, ATextArrayElementHoldingTheSeparatorSplitsOnReading) {
    AllKinds object;
    object.names = {"a|b"};
    KivPlayerPrefs::Serialize(object);
    // Emptied first, so the two elements can only come from the store.
    object.names.clear();
    KivPlayerPrefs::Deserialize(object);
    EXPECT_EQ(object.names, (std::vector<std::string>{"a", "b"}));
}

TEST_F(KivPlayerPrefsTest, ColourIsStoredWithoutAlphaAndQuantised) {
    AllKinds object;
    // Alpha 0.5 is lost on writing and comes back as 1, the value used when the text has only six
    // digits.
    object.tint = {1.0f, 0.5f, 0.0f, 0.5f};
    KivPlayerPrefs::Serialize(object);
    EXPECT_EQ(PlayerPrefs::GetString("tint", ""), "#FF8000");
    KivPlayerPrefs::Deserialize(object);
    EXPECT_TRUE(object.tint.ExactlyEquals({1.0f, 128 / 255.0f, 0.0f, 1.0f}));
}

TEST_F(KivPlayerPrefsTest, ACommaCultureWritesDecimalCommasThatReadBackAnywhere) {
    // Must be set before Serialize, because the decimal mark is chosen when the text is written.
    Platform::Culture::SetCurrent(Platform::NumberCulture::CommaDecimal());
    AllKinds object;
    object.v3 = {1.5f, -2.0f, 0.25f};
    object.big = -5000000000;
    object.weights = {0.5f, 1.0f, 1e-5f};
    KivPlayerPrefs::Serialize(object);
    // The parts are still split by spaces, so a comma inside a number is not mistaken for a
    // separator.
    EXPECT_EQ(PlayerPrefs::GetString("v3", ""), "1,5 -2 0,25");
    EXPECT_EQ(PlayerPrefs::GetString("big", ""), "-5000000000");
    // 1e-5 is spelled out in full, since the reader turns exponent forms into 0.
    EXPECT_EQ(PlayerPrefs::GetString("weights", ""), "0,5 1 0,00001");
    EXPECT_EQ(PlayerPrefs::GetString("ratio", "?"), "?"); // a float field is a float entry, no text

    // Copied before the object is reset, to have something to compare the read values with.
    const AllKinds written = object;
    object = AllKinds{};
    KivPlayerPrefs::Deserialize(object);
    EXPECT_EQ(object.v3, written.v3);
    EXPECT_EQ(object.big, written.big);
    EXPECT_EQ(object.weights, written.weights);

    // The same entries read on a device with a decimal point.
    Platform::Culture::SetCurrent(Platform::NumberCulture::Invariant());
    object = AllKinds{};
    KivPlayerPrefs::Deserialize(object);
    EXPECT_EQ(object.v3, written.v3);
    EXPECT_EQ(object.weights, written.weights);
}

// Spaces and a "$" around the number are allowed, as is one sign before or after it, and either a
// point or a comma is the decimal mark. Text that breaks these rules gives 0 and not an error, so
// a caller cannot tell bad text from a real zero.
TEST(KivPlayerPrefsText, ParseFloatRules) {
    struct Case { const char* text; float expected; };
    const Case cases[] = {
        {"1.5", 1.5f},      {"1,5", 1.5f},      {" -1.5 ", -1.5f}, {"1.5-", -1.5f},  {"+2", 2.0f},
        {".5", 0.5f},       {"5.", 5.0f},       {"$3.25", 3.25f},  {"3.25$", 3.25f}, {"-$1", -1.0f},
        {"1e3", 0.0f},      {"1E-05", 0.0f},    {"", 0.0f},        {"-", 0.0f},      {".", 0.0f},
        {"1.2.3", 0.0f},    {"(1)", 0.0f},      {"1 2", 0.0f},     {"--1", 0.0f},    {"-1-", 0.0f},
        {"abc", 0.0f},      {"1e40", 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(KivPlayerPrefs::ParseFloat(c.text), c.expected);
    }
}

TEST(KivPlayerPrefsText, FloatsAreWrittenWithoutExponentAndReadBackExactly) {
    // Covers both ends of the range, down to the smallest denormal, where too few written digits
    // would give back a different float.
    const float values[] = {0.0f, 1e-5f, 1e-30f, 123456.789f, 3.4e38f, -0.1f,
                            std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min()};
    for (float v : values) {
        const std::string text = KivPlayerPrefs::FloatToStr(v);
        SCOPED_TRACE(text);
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos);
        // An exact comparison, so the text must carry enough digits to pick out this very float.
        EXPECT_EQ(KivPlayerPrefs::ParseFloat(text), v);
    }
    EXPECT_EQ(KivPlayerPrefs::FloatToStr(1e-5f), "0.00001");
    EXPECT_EQ(KivPlayerPrefs::Vec3ToStr({1e-5f, 0.0f, 2.5f}), "0.00001 0 2.5");
}

TEST(ColorExtensionTest, HexForms) {
    using Hivekit::Extensions::ColorExtension::ToColor;
    using Hivekit::Extensions::ColorExtension::ToHex;
    EXPECT_EQ(ToHex(Platform::Color(1.0f, 0.5f, 0.0f, 0.5f)), "FF8000");
    // Out-of-range channels are clamped: 2.0 gives FF and -1.0 gives 00. The flag adds alpha as a
    // fourth pair.
    EXPECT_EQ(ToHex(Platform::Color(2.0f, -1.0f, 0.5f, 0.5f), true), "FF008080");
    // Small values are padded to two digits, so 1 is written as 01.
    EXPECT_EQ(ToHex(Platform::Color32(1, 171, 255, 16), true), "01ABFF10");
    // Both prefixes are skipped, "#" first and then "0x".
    EXPECT_EQ(ToColor("#0x11223344"), Platform::Color32(0x11, 0x22, 0x33, 0x44));
    EXPECT_EQ(ToColor("#112233"), Platform::Color32(0x11, 0x22, 0x33, 255));
    EXPECT_EQ(ToColor("#1122334"), Platform::Color32(0x11, 0x22, 0x33, 255)); // seven left: no alpha
    // Five digits cannot fill red, green and blue, so there is no colour at all.
    EXPECT_EQ(ToColor("#12345"), std::nullopt);
    // Text with a space is read as separate numbers, and fewer than four of them give all zeros,
    // not an empty result.
    EXPECT_EQ(ToColor("1 2"), Platform::Color32(0, 0, 0, 0));
    // Numbers here run from 0 to 1, so 1 becomes 255. The unreadable "x" also comes out as 255.
    EXPECT_EQ(ToColor("0 x 1 0"), Platform::Color32(0, 255, 255, 0));
}

} // namespace
