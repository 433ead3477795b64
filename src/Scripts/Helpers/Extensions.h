#pragma once
// The game's collection and transform helpers.
//
// GetRandom here is uniform over every element: it draws the index with the engine's integer
// range, whose upper bound is excluded (Platform::Random::Range(0, n)). It is not
// Hivekit::Extensions::ListExtension::GetRandom (inclusive, ends half as likely) nor the service
// library's pick; callers use the one their behaviour names. Shuffle uses a generator of its
// own, seeded once from the system, so it does not move the engine's random sequence.
#include "Platform/Core/Ref.h"
#include "Platform/Physics/PhysicsTypes.h"
#include "Platform/Random/Random.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tween.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ranges>
#include <type_traits>
#include <utility>

namespace Zumbrat::Extensions {

template <class R>
using ElementRef = std::ranges::range_reference_t<R>;

// The action for each element, in index order; an empty action does nothing.
template <std::ranges::random_access_range R>
void For(R&& aArray, const std::type_identity_t<std::function<void(ElementRef<R>)>>& aAction) {
    if (!aAction) return;
    const auto count = std::ranges::size(aArray);
    for (std::size_t i = 0; i < count; ++i) aAction(std::ranges::begin(aArray)[static_cast<std::ptrdiff_t>(i)]);
}
template <std::ranges::random_access_range R>
void ForEach(R&& aArray, const std::type_identity_t<std::function<void(ElementRef<R>)>>& aAction) {
    For(std::forward<R>(aArray), aAction);
}
// The same with the element's index.
template <std::ranges::random_access_range R>
void ForEach(R&& aArray, const std::type_identity_t<std::function<void(ElementRef<R>, int)>>& aAction) {
    if (!aAction) return;
    const auto count = std::ranges::size(aArray);
    for (std::size_t i = 0; i < count; ++i)
        aAction(std::ranges::begin(aArray)[static_cast<std::ptrdiff_t>(i)], static_cast<int>(i));
}

// A uniformly drawn element. An empty array has none to give: it asserts and returns the
// element type's default instead of reading past the end.
template <std::ranges::random_access_range R>
std::ranges::range_value_t<R> GetRandom(const R& aArray);

// The generator behind Shuffle: Next(n) is uniform in [0, n).
class ShuffleRandom {
public:
    static std::uint32_t Next(std::uint32_t aCount);
    // Tests fix the sequence; a new context starts again from Random::DefaultSeed().
    static void InitState(std::int32_t aSeed);
};

// Fisher-Yates in place: for n from the length down to 2, swap element Next(n) with element
// n - 1. Returns the same array.
template <std::ranges::random_access_range R>
R& Shuffle(R& aArray) {
    const auto count = static_cast<std::uint32_t>(std::ranges::size(aArray));
    for (std::uint32_t n = count; n > 1; --n) {
        const std::uint32_t k = ShuffleRandom::Next(n);
        using std::swap;
        swap(std::ranges::begin(aArray)[k], std::ranges::begin(aArray)[n - 1]);
    }
    return aArray;
}

// Whether the object's layer bit is set in the mask.
inline bool IsLayer(const Platform::GameObject& aObject, Platform::Physics::LayerMask aMask) {
    return (aMask & (Platform::Physics::LayerMask{1} << static_cast<unsigned>(aObject.layer()))) != 0;
}
inline bool IsLayer(const Platform::Component& aComponent, Platform::Physics::LayerMask aMask) {
    return IsLayer(aComponent.gameObject(), aMask);
}

// Adds to the world position's x or y.
void AddX(Platform::Transform& aTransform, float aX);
void AddY(Platform::Transform& aTransform, float aY);
// Tweens the world height to aY (a height, not an offset) over aDuration seconds, default easing.
Platform::Tween AddYSmoothly(Platform::Transform& aTransform, float aY, float aDuration);

namespace Detail {
void AssertNotEmpty(std::size_t aCount);
}

template <std::ranges::random_access_range R>
std::ranges::range_value_t<R> GetRandom(const R& aArray) {
    const auto count = static_cast<int>(std::ranges::size(aArray));
    Detail::AssertNotEmpty(static_cast<std::size_t>(count));
    if (count == 0) return {};
    return std::ranges::begin(aArray)[Platform::Random::RangeInt(0, count)];
}

} // namespace Zumbrat::Extensions
