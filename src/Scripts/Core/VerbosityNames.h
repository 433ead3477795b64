#pragma once
// The names of the logger's levels, so data files can set a level by name ("Verbose").
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Serialization/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

template <>
struct Platform::EnumNames<Verbosity> {
    static constexpr std::array<std::pair<Verbosity, std::string_view>, 5> values{{
        {Verbosity::None, "None"},
        {Verbosity::Verbose, "Verbose"},
        {Verbosity::Normal, "Normal"},
        {Verbosity::ErrorsAndWarnings, "ErrorsAndWarnings"},
        {Verbosity::Errors, "Errors"},
    }};
};
