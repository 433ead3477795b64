#pragma once
// Which axes a stick reports: both, or only one (the other reads 0).
#include "Platform/Serialization/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

enum class AxisOptions { Both, Horizontal, Vertical };

template <>
struct Platform::EnumNames<AxisOptions> {
    static constexpr std::array<std::pair<AxisOptions, std::string_view>, 3> values{
        {{AxisOptions::Both, "Both"}, {AxisOptions::Horizontal, "Horizontal"}, {AxisOptions::Vertical, "Vertical"}}};
};
