#pragma once
// A vector as the save record stores it: three named floats.
namespace Zumbrat {

struct Vector3Data {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    Vector3Data Clone() const { return *this; }
    friend bool operator==(const Vector3Data&, const Vector3Data&) = default;
};

} // namespace Zumbrat
