#pragma once
// The framework's random ranges over the engine's uniform value v in [0, 1] (Platform::Random).
// Its integer rule differs from the engine's own: Range(aLower, aUpper) on integers rounds
// (aUpper - aLower) * v to the nearest whole number with halves to even, so the upper bound is
// included and the two ends are drawn half as often as the values between them. Callers pick the
// one their behaviour names; the two are deliberately not unified.
#include <type_traits>

namespace Hivekit::Utils {

class KivRandom {
public:
    // aLower + (aUpper - aLower) * v.
    static float RangeFloat(float aLower, float aUpper);
    // aLower + round_half_even(float(aUpper - aLower) * v): Range(0, 1) is 1 only for v above 0.5.
    static int RangeInt(int aLower, int aUpper);

    // Two integers draw an int, anything else a float (so Range(0, 1.5f) is a float draw).
    template <class A, class B>
        requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B>
    static auto Range(A aLower, B aUpper) {
        if constexpr (std::is_integral_v<A> && std::is_integral_v<B>)
            return RangeInt(static_cast<int>(aLower), static_cast<int>(aUpper));
        else
            return RangeFloat(static_cast<float>(aLower), static_cast<float>(aUpper));
    }
};

} // namespace Hivekit::Utils
