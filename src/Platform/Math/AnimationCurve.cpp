/*
 * Evaluates a keyframe curve by finding the two keys around a time and blending them in Segment.
 * The searches depend on the keys being sorted by time, which the constructor sets up and AddKey
 * preserves. Both Evaluate overloads deal with an empty curve and with times outside the keys
 * first, so Segment is only reached with a key on each side.
 */
#include "Platform/Math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> aKeys) : _keys(std::move(aKeys)) {
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float aTimeStart, float aValueStart, float aTimeEnd, float aValueEnd) {
    const float span = aTimeEnd - aTimeStart;
    const float slope = span != 0.0f ? (aValueEnd - aValueStart) / span : 0.0f;
    // The outer tangents stay 0 because the curve is clamped there; they would matter only if a
    // key were added beyond the ends.
    return AnimationCurve({Keyframe(aTimeStart, aValueStart, 0.0f, slope), Keyframe(aTimeEnd, aValueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float aTimeStart, float aValueStart, float aTimeEnd, float aValueEnd) {
    return AnimationCurve({Keyframe(aTimeStart, aValueStart), Keyframe(aTimeEnd, aValueEnd)});
}

AnimationCurve AnimationCurve::Constant(float aTimeStart, float aTimeEnd, float aValue) {
    return AnimationCurve({Keyframe(aTimeStart, aValue), Keyframe(aTimeEnd, aValue)});
}

float AnimationCurve::Evaluate(float aTime) const {
    if (_keys.empty()) return 0.0f;
    const Keyframe& first = _keys.front();
    const Keyframe& last = _keys.back();
    if (!(aTime > first.time)) return first.value; // also NaN
    if (aTime >= last.time) return last.value;

    // The segment whose left key is the last one at or before aTime; its right key is later,
    // so the span is never zero.
    auto right = std::upper_bound(_keys.begin(), _keys.end(), aTime,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    // With keys at times 0, 1, 1, 2, time 1 finds index 3, so the later of the two equal keys is
    // the left one and the curve jumps there.
    return Segment(static_cast<std::size_t>(right - _keys.begin()), aTime);
}

float AnimationCurve::Evaluate(float aTime, std::size_t& aSegment) const {
    if (_keys.empty()) return 0.0f;
    if (!(aTime > _keys.front().time)) return _keys.front().value;
    if (aTime >= _keys.back().time) return _keys.back().value;
    // The first key later than aTime (what the search in Evaluate finds): from the last segment
    // on while the times rise, by a search when they went back.
    std::size_t right = aSegment;
    // A kept index can be 0 at the start, or out of range after keys were removed; both fall back
    // to the search, as does a time before the segment's left key.
    if (right < 1 || right >= _keys.size() || aTime < _keys[right - 1].time) {
        right = static_cast<std::size_t>(std::upper_bound(_keys.begin(), _keys.end(), aTime,
                                                          [](float t, const Keyframe& k) { return t < k.time; }) -
                                         _keys.begin());
    } else {
        while (!(aTime < _keys[right].time)) ++right; // the last key is later than aTime
    }
    aSegment = right;
    return Segment(right, aTime);
}

float AnimationCurve::Segment(std::size_t aRight, float aTime) const {
    const Keyframe& k1 = _keys[aRight];
    const Keyframe& k0 = _keys[aRight - 1];
    const float span = k1.time - k0.time;
    // Tangents are slopes per unit of time, while s runs from 0 to 1 over the segment, so they are
    // scaled by its length.
    const float m0 = k0.outTangent * span;
    const float m1 = k1.inTangent * span;
    if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;

    const float s = (aTime - k0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // The four weights blend values and tangents. From (0, 0) to (2, 10) with flat tangents, time
    // 0.5 gives s = 0.25 and h01 = 0.15625, so the result is 1.5625; with both slopes 5 the
    // tangent terms add 0.9375, giving the straight line's 2.5.
    return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}

std::size_t AnimationCurve::AddKey(const Keyframe& aKey) {
    auto at = std::upper_bound(_keys.begin(), _keys.end(), aKey.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const auto index = static_cast<std::size_t>(at - _keys.begin());
    _keys.insert(at, aKey);
    return index;
}

void AnimationCurve::RemoveKey(std::size_t aIndex) {
    // An index past the end is ignored.
    if (aIndex < _keys.size()) _keys.erase(_keys.begin() + static_cast<std::ptrdiff_t>(aIndex));
}

} // namespace Platform
