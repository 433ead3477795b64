#pragma once
// A leaf of the JSON tree: its value is the text in Value().
#include "Libraries/Hivekit/Json/KivJSONItem.h"

namespace Hivekit::Json {

class KivJSONData final : public KivJSONItem {
public:
    explicit KivJSONData(std::string aValue) { _value = std::move(aValue); }
    explicit KivJSONData(const char* aValue) { _value = aValue; }
    explicit KivJSONData(int aValue) { SetAsInt(aValue); }
    explicit KivJSONData(float aValue) { SetAsFloat(aValue); }
    explicit KivJSONData(double aValue) { SetAsDouble(aValue); }
    explicit KivJSONData(bool aValue) { SetAsBool(aValue); }
    explicit KivJSONData(const Platform::Vector2& aValue) { SetAsVector2(aValue); }
    explicit KivJSONData(const Platform::Vector3& aValue) { SetAsVector3(aValue); }
    explicit KivJSONData(const Platform::Quaternion& aValue) { SetAsQuaternion(aValue); }
    explicit KivJSONData(const Platform::Color& aValue) { SetAsColor(aValue); }

    // A text that is exactly its own integer's text is written bare, everything else quoted.
    std::string ToString() const override;
    std::string Export(const std::string& aPrefix) const override { (void)aPrefix; return ToString(); }
    // The first of int, float, double and bool whose text reproduces Value() exactly, else text.
    void Serialize(KivJSONByteWriter& aWriter) const override;
};

} // namespace Hivekit::Json
