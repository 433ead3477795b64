#pragma once
// The game's name and version, shown in the start-up banner. The version doubles as the
// application version in the version text.
#include <string_view>

namespace Zumbrat {

struct Stubwerk {
    static constexpr std::string_view Name = "Stubwerk";
    static constexpr std::string_view Version = "1.4.0";
};

} // namespace Zumbrat
