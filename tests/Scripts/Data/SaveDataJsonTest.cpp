// The save record's JSON: exact default text and key order, round trip, and lenient and strict
// reading.
#include "Scripts/Data/DataExtensions.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using namespace Zumbrat;

// The save record is turned into text and back through DataExtensions, with no store involved.
// Writing is held to an exact text, since the order of keys and the form of numbers are part of
// the format. Reading is lenient about absent or extra keys but refuses wrong types and numbers
// out of range. A read has two layers: the outer result fails with a reason, and the inner
// optional is empty when there was no text at all, which is why good records are reached with two
// dereferences.
constexpr const char* kDefaultJson =
    R"({"Money":0,"CurrentLevelIndex":0,"TutorLobbyShowed":false,)"
    R"("Upgrades":[{"LevelIndex":0,"SizeLevel":1,"TimeLevel":1,"ExperienceLevel":1,)"
    R"("LastLevelScale":{"X":0.0,"Y":0.0,"Z":0.0}}],"Currencies":[{"Currency":1,"Count":0}]})";

TEST(SaveDataJsonTest, DefaultRecordHasTheFirstStartValuesInDeclaredOrder) {
    const SaveData fresh;
    EXPECT_EQ(DataExtensions::ToJson(fresh), kDefaultJson);
}

TEST(SaveDataJsonTest, EveryFieldRoundTrips) {
    SaveData data;
    data.Money = -5;
    data.CurrentLevelIndex = 3;
    data.TutorLobbyShowed = true;
    // A new record already holds one upgrade and one currency, so each list now has two entries
    // and the round trip covers lists as well as single fields.
    data.Upgrades.push_back({3, 2, 4, 5, {1.25f, 0.1f, -7.0f}});
    data.Currencies.push_back({Currency::None, 17});
    data.Currencies[0].Count = 2147483647;
    const std::string text = DataExtensions::ToJson(data);
    // Floats are written in their short form: 0.1 rather than the longer digits it would show as a
    // double, and -7 keeps its ".0".
    EXPECT_NE(text.find(R"("LastLevelScale":{"X":1.25,"Y":0.1,"Z":-7.0})"), std::string::npos) << text;
    const auto back = DataExtensions::ToDeserialized<SaveData>(text);
    ASSERT_TRUE(back) << back.error();
    ASSERT_TRUE(back->has_value());
    EXPECT_EQ(**back, data);
}

TEST(SaveDataJsonTest, MissingFieldsKeepDefaultsAndUnknownKeysAreIgnored) {
    const auto data = DataExtensions::ToDeserialized<SaveData>(
        R"({"CurrentLevelIndex":-2,"Extra":[1,2],"Upgrades":[{"LevelIndex":4,"LastLevelScale":null}]})");
    ASSERT_TRUE(data) << data.error();
    ASSERT_TRUE(data->has_value());
    const SaveData& record = **data;
    EXPECT_EQ(record.CurrentLevelIndex, -2); // kept as it is; the level flow deals with it
    EXPECT_EQ(record.Money, 0);
    ASSERT_EQ(record.Upgrades.size(), 1u);
    // The list in the text replaces the default one instead of adding to it, so there is one
    // entry, not two. Its absent levels fall back to 1, and the null scale counts as absent.
    EXPECT_EQ(record.Upgrades[0], (UpgradeData{4, 1, 1, 1, {}}));
    EXPECT_EQ(record.Currencies, SaveData{}.Currencies);
}

// The cases cover broken syntax, a root that is not an object, wrong types at each depth, a
// fraction or too large a number for an int, and floats out of range. 1e300 still fits a double
// but not a float, while 1e400 fits neither.
TEST(SaveDataJsonTest, UnreadableTextGivesNoneWithAReason) {
    const char* cases[] = {
        "not json", R"({"Money":)", "[1,2]", "42", R"({"Money":"lots"})", R"({"Money":1.5})",
        R"({"Money":99999999999})", R"({"TutorLobbyShowed":1})", R"({"Upgrades":{}})", R"({"Upgrades":[3]})",
        R"({"Upgrades":[{"LastLevelScale":[0,0,0]}]})", R"({"Currencies":[{"Currency":"Coins"}]})",
        R"({"Upgrades":[{"LastLevelScale":{"X":1e300,"Y":0,"Z":0}}]})", R"({"Upgrades":[{"LastLevelScale":{"Y":-1e39}}]})",
        R"({"Money":1e400})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const auto record = DataExtensions::ToDeserialized<SaveData>(text);
        EXPECT_FALSE(record);
        EXPECT_FALSE(record.error().empty());
    }
    // The 100000 open brackets must end in an ordinary error at the depth limit, not in a
    // recursion that uses up the stack.
    const std::string deep = R"({"Upgrades":)" + std::string(100000, '[');
    EXPECT_EQ(DataExtensions::ToDeserialized<SaveData>(deep).error(), "the record: line 1: nested deeper than 128 levels");
    const auto empty = DataExtensions::ToDeserialized<SaveData>("");
    ASSERT_TRUE(empty); // empty text is no record, not an error
    EXPECT_FALSE(empty->has_value());
}

TEST(SaveDataJsonTest, TheLargestFloatRoundTripsAndNothingPastItReads) {
    SaveData data;
    data.Upgrades[0].LastLevelScale = {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), 0.0f};
    const auto back = DataExtensions::ToDeserialized<SaveData>(DataExtensions::ToJson(data));
    ASSERT_TRUE(back) << back.error();
    ASSERT_TRUE(back->has_value());
    EXPECT_EQ(**back, data);
    // The largest float is about 3.4028e38, so 3.5e38 lies just past it though it is a normal
    // double.
    const auto past = DataExtensions::ToDeserialized<SaveData>(R"({"Upgrades":[{"LastLevelScale":{"X":3.5e38}}]})");
    EXPECT_FALSE(past);
    const std::string reason = past.error();
    EXPECT_NE(reason.find("a 32-bit float"), std::string::npos) << reason;
}

TEST(SaveDataJsonTest, ConvertersKeepComponentOrder) {
    const Platform::Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(DataExtensions::AsVectorData(v), (Vector3Data{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(DataExtensions::AsVector(DataExtensions::AsVectorData(v)), v);
    const Platform::Quaternion q(0.5f, 0.1f, 0.2f, 0.3f); // w, x, y, z
    // The constructor takes w first but the data record keeps it last, so 0.5 moves from the front
    // to the end.
    EXPECT_EQ(DataExtensions::AsQuaternionData(q), (QuaternionData{0.1f, 0.2f, 0.3f, 0.5f}));
    EXPECT_EQ(DataExtensions::AsQuaternion(DataExtensions::AsQuaternionData(q)), q);
    const Vector3Data d{4.0f, 5.0f, 6.0f};
    EXPECT_EQ(d.Clone(), d);
}

} // namespace
