#pragma once
// AnimationCurve: a curve through keyframes, evaluated with cubic Hermite segments.
//
// Each key has a time, a value and the slopes on both sides of it (inTangent arriving,
// outTangent leaving). Between two keys the curve is the Hermite cubic through both values with
// the left key's outTangent and the right key's inTangent; an infinite tangent on either side
// makes the segment a step (it holds the left value). Outside the keys the curve is clamped: it
// holds the first value before the first key and the last value after the last one. One key
// gives a constant; no key gives 0.
//
// Keys are kept sorted by time; keys with equal times keep their adding order.
#include <cstddef>
#include <vector>

namespace Platform {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float aTime, float aValue, float aInTangent = 0.0f, float aOutTangent = 0.0f)
        : time(aTime), value(aValue), inTangent(aInTangent), outTangent(aOutTangent) {}
    friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> aKeys);

    // A straight line from (t0, v0) to (t1, v1): both keys get the line's slope. Equal times
    // give slope 0 (a step rather than an infinite slope).
    static AnimationCurve Linear(float aTimeStart, float aValueStart, float aTimeEnd, float aValueEnd);
    // An S-curve from (t0, v0) to (t1, v1) with flat tangents at both ends.
    static AnimationCurve EaseInOut(float aTimeStart, float aValueStart, float aTimeEnd, float aValueEnd);
    // A flat line at aValue between the two times.
    static AnimationCurve Constant(float aTimeStart, float aTimeEnd, float aValue);

    // The curve's value at aTime (clamped outside the keys; a NaN time reads the first key).
    float Evaluate(float aTime) const;
    // Evaluate for a sweep of rising times: aSegment (0 to begin) keeps the segment found last,
    // so each time finds its segment by a step forward instead of a search. The same values as
    // Evaluate, in any order of times.
    float Evaluate(float aTime, std::size_t& aSegment) const;

    // Inserts a key in time order (after keys of the same time); returns its index.
    std::size_t AddKey(const Keyframe& aKey);
    std::size_t AddKey(float aTime, float aValue) { return AddKey(Keyframe(aTime, aValue)); }
    void RemoveKey(std::size_t aIndex);
    void ClearKeys() { _keys.clear(); }

    const std::vector<Keyframe>& keys() const { return _keys; }
    std::size_t length() const { return _keys.size(); }
    const Keyframe& operator[](std::size_t aIndex) const { return _keys.at(aIndex); }

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    // The Hermite segment from _keys[aRight - 1] to _keys[aRight] at aTime.
    float Segment(std::size_t aRight, float aTime) const;

    std::vector<Keyframe> _keys;
};

} // namespace Platform
