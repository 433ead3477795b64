// Data files are outside input: crafted files (too deep, numbers out of range, malformed) fail
// with one load error, never with a crash, an escaped exception or a walk that can exhaust the
// stack. The deep cases are refused before any deep walk, so they stay quick under the sanitizers.
#include "DataTestTypes.h"

#include "Platform/Loading/ObjectTree.h"
#include "Platform/Loading/Resources.h"
#include "Platform/Serialization/Json.h"

#include <gtest/gtest.h>

#include <string>

using namespace Platform;
using DataTests::Kinds;

namespace {

// Nested(2) gives "[[0]]", so aLevels is exactly the depth a reader meets when aInner adds no
// brackets. The count is cast to an unsigned size, so a negative one would ask for an enormous
// string.
std::string Nested(int aLevels, const std::string& aInner = "0") {
    return std::string(static_cast<std::size_t>(aLevels), '[') + aInner + std::string(static_cast<std::size_t>(aLevels), ']');
}

// The part after the file name is the JSON library's own wording, so a library upgrade that
// rewords its errors changes what has to be expected here.
const std::string kOutOfRange = "f.json: not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'";

struct JsonRow {
    const char* name;
    std::string text;
    std::string error; // empty: reads
};

TEST(ReadJson, RefusesTooDeepOutOfRangeAndMalformedTextWithOneError) {
    const std::vector<JsonRow> rows = {
        {"AtTheLimit", Nested(kMaxJsonDepth), ""},
        {"OneLevelTooDeep", Nested(kMaxJsonDepth + 1), "f.json: line 1: nested deeper than 128 levels"},
        {"AHundredThousandOpenBrackets", std::string(100000, '['), "f.json: line 1: nested deeper than 128 levels"},
        {"ObjectsCountToo", "{\"a\":\n" + std::string(200, '{'), "f.json: line 2: nested deeper than 128 levels"},
        {"BracketsInTextDoNotCount", "{\"a\": \"\\\"" + std::string(200, '[') + "\"}", ""},
        {"AnEscapedBackslashEndsTheText", "{\"a\":\n\"\\\\\", \"b\": " + std::string(200, '['),
         "f.json: line 2: nested deeper than 128 levels"},
        {"EscapedQuotesStayInTheText", "[\"\\\\\\\"" + std::string(200, '[') + "\"]", ""},
        {"NumberOutOfRange", "[1e400]", kOutOfRange},
        {"NegativeNumberOutOfRange", "{\"x\": -1e400}",
         "f.json: not valid JSON: [json.exception.out_of_range.406] number overflow parsing '-1e400'"},
        {"Malformed", "{\"a\": }",
         "f.json: not valid JSON: [json.exception.parse_error.101] parse error at line 1, column 7: syntax error while "
         "parsing value - unexpected '}'; expected '[', '{', or a literal"},
    };
    for (const JsonRow& row : rows) {
        SCOPED_TRACE(row.name);
        const Result<Json> json = ReadJson(row.text, "f.json");
        EXPECT_EQ(json.ok(), row.error.empty());
        // A successful result has an empty error(), so this one comparison serves the rows that
        // read as well as those that fail.
        EXPECT_EQ(json.error(), row.error);
    }
}

TEST(DescribeJson, ShowsAtMostFortyCharactersOfAnyValue) {
    // A value far deeper than any file may be, made without parsing.
    Json deep = 0;
    // Moving the old value into its new parent keeps each step cheap; a copy would walk the whole
    // nest again at every level.
    for (int i = 0; i < 20000; ++i) deep = Json::array({std::move(deep)});
    // 37 brackets and three dots make the 40. Dumping the whole value first and cutting it
    // afterwards would recurse through all 20000 levels.
    EXPECT_EQ(DescribeJson(deep), std::string(37, '[') + "...");

    nlohmann::json wide = nlohmann::json::array();
    for (int i = 0; i < 100000; ++i) wide.push_back(i);
    EXPECT_EQ(DescribeJson(wide), wide.dump().substr(0, 37) + "...");

    EXPECT_EQ(DescribeJson(Json::parse(R"({"a": [1, 2], "b": "x"})")), R"({"a":[1,2],"b":"x"})");
    // The opening quote uses one of the 37 kept characters, which leaves 36 for the text, and the
    // closing quote is cut away.
    EXPECT_EQ(DescribeJson(Json(std::string(100000, 'x'))), "\"" + std::string(36, 'x') + "...");
    // Cuts fall between characters, never inside a UTF-8 sequence.
    std::string accents;
    for (int i = 0; i < 30; ++i) accents += "\xc3\xa9";
    std::string shown;
    for (int i = 0; i < 17; ++i) shown += "\xc3\xa9";
    // The 37 are counted in bytes and each accent takes two. Quote, x and 17 accents fill 1 + 1 +
    // 34 = 36 bytes; an 18th accent would end at 38, so the cut falls back to 36. Without the x, 1
    // + 36 = 37 and the 18th just fits.
    EXPECT_EQ(DescribeJson(Json("x" + accents)), "\"x" + shown + "...");
    EXPECT_EQ(DescribeJson(Json(accents)), "\"" + shown + "\xc3\xa9...");
}

class DataFileInputTest : public DataTests::DataFixture {};

TEST_F(DataFileInputTest, EveryResourceReaderReportsOneLoadError) {
    struct Row {
        const char* file;
        std::string text;
        std::string error;
    };
    const std::vector<Row> rows = {
        {"Resources/K/huge.asset.json", R"({"type": "DataTests.Kinds", "fields": {"ratio": 1e400}})",
         "Resources: Resources/K/huge.asset.json: not valid JSON: [json.exception.out_of_range.406] number overflow "
         "parsing '1e400'"},
        {"Resources/K/deep.asset.json", R"({"type": "DataTests.Kinds", "fields": {"numbers": )" + Nested(100000) + "}}",
         "Resources: Resources/K/deep.asset.json: line 1: nested deeper than 128 levels"},
        {"Resources/T/huge.template.json", R"({"name": "Box", "position": [1e400, 0, 0]})",
         "Resources: Resources/T/huge.template.json: not valid JSON: [json.exception.out_of_range.406] number "
         "overflow parsing '1e400'"},
        {"Resources/T/deep.template.json", std::string(50000, '{') + std::string(50000, '}'),
         "Resources: Resources/T/deep.template.json: line 1: nested deeper than 128 levels"},
    };
    for (const Row& row : rows) Write(row.file, row.text);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        // Errors() joins every error logged so far, so the log is emptied to leave only this
        // row's.
        logs.clear();
        // "Resources/" is 10 characters long. In "Resources/K/huge.asset.json" the first dot is at
        // 16, so 6 characters are taken: "K/huge". A dot in a folder name would cut the path
        // short.
        const std::string path = std::string(row.file).substr(10, std::string(row.file).find('.') - 10);
        const bool loaded = std::string(row.file).find(".template.") != std::string::npos
                                ? static_cast<bool>(Resources::LoadTemplate(path))
                                : static_cast<bool>(Resources::Load<Kinds>(path));
        EXPECT_FALSE(loaded);
        EXPECT_EQ(Errors(), row.error + "\n");
    }
    // A failed load leaves no entry behind, neither for a template nor for a data asset.
    EXPECT_EQ(Resources::CachedCount(), 0u);
}

// A template of aGenerations generations of children below its root, each named "n".
Json Generations(int aGenerations) {
    Json node = {{"name", "n"}};
    // The tree grows from the leaf upwards, each pass wrapping it in a new parent. Generations(2)
    // is a root, a child and a grandchild, so the object count is one more than aGenerations.
    for (int i = 0; i < aGenerations; ++i) node = Json{{"name", "n"}, {"children", Json::array({std::move(node)})}};
    return node;
}

TEST_F(DataFileInputTest, AnObjectTreeIsReadWithoutRecursionAndNestsAtMostSixtyFourGenerations) {
    // Each generation adds an array and an object, so 64 of them make 129 JSON levels, more than
    // ReadJson takes. The tree is therefore handed over as a built document, not as text.
    auto deepest = ObjectTree::ParseTemplate(Generations(ObjectTree::kMaxDepth), "ok.template.json");
    ASSERT_TRUE(deepest) << deepest.error();
    EXPECT_EQ(deepest.value()->objects().size(), static_cast<std::size_t>(ObjectTree::kMaxDepth + 1));
    EXPECT_EQ(deepest.value()->objects().back().depth, ObjectTree::kMaxDepth);

    // Made in code, past any file's limit: refused at the first generation too many.
    for (const int generations : {ObjectTree::kMaxDepth + 1, 20000}) {
        SCOPED_TRACE(generations);
        auto tree = ObjectTree::ParseTemplate(Generations(generations), "deep.template.json");
        ASSERT_FALSE(tree);
        // The path names the object whose children are refused, not the children: the root and 64
        // more names, whether 65 or 20000 generations were given.
        std::string path = "n";
        for (int i = 0; i < ObjectTree::kMaxDepth; ++i) path += "/n";
        EXPECT_EQ(tree.error(), "deep.template.json: object \"" + path + "\": children are nested deeper than 64 generations");
    }
}

TEST_F(DataFileInputTest, ATreeKeepsFileOrderDepthFirst) {
    auto tree = ObjectTree::ParseTemplate(Json::parse(R"({"name": "R", "children": [
        {"name": "A", "children": [{"name": "A1"}, {"name": "A2", "children": [{"name": "A2x"}]}]},
        {"name": "B"}]})"),
                                          "order.template.json");
    ASSERT_TRUE(tree) << tree.error();
    std::vector<std::string> paths;
    std::vector<int> parents;
    for (const ObjectDecl& object : tree.value()->objects()) {
        paths.push_back(object.path);
        parents.push_back(object.parent);
    }
    EXPECT_EQ(paths, (std::vector<std::string>{"R", "R/A", "R/A/A1", "R/A/A2", "R/A/A2/A2x", "R/B"}));
    // Parents are indices into the same list, with -1 for the root. A2x at index 4 points to 3,
    // which is R/A/A2, and a parent stands before its children.
    EXPECT_EQ(parents, (std::vector<int>{-1, 0, 1, 1, 3, 0}));
}

} // namespace
