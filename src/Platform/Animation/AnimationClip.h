#pragma once
// AnimationClip: keyed transform channels of an object and its children, with events.
//
// A channel names one object by its path below the animated object ("" is the animated object
// itself, "Body/Head" a grandchild), one property (local position, local rotation as Euler
// degrees, local scale) and one curve per axis. A channel without keys on an axis leaves that
// axis at the object's rest value. Events name a method of the animated object's components
// (see IAnimationEventReceiver) and the clip time at which it is called.
//
// Clips are data assets ("Animation/Boss/Run"), shared by every animator that plays them.
#include "Platform/Math/AnimationCurve.h"
#include "Platform/Math/Vector.h"
#include "Platform/Resources/Asset.h"
#include "Platform/Serialization/EnumNames.h"
#include "Platform/Serialization/Field.h"

#include <array>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace Platform {

enum class AnimationProperty { Position, Rotation, Scale };

template <>
struct EnumNames<AnimationProperty> {
    static constexpr std::array<std::pair<AnimationProperty, std::string_view>, 3> values{
        {{AnimationProperty::Position, "Position"},
         {AnimationProperty::Rotation, "Rotation"},
         {AnimationProperty::Scale, "Scale"}}};
};

struct AnimationChannel {
    std::string path;
    AnimationProperty property = AnimationProperty::Position;
    AnimationCurve x;
    AnimationCurve y;
    AnimationCurve z;

    static constexpr auto kFields = std::tuple{
        Field{"path", &AnimationChannel::path}, Field{"property", &AnimationChannel::property},
        Field{"x", &AnimationChannel::x},       Field{"y", &AnimationChannel::y},
        Field{"z", &AnimationChannel::z},
    };

    // The channel's value at aTime; axes without keys take aRest's.
    Vector3 Sample(float aTime, const Vector3& aRest) const;
};

struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;

    static constexpr auto kFields = std::tuple{
        Field{"time", &AnimationEvent::time},
        Field{"functionName", &AnimationEvent::functionName},
    };
};

class AnimationClip : public Asset {
public:
    // Seconds of one pass; 0 or less takes the last key time of the channels.
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimationChannel> channels;
    std::vector<AnimationEvent> events;

    static constexpr auto kFields = std::tuple{
        Field{"length", &AnimationClip::length},
        Field{"loop", &AnimationClip::loop},
        Field{"channels", &AnimationClip::channels},
        Field{"events", &AnimationClip::events},
    };

    // The length used for playing: `length`, or the last key time when that is not positive.
    float Duration() const;
};

} // namespace Platform
