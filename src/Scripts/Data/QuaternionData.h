#pragma once
// A rotation as a plain record would store it: four named floats in x, y, z, w order.
namespace Zumbrat {

struct QuaternionData {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    float W = 0.0f;

    friend bool operator==(const QuaternionData&, const QuaternionData&) = default;
};

} // namespace Zumbrat
