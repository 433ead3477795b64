#pragma once
// UiAnimator: a tiny keyframe player for short authored UI clips started by a named trigger
// ("ReStart"). A clip has tracks; each track drives one property of an object found by path
// below the animator's object ("" = the object itself, "Panel/Icon" = a descendant) along a
// curve (the keys' time and value; tangents default to 0, so give them for straight lines).
// SetTrigger starts the clip with that name from its beginning (again if it was playing); the
// clip advances in Update by the scaled frame time while the animator is active and enabled,
// and ends at its last key, leaving the last values. An unknown trigger is logged once and
// ignored; a path that finds nothing leaves its track out.
#include "Platform/Core/Ref.h"
#include "Platform/Math/AnimationCurve.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/EnumNames.h"
#include "Platform/Serialization/Field.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace Platform::UI {
enum class UiAnimProperty : std::uint8_t { AnchoredX, AnchoredY, Scale, RotationZ, GroupAlpha, GraphicAlpha };
}

namespace Platform {
template <>
struct EnumNames<UI::UiAnimProperty> {
    static constexpr std::array<std::pair<UI::UiAnimProperty, std::string_view>, 6> values{{
        {UI::UiAnimProperty::AnchoredX, "AnchoredX"},
        {UI::UiAnimProperty::AnchoredY, "AnchoredY"},
        {UI::UiAnimProperty::Scale, "Scale"},
        {UI::UiAnimProperty::RotationZ, "RotationZ"},
        {UI::UiAnimProperty::GroupAlpha, "GroupAlpha"},
        {UI::UiAnimProperty::GraphicAlpha, "GraphicAlpha"},
    }};
};
} // namespace Platform

namespace Platform::UI {

struct UiAnimTrack {
    std::string path;
    UiAnimProperty property = UiAnimProperty::Scale;
    AnimationCurve curve;

    static constexpr auto kFields = std::tuple{
        Field{"path", &UiAnimTrack::path},
        Field{"property", &UiAnimTrack::property},
        Field{"curve", &UiAnimTrack::curve},
    };
};

struct UiAnimClip {
    std::string name;
    std::vector<UiAnimTrack> tracks;

    static constexpr auto kFields = std::tuple{
        Field{"name", &UiAnimClip::name},
        Field{"tracks", &UiAnimClip::tracks},
    };
};

class UiAnimator : public Behaviour {
public:
    std::vector<UiAnimClip> clips;

    static constexpr auto kFields = std::tuple{Field{"clips", &UiAnimator::clips}};

    void SetTrigger(std::string_view aName);
    // The clip playing, or empty.
    std::string_view playing() const;
    bool IsPlaying() const { return _clip != nullptr; }
    // How often a trigger of that name started its clip.
    int TriggerCount(std::string_view aName) const;
    // Seconds into the playing clip.
    float time() const { return _time; }

    void Update() override;

private:
    void Apply();

    const UiAnimClip* _clip = nullptr; // into clips (not resized while playing)
    float _time = 0.0f;
    float _length = 0.0f;
    std::vector<Ref<GameObject>> _targets; // per track of the playing clip
    std::vector<std::pair<std::string, int>> _counts;
};

} // namespace Platform::UI
