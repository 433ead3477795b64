#pragma once
// The save's converters between engine values and the plain records that the save stores, and
// the JSON reader and writer for those records. A namespace rather than a class so the other
// helpers of the same family can live in headers of their own.
#include "Platform/Math/Vector.h"
#include "Scripts/Data/DataJson.h"

#include <optional>
#include <string>
#include <string_view>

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

// The record read from JSON text. Empty text gives none without an error; text that is not
// JSON, not an object, or holds a field of the wrong type gives none and, when aError is
// given, the reason. Missing fields keep the record's defaults. Never throws.
template <class T>
std::optional<T> ToDeserialized(std::string_view aJson, std::string* aError = nullptr) {
    if (aJson.empty()) return std::nullopt;
    try {
        const auto tree = nlohmann::ordered_json::parse(aJson.begin(), aJson.end());
        if (!tree.is_object()) throw DataFormatError(std::string("expected an object, found ") + tree.type_name());
        T record{};
        from_json(tree, record);
        return record;
    } catch (const std::exception& error) {
        if (aError) *aError = error.what();
        return std::nullopt;
    }
}

} // namespace Zumbrat::DataExtensions
