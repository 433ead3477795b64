#include "Scripts/Helpers/Extensions.h"

#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Core/Context.h"
#include "Platform/Random/Random.h"
#include "Platform/Random/XorShiftRandom.h"
#include "Platform/Tween/TransformTweens.h"

#include <memory>

namespace Zumbrat::Extensions {
namespace {

struct ShuffleState {
    std::unique_ptr<Platform::XorShiftRandom> rng;
};
std::unique_ptr<Platform::XorShiftRandom>& Generator() {
    auto& rng = Platform::Context::Current().Get<ShuffleState>().rng;
    if (!rng) {
        // Made on first use in each context from the same seed as the platform's default
        // generator, so a run with STUBWERK_SEED set shuffles the same way every time.
        rng = std::make_unique<Platform::XorShiftRandom>(Platform::Random::DefaultSeed());
    }
    return rng;
}

} // namespace

std::uint32_t ShuffleRandom::Next(std::uint32_t aCount) {
    if (aCount == 0) return 0;
    // Multiply-shift maps the 32-bit word onto [0, aCount) without a modulo's division.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(Generator()->NextUInt()) * aCount) >> 32);
}

void ShuffleRandom::InitState(std::int32_t aSeed) { Generator()->InitState(aSeed); }

void AddX(Platform::Transform& aTransform, float aX) {
    auto position = aTransform.position();
    position.x += aX;
    aTransform.setPosition(position);
}

void AddY(Platform::Transform& aTransform, float aY) {
    auto position = aTransform.position();
    position.y += aY;
    aTransform.setPosition(position);
}

Platform::Tween AddYSmoothly(Platform::Transform& aTransform, float aY, float aDuration) {
    return Platform::TweenMoveY(aTransform, aY, aDuration);
}

namespace Detail {
void AssertNotEmpty(std::size_t aCount) { A::Assert(aCount == 0, "GetRandom: the array is empty.", "Extensions"); }
} // namespace Detail

} // namespace Zumbrat::Extensions
