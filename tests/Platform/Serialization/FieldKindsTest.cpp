/*
 * Each test writes small data asset files into a temporary assets folder, loads them through
 * Resources and checks either the typed fields or the logged error. Most loads go through
 * LoadWith, which wraps a snippet of fields in a complete asset file, so the tables need to hold
 * only the JSON that matters. The loads share a resource cache and a message log: a row that
 * succeeds needs a file name of its own, while failing rows can reuse one name as long as the log
 * is cleared between them.
 */
#include "DataTestTypes.h"

#include "Platform/Loading/Resources.h"
#include "Platform/Math/QuaternionMath.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Platform;
using DataTests::Kinds;
using DataTests::Mode;

namespace {

struct KindRow {
    const char* field;
    const char* json;
    // The check returns void because the ASSERT macros need that. A failed ASSERT leaves only this
    // function, so the remaining rows still run.
    std::function<void(const Kinds&)> check;
};

class FieldKindsTest : public DataTests::DataFixture {
protected:
    void SetUp() override {
        // The base has to go first: it sets the root folder that Write uses and registers the
        // types the files name.
        DataFixture::SetUp();
        // These three files are the targets of the reference rows. The root object is "Box" and
        // the file is "box", so a mix-up between the two names shows.
        Write("Resources/T/box.template.json", R"({"name": "Box"})");
        Write("Resources/Texts/readme.txt", "hello\n");
        Write("Resources/K/other.asset.json", R"({"type": "DataTests.Kinds", "fields": {"title": "other"}})");
    }
    // aFields is pasted in as it stands and must be a whole JSON object, though its values may be
    // wrong on purpose. The file is overwritten on each call, but a loaded asset is shared through
    // the cache, so reuse a name only after a failed load.
    Ref<Kinds> LoadWith(const std::string& aFields, const std::string& aName = "row") {
        Write("Resources/K/" + aName + ".asset.json", R"({"type": "DataTests.Kinds", "fields": )" + aFields + "}");
        return Resources::Load<Kinds>("K/" + aName);
    }
};

TEST_F(FieldKindsTest, EveryKindReadsItsValue) {
    // Some fields take more than one form. Three numbers for a rotation are Euler angles in
    // degrees; four are a quaternion with w last, brought to unit length, so [0, 0, 0, 2] is the
    // identity. A colour of three numbers gets alpha 1. A float also takes a whole number, and 255
    // is the largest value an 8-bit field can hold.
    const std::vector<KindRow> rows = {
        {"flag", "true", [](const Kinds& k) { EXPECT_TRUE(k.flag); }},
        {"number", "-7", [](const Kinds& k) { EXPECT_EQ(k.number, -7); }},
        {"small", "255", [](const Kinds& k) { EXPECT_EQ(k.small, 255); }},
        {"ratio", "0.25", [](const Kinds& k) { EXPECT_EQ(k.ratio, 0.25f); }},
        {"ratio", "3", [](const Kinds& k) { EXPECT_EQ(k.ratio, 3.0f); }},
        {"precise", "0.1", [](const Kinds& k) { EXPECT_EQ(k.precise, 0.1); }},
        {"title", R"("Stage \u00fc")", [](const Kinds& k) { EXPECT_EQ(k.title, "Stage \xC3\xBC"); }},
        {"v2", "[1, 2]", [](const Kinds& k) { EXPECT_EQ(k.v2, Vector2(1, 2)); }},
        {"v3", "[1, 2.5, -3]", [](const Kinds& k) { EXPECT_EQ(k.v3, Vector3(1, 2.5f, -3)); }},
        {"v4", "[1, 2, 3, 4]", [](const Kinds& k) { EXPECT_EQ(k.v4, Vector4(1, 2, 3, 4)); }},
        {"cells", "[512, -3]", [](const Kinds& k) { EXPECT_EQ(k.cells, Vector2Int(512, -3)); }},
        {"turn", "[0, 90, 0]",
         [](const Kinds& k) { EXPECT_TRUE(QuaternionMath::ApproxEqual(k.turn, QuaternionMath::Euler(0, 90, 0))); }},
        {"turn", "[0, 0, 0, 2]", [](const Kinds& k) { EXPECT_EQ(k.turn, QuaternionMath::Identity()); }},
        {"tint", "[1, 0.5, 0]", [](const Kinds& k) { EXPECT_TRUE(k.tint.ExactlyEquals(Color(1, 0.5f, 0, 1))); }},
        {"tint", "[0, 0, 0, 0.25]", [](const Kinds& k) { EXPECT_TRUE(k.tint.ExactlyEquals(Color(0, 0, 0, 0.25f))); }},
        {"curve", R"([{"time": 1, "value": 1, "inTangent": 1}, {"time": 0, "value": 0, "outTangent": 1}])",
         [](const Kinds& k) {
             ASSERT_EQ(k.curve.length(), 2u);
             // The key's missing inTangent reads as 0.
             EXPECT_EQ(k.curve[0], Keyframe(0, 0, 0, 1)); // sorted by time
             // Both tangents facing this segment are 1, the slope from (0, 0) to (1, 1), so the
             // curve is a straight line there and gives 0.5 halfway.
             EXPECT_EQ(k.curve.Evaluate(0.5f), 0.5f);
         }},
        {"mode", R"("Auto")", [](const Kinds& k) { EXPECT_EQ(k.mode, Mode::Auto); }},
        {"numbers", "[1, 2, 3]", [](const Kinds& k) { EXPECT_EQ(k.numbers, (std::vector<int>{1, 2, 3})); }},
        {"numbers", "[]", [](const Kinds& k) { EXPECT_TRUE(k.numbers.empty()); }},
        {"modes", R"(["On", "Off"])", [](const Kinds& k) { EXPECT_EQ(k.modes, (std::vector<Mode>{Mode::On, Mode::Off})); }},
        {"item", R"({"name": "a", "count": 2})",
         [](const Kinds& k) {
             EXPECT_EQ(k.item.name, "a");
             EXPECT_EQ(k.item.count, 2);
         }},
        {"items", R"([{"name": "x"}, {"count": 3, "prefab": "T/box"}])",
         [](const Kinds& k) {
             ASSERT_EQ(k.items.size(), 2u);
             EXPECT_EQ(k.items[0].name, "x");
             EXPECT_EQ(k.items[0].count, 0); // absent fields keep their defaults
             EXPECT_EQ(k.items[1].count, 3);
             ASSERT_TRUE(k.items[1].prefab);
             // rootName() comes from the "name" inside the file, whereas name() is taken from the
             // file name.
             EXPECT_EQ(k.items[1].prefab->rootName(), "Box");
         }},
        {"prefab", R"("T/box")",
         [](const Kinds& k) {
             ASSERT_TRUE(k.prefab);
             EXPECT_EQ(k.prefab->name(), "box");
         }},
        {"prefab", "null", [](const Kinds& k) { EXPECT_TRUE(k.prefab.IsEmpty()); }},
        {"notes", R"("Texts/readme")",
         [](const Kinds& k) {
             ASSERT_TRUE(k.notes);
             EXPECT_EQ(k.notes->text(), "hello\n");
         }},
        {"other", R"("K/other")",
         [](const Kinds& k) {
             // Loading the outer asset also loads the one it refers to, through the same reader.
             ASSERT_TRUE(k.other);
             EXPECT_EQ(k.other->title, "other");
         }},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.field) + " = " + row.json);
        // The counter gives each row its own file, row0, row1 and so on. Under a shared name a
        // later row could get an earlier row's asset from the cache. The first row's fields become
        // {"flag": true}.
        auto kinds = LoadWith(std::string(R"({")") + row.field + R"(": )" + row.json + "}", "row" + std::to_string(n++));
        ASSERT_TRUE(kinds) << Errors();
        row.check(*kinds);
    }
    // The log is not cleared inside the loop, so this covers all the rows: a value that reads well
    // logs no error.
    EXPECT_EQ(Errors(), "");
}

TEST_F(FieldKindsTest, AnAssetIsSharedThroughTheCacheAndNamedAfterItsFile) {
    auto a = LoadWith(R"({"number": 1})", "shared");
    auto b = Resources::Load<Kinds>("K/shared");
    ASSERT_TRUE(a);
    // Equal references mean one shared object, not two assets with the same values.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->name(), "shared");
    EXPECT_TRUE(Resources::IsCached("K/shared", ResourceKind::Data));
}

struct BadRow {
    const char* fields;
    std::vector<std::string> expected; // parts of the one error
};

TEST_F(FieldKindsTest, BadValuesFailTheWholeAssetNamingFileAndField) {
    const std::string file = "Resources/K/bad.asset.json: DataTests.Kinds, ";
    // The numeric rows sit past what the field can hold but within what JSON can: 256 for 8 bits,
    // 3000000000 above the int maximum of 2147483647, 1e39 above the float maximum of about
    // 3.4e38. Errors inside lists and structs carry the whole way down, as in items[1].cont. The
    // "K/bad" row refers to the very file it is written to, which makes the cycle.
    const std::vector<BadRow> rows = {
        {R"({"flag": 1})", {file + "field \"flag\": expected true or false, got 1"}},
        {R"({"number": 1.5})", {file + "field \"number\": expected a whole number, got 1.5"}},
        {R"({"small": 256})", {file + "field \"small\": the whole number 256 is out of range"}},
        {R"({"number": 3000000000})", {"field \"number\": the whole number 3000000000 is out of range"}},
        {R"({"ratio": 1e39})", {"field \"ratio\": the number 1e+39 is out of range for a float"}},
        {R"({"v2": [0, -1e39]})", {"field \"v2\": the number -1e+39 is out of range for a float"}},
        {R"({"title": 5})", {"field \"title\": expected a text, got 5"}},
        {R"({"v3": [1, 2]})", {"field \"v3\": expected [x, y, z], got [1,2]"}},
        {R"({"cells": [1, 2, 3]})", {"field \"cells\": expected [x, y] of whole numbers"}},
        {R"({"cells": [1, 2.5]})", {"field \"cells[1]\": expected a whole number, got 2.5"}},
        {R"({"turn": [0, 0, 0, 0]})", {"field \"turn\": a rotation needs a non-zero quaternion"}},
        {R"({"mode": "Sideways"})", {"field \"mode\": \"Sideways\" is not a value of DataTests.Mode (Off, On, Auto)"}},
        {R"({"items": [{"name": "a"}, {"cont": 1}]})", {file + "field \"items[1].cont\": unknown field of DataTests.Item"}},
        {R"({"curve": [{"time": 0}]})", {"field \"curve[0]\": a curve key needs \"time\" and \"value\""}},
        {R"({"nope": 1})", {file + "field \"nope\": unknown field of DataTests.Kinds"}},
        {R"({"prefab": "Missing/thing"})",
         {file + "field \"prefab\": cannot load the template \"Missing/thing\": "
                 "Resources/Missing/thing.template.json: no such file"}},
        {R"({"prefab": "../escape"})", {"field \"prefab\": cannot load the template \"../escape\": refused resource path"}},
        {R"({"other": "K/bad"})", {"field \"other\": cannot load the data asset \"K/bad\"", "refers to itself (a cycle)"}},
        {R"({"prefab": 3})", {"field \"prefab\": expected a resource path or null, got 3"}},
        {R"({"number": 1, "number": 2, "numbers": {"a": 1}})", {"field \"numbers\": expected a list"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.fields);
        logs.clear();
        // One file name serves all the rows because a failed load is not cached, which the last
        // check of the loop confirms.
        EXPECT_FALSE(LoadWith(row.fields, "bad"));
        const auto errors = Messages(LogType::Error);
        // A broken reference is reported once, with its cause inside the outer asset's error. The
        // count also has to hold before errors[0] is read.
        ASSERT_EQ(errors.size(), 1u) << Errors();
        for (const auto& part : row.expected) EXPECT_NE(errors[0].find(part), std::string::npos) << errors[0];
        EXPECT_FALSE(Resources::IsCached("K/bad", ResourceKind::Data));
    }
}

TEST_F(FieldKindsTest, FileLevelProblemsNameTheFile) {
    struct Row {
        const char* text;
        const char* expected;
    };
    // DataTests.Probe is registered, so its name is found and then refused for being a component;
    // DataTests.Missing is not registered at all.
    const std::vector<Row> rows = {
        {R"({"type": "DataTests.Missing"})", "Resources/K/top.asset.json: unknown data asset type \"DataTests.Missing\""},
        {R"({"type": "DataTests.Probe"})", "\"DataTests.Probe\" is a component type, not a data asset"},
        {R"({"type": "DataTests.Kinds", "feilds": {}})", "unknown key \"feilds\" in a data asset"},
        {R"({"fields": {}})", "Resources/K/top.asset.json: a data asset needs a \"type\" name"},
        {R"({"type": "DataTests.Kinds", "fields": {"flag": tru}})", "Resources/K/top.asset.json: not valid JSON"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        logs.clear();
        Write("Resources/K/top.asset.json", row.text);
        EXPECT_FALSE(Resources::Load<Kinds>("K/top"));
        ASSERT_EQ(Messages(LogType::Error).size(), 1u) << Errors();
        EXPECT_NE(Errors().find(row.expected), std::string::npos) << Errors();
    }
    logs.clear();
    EXPECT_FALSE(Resources::Load<Kinds>("K/absent"));
    // The whole log is compared here, so a missing file gives this one line and nothing else.
    EXPECT_EQ(Errors(), "Resources: Resources/K/absent.asset.json: no such file\n");
}

TEST_F(FieldKindsTest, AFixedFileLoadsOnTheNextTry) {
    // The failure must not be remembered: the second call rewrites the same file, and its load has
    // to read the new text.
    EXPECT_FALSE(LoadWith(R"({"flag": 1})", "later"));
    auto fixed = LoadWith(R"({"flag": true})", "later");
    ASSERT_TRUE(fixed);
    EXPECT_TRUE(fixed->flag);
}

} // namespace
