// ReadJson reads well-formed text with a quick reader and everything else with the JSON
// library; either way it gives exactly the library's document (values, number kinds, key
// order) or the library's error.
#include "Platform/Resources/AssetRoot.h"
#include "Platform/Serialization/Json.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace Platform;

namespace {

// Same shape, same kinds (signed, unsigned, double), same values, same key order. The library's
// own == calls 1 and 1.0 equal, so it cannot tell the kinds apart.
bool Same(const Json& aGot, const Json& aWanted) {
    if (aGot.type() != aWanted.type() || aGot.size() != aWanted.size()) return false;
    if (aGot.is_object()) {
        auto got = aGot.begin();
        for (auto wanted = aWanted.begin(); wanted != aWanted.end(); ++wanted, ++got) {
            if (got.key() != wanted.key() || !Same(*got, *wanted)) return false;
        }
        return true;
    }
    if (aGot.is_array()) {
        for (std::size_t i = 0; i < aGot.size(); ++i) {
            if (!Same(aGot[i], aWanted[i])) return false;
        }
        return true;
    }
    if (aGot.is_number_float()) {
        // Bit for bit: -0.0 and 0.0 differ, as would two neighbouring doubles.
        const double a = aGot.get<double>();
        const double b = aWanted.get<double>();
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
    return aGot == aWanted;
}

::testing::AssertionResult SameDocument(const Json& aGot, const Json& aWanted) {
    if (Same(aGot, aWanted)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << aGot.dump().substr(0, 300) << "\n vs \n" << aWanted.dump().substr(0, 300);
}

std::string ReadAll(const std::filesystem::path& aFile) {
    std::ifstream in(aFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ReadJson, ReadsEveryShippedDataFileAsTheLibraryDoes) {
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(AssetRoot::Root())) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        const std::string text = ReadAll(entry.path());
        const Result<Json> read = ReadJson(text, entry.path().string());
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_TRUE(SameDocument(read.value(), Json::parse(text)));
        ++files;
    }
    EXPECT_GT(files, 50u); // the scenes, templates and data assets
}

TEST(ReadJson, ReadsWellFormedTextAsTheLibraryDoes) {
    const std::vector<std::string> texts = {
        "0", "-0", "-0.0", "1", "-1", "18446744073709551615", "-9223372036854775808", "9223372036854775808",
        "0.1", "1e-7", "1E+2", "2.5e3", "-1.5E-3", "1.7976931348623157e308", "4.9e-324", "123456789012345678901.5",
        "true", "false", "null", "\"\"", "[]", "{}", " \t\r\n [ 1 , [ ] , { } ] \n",
        R"({"b": 1, "a": 2, "c": {"z": [1, 2.5, "x"], "y": null}})",
        R"({"a": 1, "b": 2, "a": 3})",           // a repeated key: first place, last value
        R"({"a": {"x": 1}, "a": [true]})",       // ... whatever the values' kinds
        R"([{"a": [1, {"b": 2, "b": [3]}], "c": {}}, [[], [[1]]], {"k": {"k": {"k": 1}}, "k": 2, "j": 0}])", // nested, repeated keys at each level
        R"(["\"\\\/\b\f\n\r\t", "tab\tin"])",     // the short escapes
        "[\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xed\x9f\xbf \xef\xbf\xbf \xf4\x8f\xbf\xbf\"]", // UTF-8 edges
        R"({"roots": [{"name": "A", "children": [{"name": "B", "position": [0, -0.5, 1e2]}]}]})",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const Result<Json> read = ReadJson(text, "f.json");
        ASSERT_TRUE(read.ok());
        EXPECT_TRUE(SameDocument(read.value(), Json::parse(text)));
    }
}

TEST(ReadJson, GivesTheLibrarysErrorOrDocumentForEverythingElse) {
    const std::vector<std::string> texts = {
        // Refused by the library: ReadJson gives its error.
        "", " ", "01", "-", "1.", ".5", "1e", "+1", "[1,]", "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "[1 2]", "[1] x",
        "tru", "nul", "\"open", "[\"a\x01\"]", "[\"\\x\"]", "\xc0\x80", "[\"\xc0\x80\"]", "[\"\xed\xa0\x80\"]",
        "[\"\xf4\x90\x80\x80\"]", "[\"\xe2\x82\"]", "[\"\x80\"]", "[1e400]", "[-1e400]", "[1]]", "{\"a\":1}}",
        std::string("[1]\0x", 5), std::string("[\"a\0\"]", 6), "[\"\\udc00\"]", "[\"\\ud800\"]", "\xef[1]",
        // Taken by the library: ReadJson gives its document.
        "\xef\xbb\xbf[1]",                                 // a byte order mark
        R"(["\u00e9\ud83d\ude00"])",                        // \u escapes
        "[18446744073709551616, -9223372036854775809]",    // whole numbers past 64 bits become doubles
        "[1e-400]",                                        // underflow reads as zero
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const Result<Json> read = ReadJson(text, "f.json");
        try {
            const Json wanted = Json::parse(text);
            ASSERT_TRUE(read.ok()) << read.error();
            EXPECT_TRUE(SameDocument(read.value(), wanted));
        } catch (const Json::exception& e) {
            EXPECT_EQ(read.error(), std::string("f.json: not valid JSON: ") + e.what());
        }
    }
}

} // namespace
