#pragma once
// ActionMode: what an action item does to its target.
#include "Platform/Serialization/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace Zumbrat {

enum class ActionMode : int { Call = 0, Enable = 1, Disable = 2 };

} // namespace Zumbrat

template <>
struct Platform::EnumNames<Zumbrat::ActionMode> {
    static constexpr std::array<std::pair<Zumbrat::ActionMode, std::string_view>, 3> values{{
        {Zumbrat::ActionMode::Call, "Call"},
        {Zumbrat::ActionMode::Enable, "Enable"},
        {Zumbrat::ActionMode::Disable, "Disable"},
    }};
};
