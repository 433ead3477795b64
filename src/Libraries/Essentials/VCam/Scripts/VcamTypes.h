#pragma once
// The enums of the virtual camera library, with their names for data files.
#include "Platform/Serialization/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace Essentials::VCam {

enum class CameraMode { Perspective = 0, Orthographic = 1 };
// How a transposer turns its offset: not at all, by the target's full rotation, or only its
// horizontal part (the offset's height stays fixed).
enum class TrackerMode { WorldPos = 0, WorldUp = 1, TargetUp = 2 };
enum class AimMode { LockToTarget = 0, Smooth = 1 };
// The engine phase in which the brain moves the main camera.
enum class CameraUpdateMode { FixedStep = 0, PerFrame = 1, LateFrame = 2 };

} // namespace Essentials::VCam

template <>
struct Platform::EnumNames<Essentials::VCam::CameraMode> {
    static constexpr std::array<std::pair<Essentials::VCam::CameraMode, std::string_view>, 2> values{
        {{Essentials::VCam::CameraMode::Perspective, "Perspective"}, {Essentials::VCam::CameraMode::Orthographic, "Orthographic"}}};
};
template <>
struct Platform::EnumNames<Essentials::VCam::TrackerMode> {
    static constexpr std::array<std::pair<Essentials::VCam::TrackerMode, std::string_view>, 3> values{
        {{Essentials::VCam::TrackerMode::WorldPos, "WorldPos"},
         {Essentials::VCam::TrackerMode::WorldUp, "WorldUp"},
         {Essentials::VCam::TrackerMode::TargetUp, "TargetUp"}}};
};
template <>
struct Platform::EnumNames<Essentials::VCam::AimMode> {
    static constexpr std::array<std::pair<Essentials::VCam::AimMode, std::string_view>, 2> values{
        {{Essentials::VCam::AimMode::LockToTarget, "LockToTarget"}, {Essentials::VCam::AimMode::Smooth, "Smooth"}}};
};
template <>
struct Platform::EnumNames<Essentials::VCam::CameraUpdateMode> {
    static constexpr std::array<std::pair<Essentials::VCam::CameraUpdateMode, std::string_view>, 3> values{
        {{Essentials::VCam::CameraUpdateMode::FixedStep, "FixedStep"},
         {Essentials::VCam::CameraUpdateMode::PerFrame, "PerFrame"},
         {Essentials::VCam::CameraUpdateMode::LateFrame, "LateFrame"}}};
};
