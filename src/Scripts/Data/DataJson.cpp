#include "Scripts/Data/DataJson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <utility>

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

// One key of a record's JSON: its name and the member it holds. Each record lists its keys once,
// in declared order, and both writing and reading walk that one list.
template <class C, class M>
struct Key {
    const char* name;
    M C::*member;
};

template <class Record>
struct Keys; // no definition: a record without a key list is not written or read

template <>
struct Keys<Vector3Data> {
    static constexpr auto kList = std::tuple{Key{"X", &Vector3Data::X}, Key{"Y", &Vector3Data::Y},
                                             Key{"Z", &Vector3Data::Z}};
};
template <>
struct Keys<QuaternionData> {
    static constexpr auto kList = std::tuple{Key{"X", &QuaternionData::X}, Key{"Y", &QuaternionData::Y},
                                             Key{"Z", &QuaternionData::Z}, Key{"W", &QuaternionData::W}};
};
template <>
struct Keys<UpgradeData> {
    static constexpr auto kList =
        std::tuple{Key{"LevelIndex", &UpgradeData::LevelIndex}, Key{"SizeLevel", &UpgradeData::SizeLevel},
                   Key{"TimeLevel", &UpgradeData::TimeLevel}, Key{"ExperienceLevel", &UpgradeData::ExperienceLevel},
                   Key{"LastLevelScale", &UpgradeData::LastLevelScale}};
};
template <>
struct Keys<CurrencyData> {
    static constexpr auto kList = std::tuple{Key{"Currency", &CurrencyData::Currency}, Key{"Count", &CurrencyData::Count}};
};
template <>
struct Keys<SaveData> {
    static constexpr auto kList =
        std::tuple{Key{"Money", &SaveData::Money}, Key{"CurrentLevelIndex", &SaveData::CurrentLevelIndex},
                   Key{"TutorLobbyShowed", &SaveData::TutorLobbyShowed}, Key{"Upgrades", &SaveData::Upgrades},
                   Key{"Currencies", &SaveData::Currencies}};
};

template <class T>
concept Record = requires { Keys<T>::kList; };

template <Record R>
Json WriteRecord(const R& aRecord);

Json WriteValue(int aValue) { return aValue; }
Json WriteValue(bool aValue) { return aValue; }
Json WriteValue(float aValue) { return JsonFloat(aValue); }
Json WriteValue(Currency aValue) { return static_cast<int>(aValue); } // enums as their numbers
template <Record R>
Json WriteValue(const R& aValue) {
    return WriteRecord(aValue);
}
template <Record R>
Json WriteValue(const std::deque<R>& aList) {
    Json array = Json::array();
    for (const auto& record : aList) array.push_back(WriteRecord(record));
    return array;
}

template <Record R>
Json WriteRecord(const R& aRecord) {
    Json object = Json::object();
    std::apply([&](const auto&... aKeys) { ((object[aKeys.name] = WriteValue(aRecord.*(aKeys.member))), ...); },
               Keys<R>::kList);
    return object;
}

template <Record R>
void ReadRecord(const Json& aObject, R& aOut);

void ReadValue(const Json& aValue, const char* aKey, int& aOut) {
    if (aValue.is_number_unsigned()) {
        const auto n = aValue.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) Fail(aKey, "a 32-bit integer", aValue);
        aOut = static_cast<int>(n);
    } else if (aValue.is_number_integer()) {
        const auto n = aValue.get<std::int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            Fail(aKey, "a 32-bit integer", aValue);
        aOut = static_cast<int>(n);
    } else {
        Fail(aKey, "an integer", aValue);
    }
}

void ReadValue(const Json& aValue, const char* aKey, float& aOut) {
    if (!aValue.is_number()) Fail(aKey, "a number", aValue);
    const double number = aValue.get<double>();
    // A number that would round past the largest float is not a float (it would read as
    // infinite); the largest float itself, as written above, still reads back.
    constexpr double kPastTheLargestFloat = 0x1.ffffffp127;
    if (std::fabs(number) >= kPastTheLargestFloat) Fail(aKey, "a 32-bit float", aValue);
    aOut = static_cast<float>(number);
}

void ReadValue(const Json& aValue, const char* aKey, bool& aOut) {
    if (!aValue.is_boolean()) Fail(aKey, "true or false", aValue);
    aOut = aValue.get<bool>();
}

void ReadValue(const Json& aValue, const char* aKey, Currency& aOut) {
    int number = static_cast<int>(aOut);
    ReadValue(aValue, aKey, number);
    aOut = static_cast<Currency>(number); // any stored number is kept, named or not
}

template <Record R>
void ReadValue(const Json& aValue, const char* aKey, R& aOut) {
    if (!aValue.is_object()) Fail(aKey, "an object", aValue);
    ReadRecord(aValue, aOut);
}

template <Record R>
void ReadValue(const Json& aValue, const char* aKey, std::deque<R>& aOut) {
    if (!aValue.is_array()) Fail(aKey, "an array", aValue);
    std::deque<R> list;
    for (const auto& element : aValue) {
        if (!element.is_object()) Fail(aKey, "an array of objects", element);
        R record;
        ReadRecord(element, record);
        list.push_back(record);
    }
    aOut = std::move(list);
}

template <Record R>
void ReadRecord(const Json& aObject, R& aOut) {
    if (!aObject.is_object()) throw DataFormatError(std::string("expected an object, found ") + aObject.type_name());
    const auto readKey = [&](const auto& aKey) {
        const auto it = aObject.find(aKey.name);
        // A missing (or null) field keeps the record's default.
        if (it == aObject.end() || it->is_null()) return;
        ReadValue(*it, aKey.name, aOut.*(aKey.member));
    };
    std::apply([&](const auto&... aKeys) { (readKey(aKeys), ...); }, Keys<R>::kList);
}

} // namespace

void to_json(Json& aJson, const Vector3Data& aData) { aJson = WriteRecord(aData); }
void from_json(const Json& aJson, Vector3Data& aData) { ReadRecord(aJson, aData); }
void to_json(Json& aJson, const QuaternionData& aData) { aJson = WriteRecord(aData); }
void from_json(const Json& aJson, QuaternionData& aData) { ReadRecord(aJson, aData); }
void to_json(Json& aJson, const UpgradeData& aData) { aJson = WriteRecord(aData); }
void from_json(const Json& aJson, UpgradeData& aData) { ReadRecord(aJson, aData); }
void to_json(Json& aJson, const CurrencyData& aData) { aJson = WriteRecord(aData); }
void from_json(const Json& aJson, CurrencyData& aData) { ReadRecord(aJson, aData); }
void to_json(Json& aJson, const SaveData& aData) { aJson = WriteRecord(aData); }
void from_json(const Json& aJson, SaveData& aData) { ReadRecord(aJson, aData); }

} // namespace Zumbrat
