// Behaviour shared by every preferences store: typed round trips, wrong-kind defaults, deletion,
// and keys that look like SQL stored literally. Runs against the memory and the SQLite store.
#include "Platform/Prefs/MemoryPrefsStore.h"
#include "Platform/Prefs/SqlitePrefsStore.h"
#include "Support/StaticsFixture.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

struct MemoryMaker {
    static std::unique_ptr<Platform::IPrefsStore> Make(const TestSupport::TempDir&) {
        return std::make_unique<Platform::MemoryPrefsStore>();
    }
};
// Opens a database file inside the test's own folder. A failed Open is recorded with EXPECT, since
// ASSERT cannot be used in a function that returns a value; the null result then stops the test in
// SetUp.
struct SqliteMaker {
    static std::unique_ptr<Platform::IPrefsStore> Make(const TestSupport::TempDir& aDir) {
        auto opened = Platform::SqlitePrefsStore::Open(aDir.path() / "prefs.sqlite");
        EXPECT_TRUE(opened) << opened.error();
        return opened ? std::move(opened).value() : nullptr;
    }
};

// Runs each test below once per maker. A maker needs only a static Make that takes the temporary
// folder and returns a store, so another kind of store joins by adding its maker to the Stores
// list.
template <class Maker>
class PrefsStoreTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        store = Maker::Make(dir);
        ASSERT_NE(store, nullptr);
    }
    void TearDown() override {
        // Releases the store before the base fixture is torn down, and so also before the folder
        // that may hold its file is removed.
        store.reset();
        StaticsFixture::TearDown();
    }
    TestSupport::TempDir dir{"stubwerk-prefs"}; // made before the store and removed after it
    std::unique_ptr<Platform::IPrefsStore> store;
};

using Stores = ::testing::Types<MemoryMaker, SqliteMaker>;
TYPED_TEST_SUITE(PrefsStoreTest, Stores);

TYPED_TEST(PrefsStoreTest, MissingKeysGiveTheDefault) {
    auto& s = *this->store;
    EXPECT_FALSE(s.HasKey("none"));
    EXPECT_EQ(s.GetInt("none", 7), 7);
    EXPECT_EQ(s.GetFloat("none", 2.5f), 2.5f);
    EXPECT_EQ(s.GetString("none", "dflt"), "dflt");
}

TYPED_TEST(PrefsStoreTest, EachKindRoundTripsExactly) {
    auto& s = *this->store;
    const int ints[] = {0, 1, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // The default of 42 is not among the values, so a lost entry cannot pass for a stored one. The
    // two limits catch a store that narrows or widens the number on its way.
    for (int v : ints) {
        s.SetInt("i", v);
        EXPECT_EQ(s.GetInt("i", 42), v);
    }
    const float floats[] = {0.0f, -0.0f, 0.1f, -3.25f, 1e-30f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min()};
    for (float v : floats) {
        s.SetFloat("f", v);
        const float back = s.GetFloat("f", 42.0f);
        EXPECT_EQ(back, v);
        // -0.0f compares equal to 0.0f, so only the sign bit can show that the minus sign
        // survived.
        EXPECT_EQ(std::signbit(back), std::signbit(v));
    }
    // The text with a NUL inside is built with its length, 10, because a plain literal would end
    // at the NUL and leave just "nul". It catches a store that treats texts as C strings.
    const std::string texts[] = {"", "plain", "ünïcödé ✓", std::string("nul\0inside", 10), std::string(100000, 'x')};
    for (const auto& v : texts) {
        s.SetString("t", v);
        EXPECT_EQ(s.GetString("t", "dflt"), v);
        EXPECT_TRUE(s.HasKey("t"));
    }
}

TYPED_TEST(PrefsStoreTest, ReadingAnotherKindGivesTheDefault) {
    auto& s = *this->store;
    s.SetInt("i", 5);
    s.SetFloat("f", 1.5f);
    s.SetString("t", "twelve");
    // Each row says which getters may find the entry. The defaults of -9 differ from all the
    // stored values, so any other result means that the entry was read. The integer 5 read as a
    // float must give -9, because numbers are not converted between the two kinds.
    struct Case { const char* key; bool intOk, floatOk, textOk; };
    const Case cases[] = {{"i", true, false, false}, {"f", false, true, false}, {"t", false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(s.GetInt(c.key, -9) != -9, c.intOk);
        EXPECT_EQ(s.GetFloat(c.key, -9.0f) != -9.0f, c.floatOk);
        EXPECT_EQ(s.GetString(c.key, "-9") != "-9", c.textOk);
    }
}

// A number stored as text by another writer ("1" where the integer 1 was meant) reads as that
// number, so a setting never looks unset because of its kind; other texts keep the default.
TYPED_TEST(PrefsStoreTest, ATextEntryThatReadsCleanlyAsTheNumberIsThatNumber) {
    auto& s = *this->store;
    struct Case { const char* text; int asInt; float asFloat; };
    constexpr int kNoInt = -9;
    constexpr float kNoFloat = -9.0f;
    // The whole text has to be a plain decimal number: blanks, trailing letters, hex and the names
    // of special values all leave the default. 2147483647 has no exact float and rounds to
    // 2147483648, so the third and fourth rows expect the same float although only the third is an
    // int. 1e999 is well formed but too large for a float.
    const Case cases[] = {
        {"1", 1, 1.0f},
        {"-12", -12, -12.0f},
        {"2147483647", 2147483647, 2147483647.0f},
        {"2147483648", kNoInt, 2147483648.0f}, // beyond int: not an int
        {"1.5", kNoInt, 1.5f},
        {"1e3", kNoInt, 1000.0f},
        {"", kNoInt, kNoFloat},
        {" 1", kNoInt, kNoFloat},
        {"1 ", kNoInt, kNoFloat},
        {"1,5", kNoInt, kNoFloat},
        {"1x", kNoInt, kNoFloat},
        {"0x10", kNoInt, kNoFloat},
        {"NaN", kNoInt, kNoFloat},
        {"Infinity", kNoInt, kNoFloat},
        {"1e999", kNoInt, kNoFloat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        s.SetString("t", c.text);
        EXPECT_EQ(s.GetInt("t", kNoInt), c.asInt);
        EXPECT_EQ(s.GetFloat("t", kNoFloat), c.asFloat);
        EXPECT_EQ(s.GetString("t", "dflt"), c.text) << "the entry itself is unchanged";
    }
}

// A key holds one entry of one kind. After the text is set, GetInt gives its default of -1 and not
// the earlier 3, so no integer is left behind beside the text.
TYPED_TEST(PrefsStoreTest, ASetReplacesTheKindOfTheKey) {
    auto& s = *this->store;
    s.SetInt("k", 3);
    s.SetString("k", "now text");
    EXPECT_EQ(s.GetInt("k", -1), -1);
    EXPECT_EQ(s.GetString("k", ""), "now text");
}

TYPED_TEST(PrefsStoreTest, DeleteKeyAndDeleteAll) {
    auto& s = *this->store;
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.DeleteKey("a");
    // Deleting a key that does not exist does nothing, and the store goes on working.
    s.DeleteKey("never there");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("b", 0), 2);
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("b"));
    // DeleteAll empties the store but leaves it usable: a later write and Save work as before.
    s.SetInt("c", 3);
    s.Save();
    EXPECT_EQ(s.GetInt("c", 0), 3);
}

TYPED_TEST(PrefsStoreTest, KeysThatLookLikeSqlAreStoredLiterally) {
    auto& s = *this->store;
    // Each key gets its own number, so two keys that were mixed up would show as a wrong value.
    // The percent sign and the underscore are wildcards in an SQL LIKE pattern.
    const std::string keys[] = {"'; DROP TABLE prefs; --", "a' OR '1'='1", "\"quoted\"", "%", "_", ""};
    int n = 0;
    for (const auto& key : keys) s.SetInt(key, ++n);
    n = 0;
    for (const auto& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(s.GetInt(key, -1), ++n);
    }
    EXPECT_FALSE(s.HasKey("a"));
    // Matched as a pattern, the percent sign would delete every entry; the underscore key must
    // survive it.
    s.DeleteKey("%");
    EXPECT_TRUE(s.HasKey("_"));
    EXPECT_FALSE(s.HasKey("%"));
    EXPECT_TRUE(this->Messages(Platform::LogType::Error).empty());
}

} // namespace
