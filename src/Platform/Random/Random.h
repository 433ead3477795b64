#pragma once
// The engine's random numbers: one injectable and seedable source per context.
//
//   Platform::Random::Value()          uniform in [0, 1], both ends included
//   Platform::Random::Range(2.0f, 5)   a float in [2, 5], both ends included (any float argument)
//   Platform::Random::Range(0, 3)      an int in 0, 1, 2: the top is excluded; when max <= min the
//                                      result is min (Range(0, 0) = 0, Range(1, 0) = 1)
//   Platform::Random::InitState(seed)  restarts the current source's sequence
//   Platform::Random::SetSource(src)   installs another source (tests: ScriptedRandom)
//
// Every draw takes its values from Value() of the current source, so a scripted source decides
// exactly what each draw returns. The default source is an XorShiftRandom made at first use in
// each context from DefaultSeed(): the STUBWERK_SEED environment variable when it holds a whole
// number, so a run can be repeated exactly, otherwise a seed from the system.
// The framework's own KivRandom has different integer rules and is not this class.
#include "Platform/Math/Vector.h"
#include "Platform/Random/IRandomSource.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>

namespace Platform {

class Random {
public:
    static float Value();
    static float value() { return Value(); }

    // C# overload rules: two integers draw an int, anything else a float.
    template <class A, class B>
        requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B>
    static auto Range(A aMin, B aMax) {
        if constexpr (std::is_integral_v<A> && std::is_integral_v<B>)
            return RangeInt(static_cast<int>(aMin), static_cast<int>(aMax));
        else
            return RangeFloat(static_cast<float>(aMin), static_cast<float>(aMax));
    }
    // aMin * (1 - v) + aMax * v, so v = 0 and v = 1 give the ends exactly.
    static float RangeFloat(float aMin, float aMax);
    // aMin + floor(v * (aMax - aMin)), kept below aMax; aMin when aMax <= aMin.
    static int RangeInt(int aMin, int aMax);

    static void InitState(std::int32_t aSeed);

    // A point on the unit sphere's surface (two draws), inside the ball (three draws), inside
    // the unit circle (two draws). None loops, so scripted sources stay predictable.
    static Vector3 onUnitSphere();
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();

    // Installs a source; null puts back a fresh default one.
    static void SetSource(std::shared_ptr<IRandomSource> aSource);
    static IRandomSource& Source();

    // The seed of every fresh default generator: STUBWERK_SEED when it parses, else from the
    // system. Other generators of the game that must repeat with a run take theirs from here.
    static std::int32_t DefaultSeed();
    // A seed written as a whole decimal number in the 32-bit range ("-7", "123"); none for
    // anything else, an empty text or null included.
    static std::optional<std::int32_t> ParseSeed(const char* aText);
};

} // namespace Platform
