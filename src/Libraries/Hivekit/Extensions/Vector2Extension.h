#pragma once
// Small value helpers on 2D vectors.
#include "Platform/Math/Mathf.h"
#include "Platform/Math/Vector.h"

#include <cmath>

namespace Hivekit::Extensions::Vector2Extension {

inline Platform::Vector2 SetX(Platform::Vector2 aVector, float aValue) {
    aVector.x = aValue;
    return aVector;
}

inline Platform::Vector2 SetY(Platform::Vector2 aVector, float aValue) {
    aVector.y = aValue;
    return aVector;
}

// Nearest whole numbers, halves to even (2.5 -> 2, 3.5 -> 4).
inline Platform::Vector2 Round(Platform::Vector2 aVector) {
    return {Platform::Mathf::Round(aVector.x), Platform::Mathf::Round(aVector.y)};
}

// Fractions dropped toward zero (-1.5 -> -1), not the mathematical floor.
inline Platform::Vector2 Floor(Platform::Vector2 aVector) { return {std::trunc(aVector.x), std::trunc(aVector.y)}; }

} // namespace Hivekit::Extensions::Vector2Extension
