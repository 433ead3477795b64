#pragma once
// HapticKind: what one tick of a haptic sequence plays. HapticPreset: the preset numbers of
// the haptics library (PlayPreset takes them as int).
#include "Platform/Serialization/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace Zumbrat {

enum class HapticKind : int { Simple = 0, Clip = 1, Constant = 2, Emphasis = 3 };

enum class HapticEventKind : int { OnCollect = 0 };

namespace HapticPreset {
inline constexpr int None = -1;
inline constexpr int Selection = 0;
inline constexpr int Success = 1;
inline constexpr int Warning = 2;
inline constexpr int Failure = 3;
inline constexpr int LightImpact = 4;
inline constexpr int MediumImpact = 5;
inline constexpr int HeavyImpact = 6;
inline constexpr int RigidImpact = 7;
inline constexpr int SoftImpact = 8;
} // namespace HapticPreset

} // namespace Zumbrat

template <>
struct Platform::EnumNames<Zumbrat::HapticKind> {
    static constexpr std::array<std::pair<Zumbrat::HapticKind, std::string_view>, 4> values{
        {{Zumbrat::HapticKind::Simple, "Simple"},
         {Zumbrat::HapticKind::Clip, "Clip"},
         {Zumbrat::HapticKind::Constant, "Constant"},
         {Zumbrat::HapticKind::Emphasis, "Emphasis"}}};
};

template <>
struct Platform::EnumNames<Zumbrat::HapticEventKind> {
    static constexpr std::array<std::pair<Zumbrat::HapticEventKind, std::string_view>, 1> values{
        {{Zumbrat::HapticEventKind::OnCollect, "OnCollect"}}};
};
