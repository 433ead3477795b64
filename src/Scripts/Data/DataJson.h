#pragma once
// JSON of the save's plain records: the fields in declared order, nested records as objects,
// lists as arrays, enums as numbers, floats in their shortest exact form, never culture-bound.
//
// Reading is strict about what is there and lenient about what is not: a missing (or null)
// field keeps the record's default, an unknown key is ignored, and a field of the wrong type
// (text for a number, a fraction for an integer, an integer out of range) makes the whole read
// fail with DataFormatError, so a damaged record is never half-applied.
#include "Scripts/Data/CurrencyData.h"
#include "Scripts/Data/QuaternionData.h"
#include "Scripts/Data/SaveData.h"
#include "Scripts/Data/UpgradeData.h"
#include "Scripts/Data/Vector3Data.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Zumbrat {

class DataFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void to_json(nlohmann::ordered_json& aJson, const Vector3Data& aData);
void from_json(const nlohmann::ordered_json& aJson, Vector3Data& aData);
void to_json(nlohmann::ordered_json& aJson, const QuaternionData& aData);
void from_json(const nlohmann::ordered_json& aJson, QuaternionData& aData);
void to_json(nlohmann::ordered_json& aJson, const UpgradeData& aData);
void from_json(const nlohmann::ordered_json& aJson, UpgradeData& aData);
void to_json(nlohmann::ordered_json& aJson, const CurrencyData& aData);
void from_json(const nlohmann::ordered_json& aJson, CurrencyData& aData);
void to_json(nlohmann::ordered_json& aJson, const SaveData& aData);
void from_json(const nlohmann::ordered_json& aJson, SaveData& aData);

} // namespace Zumbrat
