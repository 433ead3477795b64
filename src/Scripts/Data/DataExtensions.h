#pragma once
// The save's converters between engine values and the plain records that the save stores, and
// the JSON reader and writer for those records. A namespace rather than a class so the other
// helpers of the same family can live in headers of their own.
#include "Platform/Core/Result.h"
#include "Platform/Math/Vector.h"
#include "Platform/Serialization/Json.h"
#include "Scripts/Data/DataJson.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Zumbrat::DataExtensions {

inline Vector3Data AsVectorData(const Platform::Vector3& aVector) { return {aVector.x, aVector.y, aVector.z}; }
inline Platform::Vector3 AsVector(const Vector3Data& aData) { return {aData.X, aData.Y, aData.Z}; }

inline QuaternionData AsQuaternionData(const Platform::Quaternion& aRotation) {
    return {aRotation.x, aRotation.y, aRotation.z, aRotation.w};
}
inline Platform::Quaternion AsQuaternion(const QuaternionData& aData) {
    return Platform::Quaternion(aData.W, aData.X, aData.Y, aData.Z); // glm takes w first
}

// The JSON text of a plain record, fields in declared order.
template <class T>
std::string ToJson(const T& aRecord) {
    return nlohmann::ordered_json(aRecord).dump();
}

// The record read from JSON text. Empty text is no record (none, and no error); text that is
// not JSON (nested too deep or holding a number out of range included), not an object, or holds
// a field of the wrong type fails with the reason. Missing fields keep the record's defaults.
// Never throws.
template <class T>
Platform::Result<std::optional<T>> ToDeserialized(std::string_view aJson) {
    if (aJson.empty()) return std::optional<T>();
    Platform::Result<Platform::Json> tree = Platform::ReadJson(aJson, "the record");
    if (!tree) return Platform::Fail(tree.error());
    try {
        if (!tree->is_object()) throw DataFormatError(std::string("expected an object, found ") + tree->type_name());
        T record{};
        from_json(tree.value(), record);
        return std::optional<T>(std::move(record));
    } catch (const std::exception& error) {
        return Platform::Fail(error.what());
    }
}

// Grows aDatas by one element and stores aData in the new last slot; the caller's array is the
// longer one afterwards (an empty array becomes one of one element).
template <class T, class U>
void AddData(std::vector<T>& aDatas, U&& aData) {
    aDatas.push_back(std::forward<U>(aData));
}

} // namespace Zumbrat::DataExtensions
