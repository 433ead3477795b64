/*
 * Turns the values of one source into floats, ints and points on or in a sphere or circle.
 * Everything reaches that source through Current(), which looks it up in the active context and
 * creates it when absent, so no setup call is needed. The order of draws matters: swapping two
 * changes the results of a seeded run.
 */
#include "Platform/Random/Random.h"

#include "Platform/Core/Context.h"
#include "Platform/Math/Mathf.h"
#include "Platform/Random/XorShiftRandom.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>

namespace Platform {
namespace {

std::shared_ptr<IRandomSource> MakeDefault() { return std::make_shared<XorShiftRandom>(Random::DefaultSeed()); }

struct RandomState {
    std::shared_ptr<IRandomSource> source;
};

std::shared_ptr<IRandomSource>& Current() {
    auto& source = Context::Current().Get<RandomState>().source;
    if (!source) source = MakeDefault();
    return source;
}

} // namespace

float Random::Value() { return Current()->Value(); }

float Random::RangeFloat(float aMin, float aMax) {
    const float v = Value();
    return aMin * (1.0f - v) + aMax * v;
}

int Random::RangeInt(int aMin, int aMax) {
    // An empty range returns before drawing, so it does not advance the sequence.
    if (aMax <= aMin) return aMin;
    // 64 bits, since two ints can lie 2^32 - 1 apart. For (0, 3), v = 0.5 gives floor(1.5) = 1.
    const std::int64_t span = static_cast<std::int64_t>(aMax) - aMin;
    const double v = Mathf::Clamp01(Value()); // a source outside [0, 1] must not leave the range
    std::int64_t offset = static_cast<std::int64_t>(std::floor(v * static_cast<double>(span)));
    if (offset >= span) offset = span - 1; // v = 1: the top stays excluded
    return static_cast<int>(aMin + offset);
}

void Random::InitState(std::int32_t aSeed) { Current()->InitState(aSeed); }

Vector3 Random::onUnitSphere() {
    const float z = 2.0f * Value() - 1.0f;
    const float phi = 2.0f * Mathf::PI * Value();
    const float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

Vector3 Random::insideUnitSphere() {
    const Vector3 direction = onUnitSphere();
    // The cube root spreads points evenly by volume; the plain value would crowd the centre.
    return direction * std::cbrt(Value());
}

Vector2 Random::insideUnitCircle() {
    const float angle = 2.0f * Mathf::PI * Value();
    const float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

void Random::SetSource(std::shared_ptr<IRandomSource> aSource) { Current() = aSource ? std::move(aSource) : MakeDefault(); }

IRandomSource& Random::Source() { return *Current(); }

std::int32_t Random::DefaultSeed() {
    if (const auto seed = ParseSeed(std::getenv("STUBWERK_SEED"))) return *seed;
    std::random_device device;
    return static_cast<std::int32_t>(device());
}

std::optional<std::int32_t> Random::ParseSeed(const char* aText) {
    if (!aText || !*aText) return std::nullopt;
    const char* end = aText + std::strlen(aText);
    std::int32_t seed = 0;
    const auto [stop, error] = std::from_chars(aText, end, seed);
    // Parsing "12x" yields 12 but stops before the end, so it is rejected; a number too large for
    // 32 bits sets error.
    if (error != std::errc() || stop != end) return std::nullopt;
    return seed;
}

} // namespace Platform
