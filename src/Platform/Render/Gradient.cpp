/*
 * Keeps sorted copies of the caller's colour and alpha keys and looks up each list by time with
 * the same template. The constructor, and through it Solid and Linear, fills the lists through
 * SetKeys, whose sorting EvaluateKeys relies on, since it stops at the first key not earlier than
 * the asked time. The two lists may differ in length and times; they share only the mode.
 */
#include "Platform/Render/Gradient.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

template <typename Key, typename Value, typename Get>
Value EvaluateKeys(const Key* aKeys, int aCount, float aTime, GradientMode aMode, Value aDefault, Get aGet) {
    if (aCount == 0) return aDefault;
    // Times up to the first key hold its value, so the loop can start at 1 with a left neighbour.
    if (!(aTime > aKeys[0].time)) return aGet(aKeys[0]); // also catches NaN
    for (int i = 1; i < aCount; ++i) {
        if (aTime <= aKeys[i].time) {
            if (aMode == GradientMode::Fixed) return aGet(aKeys[i]);
            const float span = aKeys[i].time - aKeys[i - 1].time;
            // Keys at 0.2 and 0.6 asked at 0.3 give f = 0.25, a quarter of the way to the right
            // key.
            const float f = span > 0.0f ? (aTime - aKeys[i - 1].time) / span : 1.0f;
            return aGet(aKeys[i - 1]) + (aGet(aKeys[i]) - aGet(aKeys[i - 1])) * f;
        }
    }
    return aGet(aKeys[aCount - 1]);
}

template <typename Key, std::size_t N>
int CopySorted(std::array<Key, N>& aOut, std::span<const Key> aIn) {
    // The cut comes before the sort, so a ninth key is dropped by its place in the input, even if
    // its time is the earliest.
    const int count = static_cast<int>(std::min(aIn.size(), N));
    std::copy_n(aIn.begin(), count, aOut.begin());
    // Stability matters for equal times: the lookup returns the first such key at that exact time
    // and blends onward from the last.
    std::stable_sort(aOut.begin(), aOut.begin() + count, [](const Key& a, const Key& b) { return a.time < b.time; });
    return count;
}

} // namespace

Gradient::Gradient(std::span<const GradientColorKey> aColorKeys, std::span<const GradientAlphaKey> aAlphaKeys,
                   GradientMode aMode)
    : mode(aMode) {
    SetKeys(aColorKeys, aAlphaKeys);
}

Gradient Gradient::Solid(const glm::vec4& aColor) {
    const GradientColorKey c{glm::vec3(aColor), 0.0f};
    const GradientAlphaKey a{aColor.w, 0.0f};
    return Gradient({&c, 1}, {&a, 1});
}

Gradient Gradient::Linear(const glm::vec4& aStart, const glm::vec4& aEnd) {
    const GradientColorKey c[2] = {{glm::vec3(aStart), 0.0f}, {glm::vec3(aEnd), 1.0f}};
    const GradientAlphaKey a[2] = {{aStart.w, 0.0f}, {aEnd.w, 1.0f}};
    return Gradient(c, a);
}

void Gradient::SetKeys(std::span<const GradientColorKey> aColorKeys, std::span<const GradientAlphaKey> aAlphaKeys) {
    _colorCount = CopySorted(_colorKeys, aColorKeys);
    _alphaCount = CopySorted(_alphaKeys, aAlphaKeys);
}

glm::vec4 Gradient::Evaluate(float aTime) const {
    const glm::vec3 rgb = EvaluateKeys(_colorKeys.data(), _colorCount, aTime, mode, glm::vec3(1.0f),
                                       [](const GradientColorKey& k) { return k.color; });
    const float a = EvaluateKeys(_alphaKeys.data(), _alphaCount, aTime, mode, 1.0f,
                                 [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb, a};
}

} // namespace Platform
