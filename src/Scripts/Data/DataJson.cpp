#include "Scripts/Data/DataJson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Zumbrat {

namespace {

using Json = nlohmann::ordered_json;

// A float goes into the tree as the double nearest its shortest decimal form, so 0.1f is
// written "0.1" rather than "0.10000000149011612"; when that double would not read back as the
// same float, the float's exact value is used instead.
double JsonFloat(float aValue) {
    if (!std::isfinite(aValue)) return static_cast<double>(aValue);
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, aValue);
    double shortest = 0.0;
    const auto read = std::from_chars(buffer, written.ptr, shortest);
    if (written.ec != std::errc() || read.ec != std::errc() || static_cast<float>(shortest) != aValue)
        return static_cast<double>(aValue);
    return shortest;
}

[[noreturn]] void Fail(const char* aKey, const char* aExpected, const Json& aFound) {
    throw DataFormatError(std::string("field \"") + aKey + "\" should be " + aExpected + ", found " +
                          aFound.type_name());
}

const Json* Field(const Json& aObject, const char* aKey) {
    if (!aObject.is_object()) throw DataFormatError(std::string("expected an object, found ") + aObject.type_name());
    const auto it = aObject.find(aKey);
    if (it == aObject.end() || it->is_null()) return nullptr;
    return &*it;
}

void Read(const Json& aObject, const char* aKey, int& aOut) {
    const Json* value = Field(aObject, aKey);
    if (!value) return;
    if (value->is_number_unsigned()) {
        const auto n = value->get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) Fail(aKey, "a 32-bit integer", *value);
        aOut = static_cast<int>(n);
    } else if (value->is_number_integer()) {
        const auto n = value->get<std::int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            Fail(aKey, "a 32-bit integer", *value);
        aOut = static_cast<int>(n);
    } else {
        Fail(aKey, "an integer", *value);
    }
}

void Read(const Json& aObject, const char* aKey, float& aOut) {
    const Json* value = Field(aObject, aKey);
    if (!value) return;
    if (!value->is_number()) Fail(aKey, "a number", *value);
    const double number = value->get<double>();
    // A number that would round past the largest float is not a float (it would read as
    // infinite); the largest float itself, as written above, still reads back.
    constexpr double kPastTheLargestFloat = 0x1.ffffffp127;
    if (std::fabs(number) >= kPastTheLargestFloat) Fail(aKey, "a 32-bit float", *value);
    aOut = static_cast<float>(number);
}

void Read(const Json& aObject, const char* aKey, bool& aOut) {
    const Json* value = Field(aObject, aKey);
    if (!value) return;
    if (!value->is_boolean()) Fail(aKey, "true or false", *value);
    aOut = value->get<bool>();
}

template <class Record>
void ReadRecord(const Json& aObject, const char* aKey, Record& aOut) {
    const Json* value = Field(aObject, aKey);
    if (!value) return;
    if (!value->is_object()) Fail(aKey, "an object", *value);
    from_json(*value, aOut);
}

template <class Record>
void ReadList(const Json& aObject, const char* aKey, std::deque<Record>& aOut) {
    const Json* value = Field(aObject, aKey);
    if (!value) return;
    if (!value->is_array()) Fail(aKey, "an array", *value);
    std::deque<Record> list;
    for (const auto& element : *value) {
        if (!element.is_object()) Fail(aKey, "an array of objects", element);
        Record record;
        from_json(element, record);
        list.push_back(record);
    }
    aOut = std::move(list);
}

template <class Record>
Json WriteList(const std::deque<Record>& aList) {
    Json array = Json::array();
    for (const auto& record : aList) array.push_back(Json(record));
    return array;
}

} // namespace

void to_json(Json& aJson, const Vector3Data& aData) {
    aJson = Json::object();
    aJson["X"] = JsonFloat(aData.X);
    aJson["Y"] = JsonFloat(aData.Y);
    aJson["Z"] = JsonFloat(aData.Z);
}

void from_json(const Json& aJson, Vector3Data& aData) {
    Read(aJson, "X", aData.X);
    Read(aJson, "Y", aData.Y);
    Read(aJson, "Z", aData.Z);
}

void to_json(Json& aJson, const QuaternionData& aData) {
    aJson = Json::object();
    aJson["X"] = JsonFloat(aData.X);
    aJson["Y"] = JsonFloat(aData.Y);
    aJson["Z"] = JsonFloat(aData.Z);
    aJson["W"] = JsonFloat(aData.W);
}

void from_json(const Json& aJson, QuaternionData& aData) {
    Read(aJson, "X", aData.X);
    Read(aJson, "Y", aData.Y);
    Read(aJson, "Z", aData.Z);
    Read(aJson, "W", aData.W);
}

void to_json(Json& aJson, const UpgradeData& aData) {
    aJson = Json::object();
    aJson["LevelIndex"] = aData.LevelIndex;
    aJson["SizeLevel"] = aData.SizeLevel;
    aJson["TimeLevel"] = aData.TimeLevel;
    aJson["ExperienceLevel"] = aData.ExperienceLevel;
    aJson["LastLevelScale"] = Json(aData.LastLevelScale);
}

void from_json(const Json& aJson, UpgradeData& aData) {
    Read(aJson, "LevelIndex", aData.LevelIndex);
    Read(aJson, "SizeLevel", aData.SizeLevel);
    Read(aJson, "TimeLevel", aData.TimeLevel);
    Read(aJson, "ExperienceLevel", aData.ExperienceLevel);
    ReadRecord(aJson, "LastLevelScale", aData.LastLevelScale);
}

void to_json(Json& aJson, const CurrencyData& aData) {
    aJson = Json::object();
    aJson["Currency"] = static_cast<int>(aData.Currency);
    aJson["Count"] = aData.Count;
}

void from_json(const Json& aJson, CurrencyData& aData) {
    int currency = static_cast<int>(aData.Currency);
    Read(aJson, "Currency", currency);
    aData.Currency = static_cast<Currency>(currency); // any stored number is kept, named or not
    Read(aJson, "Count", aData.Count);
}

void to_json(Json& aJson, const SaveData& aData) {
    aJson = Json::object();
    aJson["Money"] = aData.Money;
    aJson["CurrentLevelIndex"] = aData.CurrentLevelIndex;
    aJson["TutorLobbyShowed"] = aData.TutorLobbyShowed;
    aJson["Upgrades"] = WriteList(aData.Upgrades);
    aJson["Currencies"] = WriteList(aData.Currencies);
}

void from_json(const Json& aJson, SaveData& aData) {
    Read(aJson, "Money", aData.Money);
    Read(aJson, "CurrentLevelIndex", aData.CurrentLevelIndex);
    Read(aJson, "TutorLobbyShowed", aData.TutorLobbyShowed);
    ReadList(aJson, "Upgrades", aData.Upgrades);
    ReadList(aJson, "Currencies", aData.Currencies);
}

} // namespace Zumbrat
