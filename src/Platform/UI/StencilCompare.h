#pragma once
// Stencil compare functions, numbered as the engine's material float "_StencilComp" numbers them,
// so content that sets that float reads the same here.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "Platform/Serialization/EnumNames.h"

namespace Platform::UI {

enum class StencilCompare : std::uint8_t {
    Disabled = 0,
    Never = 1,
    Less = 2,
    Equal = 3,
    LessEqual = 4,
    Greater = 5,
    NotEqual = 6,
    GreaterEqual = 7,
    Always = 8,
};

enum class StencilOp : std::uint8_t { Keep, IncrementSaturate, DecrementSaturate };

// The stencil state of one draw: the test (compare the buffer against ref) and what passing does.
struct StencilState {
    StencilCompare compare = StencilCompare::Always;
    std::uint8_t ref = 0;
    StencilOp op = StencilOp::Keep;
    bool colorWrite = true;
    friend bool operator==(const StencilState&, const StencilState&) = default;
};

} // namespace Platform::UI

namespace Platform {
template <>
struct EnumNames<UI::StencilCompare> {
    static constexpr std::array<std::pair<UI::StencilCompare, std::string_view>, 9> values{{
        {UI::StencilCompare::Disabled, "Disabled"},
        {UI::StencilCompare::Never, "Never"},
        {UI::StencilCompare::Less, "Less"},
        {UI::StencilCompare::Equal, "Equal"},
        {UI::StencilCompare::LessEqual, "LessEqual"},
        {UI::StencilCompare::Greater, "Greater"},
        {UI::StencilCompare::NotEqual, "NotEqual"},
        {UI::StencilCompare::GreaterEqual, "GreaterEqual"},
        {UI::StencilCompare::Always, "Always"},
    }};
};
} // namespace Platform
