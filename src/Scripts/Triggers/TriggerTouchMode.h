/*
 * Gives the contact phases fixed integer values and pairs each with its text. TriggerBehaviour
 * compares them with its own setting and with that of each item.
 */
#pragma once
// TriggerTouchMode: which contact phase of a trigger starts its list.
#include "Platform/Serialization/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace Zumbrat {

enum class TriggerTouchMode : int { BeganTouch = 0, EndTouch = 1, BeganAndEndTouch = 2 };

} // namespace Zumbrat

template <>
struct Platform::EnumNames<Zumbrat::TriggerTouchMode> {
    // The array's size is written out, so a new mode needs a higher count as well as its pair.
    static constexpr std::array<std::pair<Zumbrat::TriggerTouchMode, std::string_view>, 3> values{{
        {Zumbrat::TriggerTouchMode::BeganTouch, "BeganTouch"},
        {Zumbrat::TriggerTouchMode::EndTouch, "EndTouch"},
        {Zumbrat::TriggerTouchMode::BeganAndEndTouch, "BeganAndEndTouch"},
    }};
};
