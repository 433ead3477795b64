/*
 * Tests a JSON tree with two storage forms, a tagged byte form and a text form, each with its own
 * reader and writer. Further tests cover the placeholders returned for missing entries, the typed
 * views over a leaf's text, and path queries. The text parser accepts much that strict JSON would
 * not, and the tables fix exactly what it keeps. Input that either reader refuses has to surface
 * as std::runtime_error, a rule the last test checks with mutated data.
 */
#include "Libraries/Hivekit/Json/KivJSON.h"
#include "Libraries/Hivekit/Json/KivJSONArray.h"
#include "Libraries/Hivekit/Json/KivJSONData.h"
#include "Libraries/Hivekit/Json/KivJSONObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Hivekit::Json;

namespace {

// Takes ints because std::byte has no implicit conversion from them. Values should stay within 0
// to 255, since the cast keeps only the low eight bits.
std::vector<std::byte> Bytes(std::initializer_list<int> aValues) {
    std::vector<std::byte> bytes;
    for (int v : aValues) bytes.push_back(static_cast<std::byte>(v));
    return bytes;
}

// Writes the length as one byte and then the characters, so "Ada" becomes 3, 'A', 'd', 'a'. This
// is valid only below 128 characters, as longer text needs a second length byte. No tag is
// written: keys have none, and for values the caller adds it.
void Append(std::vector<std::byte>& aBytes, std::string_view aText) {
    aBytes.push_back(static_cast<std::byte>(aText.size()));
    for (char c : aText) aBytes.push_back(static_cast<std::byte>(c));
}

// {"content": {"names": ["Ada", "Bo"]}} in the byte form, as the name lists ship.
std::vector<std::byte> NameListBytes() {
    // Tag 2 starts an object, and the next four bytes are its entry count, lowest byte first, here
    // 1.
    std::vector<std::byte> b = Bytes({2, 1, 0, 0, 0});
    Append(b, "content");
    for (auto x : Bytes({2, 1, 0, 0, 0})) b.push_back(x);
    Append(b, "names");
    // Tag 1 starts an array with a count of 2. The closing 3 is already the text tag of the first
    // item, "Ada"; the tag for "Bo" is pushed separately.
    for (auto x : Bytes({1, 2, 0, 0, 0, 3})) b.push_back(x);
    Append(b, "Ada");
    b.push_back(std::byte{3});
    Append(b, "Bo");
    return b;
}

// Returns a marker text when nothing was thrown, so a missing error fails the comparison.
// Exceptions other than std::runtime_error are not caught.
std::string ThrownMessage(const std::function<void()>& aAction) {
    try {
        aAction();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "<nothing thrown>";
}

} // namespace

// Writing the tree that was read must give the same bytes again, both directly and after a trip
// through Base64.
TEST(KivJSONBytes, NameListGoldenBytesReadAndWriteBack) {
    const std::vector<std::byte> golden = NameListBytes();
    const KivJSONNode root = KivJSONItem::LoadFromStream(golden);
    ASSERT_TRUE(root && root->AsObject());
    const auto names = root->Get("content")->Get("names")->AsArray();
    ASSERT_TRUE(names);
    ASSERT_EQ(names->NumChildren(), 2);
    EXPECT_EQ(names->Get(0)->Value(), "Ada");
    EXPECT_EQ(names->Get(1)->Value(), "Bo");
    EXPECT_EQ(root->SaveToStream(), golden);
    EXPECT_EQ(KivJSONItem::LoadFromBase64(root->SaveToBase64())->SaveToStream(), golden);
}

TEST(KivJSONBytes, LongTextUsesTwoLengthBytesAndRoundTrips) {
    auto array = std::make_shared<KivJSONArray>();
    const std::string text(200, 'x');
    array->Add("", text);
    const auto bytes = array->SaveToStream();
    // Array tag, four count bytes, text tag, two length bytes and 200 characters.
    ASSERT_EQ(bytes.size(), 1u + 4u + 1u + 2u + 200u);
    EXPECT_EQ(bytes[6], std::byte{0xC8}); // 200 = 0x48 | 0x80, then 1
    EXPECT_EQ(bytes[7], std::byte{0x01});
    EXPECT_EQ(KivJSONItem::LoadFromStream(bytes)->Get(0)->Value(), text);
}

// A tag other than text is used only if reading it back gives the identical string. "7" survives
// as tag 4, but "007" would lose its zeros and stays text under tag 3. In the same way "True" has
// its own tag while "true" remains text.
TEST(KivJSONBytes, WriterPicksTheFirstTagThatReproducesTheText) {
    const struct {
        const char* text;
        int tag;
    } cases[] = {{"007", 3}, {"7", 4}, {"-7", 4}, {"2.5", 7}, {"0.1", 7}, {"True", 6},
                 {"False", 6}, {"true", 3}, {"", 3}, {"1E-05", 3}, {"abc", 3}};
    for (const auto& c : cases) {
        const auto bytes = KivJSONData(std::string(c.text)).SaveToStream();
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(static_cast<int>(bytes[0]), c.tag) << c.text;
        EXPECT_EQ(KivJSONItem::LoadFromStream(bytes)->Value(), c.text) << c.text;
    }
}

TEST(KivJSONBytes, UnknownTagsFailWithTheirNumber) {
    EXPECT_EQ(ThrownMessage([] { KivJSONItem::LoadFromStream(Bytes({0})); }), "KivJSON Deserialize: Unknown tag 0");
    EXPECT_EQ(ThrownMessage([] { KivJSONItem::LoadFromStream(Bytes({8})); }), "KivJSON Deserialize: Unknown tag 8");
}

TEST(KivJSONBytes, HostileInputFailsBeforeAllocating) {
    const std::vector<std::byte> cases[] = {
        {},                                          // no tag
        Bytes({4, 1, 2}),                            // truncated integer
        Bytes({1, 0xFF, 0xFF, 0xFF, 0x7F}),          // a huge count with nothing behind it
        Bytes({2, 0xFF, 0xFF, 0xFF, 0x7F, 1, 'k'}),  // a huge entry count
        Bytes({3, 0xFF, 0xFF, 0xFF, 0x0F}),          // a 4 GB text length
        Bytes({3, 0x80, 0x80, 0x80, 0x80, 0x80, 0}), // a length of more than 5 bytes
        Bytes({1, 2, 0, 0, 0, 3, 1, 'a'}),           // the second item is missing
    };
    for (const auto& bytes : cases) EXPECT_THROW(KivJSONItem::LoadFromStream(bytes), std::runtime_error);
    std::vector<std::byte> deep;
    // Each group of five bytes is an array with one item, so this nests 100000 levels. A reader
    // that recursed without a limit could run out of stack before reaching the end of the input.
    for (int i = 0; i < 100000; ++i)
        for (auto b : Bytes({1, 1, 0, 0, 0})) deep.push_back(b);
    EXPECT_THROW(KivJSONItem::LoadFromStream(deep), std::runtime_error);
}

// Four 0xFF bytes are -1 as a signed count, which gives an empty array, whereas a huge positive
// count is an error.
TEST(KivJSONBytes, CountOfZeroOrLessIsEmpty) {
    EXPECT_EQ(KivJSONItem::LoadFromStream(Bytes({1, 0xFF, 0xFF, 0xFF, 0xFF}))->NumChildren(), 0);
}

// Get on a missing key returns a placeholder, not a null pointer, so code has to test it with
// IsNullLike or Equal. Asking for the placeholder does not change the object, but reading it as an
// int stores "0" under the key.
TEST(KivJSONPlaceholder, MissingKeyEqualsNullAndReadingItWritesTheDefault) {
    auto object = std::make_shared<KivJSONObject>();
    const KivJSONNode missing = object->Get("hp");
    EXPECT_TRUE(KivJSONItem::Equal(missing, nullptr));
    EXPECT_TRUE(KivJSONItem::IsNullLike(missing));
    EXPECT_FALSE(object->ContainsKey("hp"));
    EXPECT_EQ(missing->AsInt(), 0);
    ASSERT_TRUE(object->ContainsKey("hp"));
    EXPECT_EQ(object->Get("hp")->Value(), "0");
    // Materialised once: a later write through the same placeholder is ignored.
    missing->SetAsInt(5);
    EXPECT_EQ(object->Get("hp")->AsInt(), 0);
}

TEST(KivJSONPlaceholder, TwoMissingKeysBuildANestedObject) {
    auto object = std::make_shared<KivJSONObject>();
    // Neither "a" nor "b" exists yet. Setting the value on the inner placeholder creates both
    // levels.
    object->Get("a")->Get("b")->SetValue("x");
    EXPECT_EQ(object->ToString(), "{ \"a\": { \"b\": \"x\" } }");
    // A numeric index turns the placeholder into an array instead of an object. Index 3 is past
    // the end, so the item is appended without padding.
    object->Get("list")->Set(3, std::make_shared<KivJSONData>(1));
    EXPECT_EQ(object->Get("list")->ToString(), "[ 1 ]");
}

// Set(4) on the empty array appends "a" at index 0. Set(0) then finds an existing item and
// replaces it, so only "b" is left.
TEST(KivJSONPlaceholder, ArrayIndexPastTheEndAppendsOnSet) {
    auto array = std::make_shared<KivJSONArray>();
    EXPECT_TRUE(KivJSONItem::IsNullLike(array->Get(4)));
    array->Set(4, std::make_shared<KivJSONData>("a"));
    array->Set(0, std::make_shared<KivJSONData>("b"));
    EXPECT_EQ(array->ToString(), "[ \"b\" ]");
}

// Entries keep their insertion order, so index 0 is the generated key. A GUID has 32 hex digits
// and 4 hyphens, hence 36. The second Add for "k" replaces the value, which keeps the count at 2,
// and Remove returns the removed node or null.
TEST(KivJSONObject, EmptyKeyBecomesAGuidAndExistingKeysAreReplaced) {
    auto object = std::make_shared<KivJSONObject>();
    object->Add("", "v");
    object->Add("k", "1");
    object->Add("k", "2");
    ASSERT_EQ(object->NumChildren(), 2);
    EXPECT_EQ(object->Get(0)->Key().size(), 36u);
    EXPECT_EQ(object->Get(1)->Value(), "2");
    EXPECT_EQ(object->Remove("k")->Value(), "2");
    EXPECT_EQ(object->Remove("k"), nullptr);
}

// The compact form puts a space inside each bracket, so an empty container shows two. The indented
// form uses three spaces per level and keeps the space after a comma before the line break.
TEST(KivJSONWriters, CompactAndIndentedForms) {
    const KivJSONNode root = KivJSON::Parse(R"({"a": [1, "x"], "b": {}, "c": []})");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->ToString(), "{ \"a\": [ 1, \"x\" ], \"b\": {  }, \"c\": [  ] }");
    EXPECT_EQ(root->Export(""), "{\n   \"a\": [\n      1, \n      \"x\"\n   ], \n   \"b\": {\n   }, \n   \"c\": [\n   ]\n}");
}

TEST(KivJSONWriters, EscapeEveryControlCharacterSoTheTextParsesBack) {
    // The last two control characters are added as separate chars because a hex escape takes in
    // all following hex digits: "\x1fend" would absorb the 'e'.
    const std::string text = std::string("q\"b\\\b\t\n\f\r") + '\x01' + '\x1f' + "end";
    EXPECT_EQ(KivJSONItem::Escape(text), "q\\\"b\\\\\\b\\t\\n\\f\\r\\u0001\\u001fend");
    auto array = std::make_shared<KivJSONArray>();
    array->Add("", text);
    EXPECT_EQ(KivJSON::Parse(array->ToString())->Get(0)->Value(), text);
}

// Each input is parsed and written in compact form, so the second column shows which parts the
// parser kept.
TEST(KivJSONParse, TolerantParserTable) {
    const struct {
        const char* json;
        const char* compact;
    } cases[] = {
        {R"({"a": {"b": ["x", "y"]}})", R"({ "a": { "b": [ "x", "y" ] } })"},
        {R"(["\u0041\n\"", "\\"])", R"([ "A\n\"", "\\" ])"},
        {R"({"n": -5})", R"({ "n": 5 })"},             // a sign is skipped
        {R"({"n": 1.5})", R"({ "n": 15 })"},           // so is a point
        {R"({"t": true, "n": 2})", R"({ "n": 2 })"},   // true, false and null give no entry
        {R"({"e": "", "n": 2})", R"({ "n": 2 })"},     // nor does an empty text
        {R"({ ])", R"({  })"},                         // bracket kinds are not matched
        {R"(["a)" "\n" R"(b"])", R"([ "ab" ])"},      // line breaks in quotes are dropped
    };
    for (const auto& c : cases) {
        const KivJSONNode root = KivJSON::Parse(c.json);
        ASSERT_TRUE(root) << c.json;
        EXPECT_EQ(root->ToString(), c.compact) << c.json;
    }
    // Without an opening bracket there is no container to return, so the result is null and not an
    // exception. Callers have to check for it.
    EXPECT_EQ(KivJSON::Parse("12 \"abc\""), nullptr);
}

TEST(KivJSONParse, FailuresCarryTheirMessages) {
    EXPECT_EQ(ThrownMessage([] { KivJSON::Parse("[]]"); }), "KivJSON Parse: To many closing brackets.");
    EXPECT_EQ(ThrownMessage([] { KivJSON::Parse("[\"a]"); }), "KivJSON Parse: Quotation marks seems to be missed up.");
    EXPECT_THROW(KivJSON::Parse("[\"\\u12G4\"]"), std::runtime_error);
    EXPECT_THROW(KivJSON::Parse("[\"\\u12"), std::runtime_error);
    // The same nesting case as for the byte reader, here with brackets that are never closed.
    EXPECT_THROW(KivJSON::Parse(std::string(100000, '[')), std::runtime_error);
}

// The path is split at dots, and a number selects an array item: "list.2.name" goes to the list,
// its third item and then "c". A step that is not found gives a real null pointer, not a
// placeholder.
TEST(KivJSONQuery, WalksKeysAndIndices) {
    const KivJSONNode root = KivJSON::Parse(R"({"list": [{"name": "a"}, {}, {"name": "c"}]})");
    ASSERT_TRUE(root);
    const KivJSONNode found = root->Query("list.2.name");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Value(), "c");
    EXPECT_TRUE(root->QueryCheck("list.0"));
    EXPECT_EQ(root->Query("list.1.name"), nullptr);
    EXPECT_FALSE(root->QueryCheck("list.7"));
    EXPECT_FALSE(root->QueryCheck("other"));
}

TEST(KivJSONViews, TypedViewsRoundTripThroughText) {
    KivJSONData leaf("");
    leaf.SetAsVector3({1.5f, -2.0f, 0.25f});
    EXPECT_EQ(leaf.Value(), "1.5 -2 0.25");
    EXPECT_EQ(leaf.AsVector3(), Platform::Vector3(1.5f, -2.0f, 0.25f));
    leaf.SetValue("1 2");
    // Two numbers are too few for a vector or a quaternion, so each view returns its fixed
    // fallback instead of a partly filled value.
    EXPECT_EQ(leaf.AsVector3(), Platform::Vector3(0.0f));
    EXPECT_EQ(leaf.AsQuaternion(), Platform::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    leaf.SetAsColor(Platform::Color(1.0f, 0.0f, 0.0f, 1.0f));
    // Two hex digits per channel in the order red, green, blue, alpha, so 1.0 becomes FF.
    EXPECT_EQ(leaf.Value(), "#FF0000FF");
    EXPECT_EQ(leaf.AsColor(), Platform::Color(1.0f, 0.0f, 0.0f, 1.0f));
    // Surrounding spaces and letter case do not matter when reading a bool.
    leaf.SetValue("  tRuE ");
    EXPECT_TRUE(leaf.AsBool());
    // Too large for a 32-bit int, whose maximum is 2147483647. The result is 0, not the nearest
    // limit.
    leaf.SetValue("99999999999");
    EXPECT_EQ(leaf.AsInt(), 0);
    leaf.SetAsFloat(1e-5f); // written without an exponent, so it reads back
    EXPECT_EQ(leaf.AsFloat(), 1e-5f);
}

// Mutations of the shipped byte form and of text never crash either reader: each either reads
// or throws std::runtime_error. Fixed seed, bounded count.
TEST(KivJSONFuzz, MutatedInputNeverCrashesTheReaders) {
    std::mt19937 random(1234);
    const std::vector<std::byte> seedBytes = NameListBytes();
    const std::string seedText = R"({"content": {"names": ["A\u00e9", "B\\", -3, [1, {"k": 2}]]}})";
    for (int round = 0; round < 4000; ++round) {
        // Each round starts again from the intact seeds, so damage does not build up beyond its
        // one to four edits.
        std::vector<std::byte> bytes = seedBytes;
        std::string text = seedText;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = random() % bytes.size();
            switch (random() % 3) {
            case 0: bytes[at] = static_cast<std::byte>(random()); break;
            case 1: bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at)); break;
            default: bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::byte>(random())); break;
            }
            // Keeps the size above zero, since the next edit takes a remainder by it.
            if (bytes.empty()) bytes.push_back(std::byte{1});
            const std::size_t t = random() % text.size();
            // The literal has 14 characters before its terminator, and the modulus has to match
            // that number. Characters are replaced one for one, so the text keeps its length.
            text[t] = "{}[]\",:\\u0a9 x"[random() % 14];
        }
        try {
            const KivJSONNode node = KivJSONItem::LoadFromStream(bytes);
            // Whatever was read is written and read again, so the writer also has to cope with odd
            // trees. Only std::runtime_error is accepted; any other exception fails the test.
            if (node) (void)KivJSONItem::LoadFromStream(node->SaveToStream());
        } catch (const std::runtime_error&) {
        }
        try {
            const KivJSONNode node = KivJSON::Parse(text);
            if (node) (void)KivJSON::Parse(node->ToString());
        } catch (const std::runtime_error&) {
        }
    }
}
