#pragma once
// Tag and port names shared by the trigger components and the level props.
#include <string_view>

namespace Zumbrat::StringData {

inline constexpr std::string_view TagPickable = "Pickable";
inline constexpr std::string_view TagUFO = "UFO";
inline constexpr std::string_view TagUfoRay = "UFO_Ray";
inline constexpr std::string_view TagUntagged = "Untagged";
inline constexpr std::string_view PortRestored = "Restored";
inline constexpr std::string_view PortDestroyed = "Destroyed";

} // namespace Zumbrat::StringData
