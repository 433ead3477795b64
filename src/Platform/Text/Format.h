#pragma once
// C#-style composite formatting without any locale functions:
//
//   Platform::Format("{0} and {1:0.00}", "a", 0.125f)      -> "a and 0.13"   (current culture)
//   Platform::FormatInvariant("{0}", 1.5f)                  -> "1.5"          (always ".")
//   Platform::FormatWith(NumberCulture::CommaDecimal(), "{0:F2}", 2.5) -> "2,50"
//
// Items are {index[,alignment][:format]}: alignment pads with blanks to its width, on the left
// when positive and on the right when negative; the format is one of NumberFormat.h's. "{{" and
// "}}" write single braces. A malformed item or an index without an argument is written as it
// stands (C# would throw; text for the log or the screen is better kept than lost).
#include "Platform/Text/FormatArg.h"
#include "Platform/Text/NumberCulture.h"
#include "Platform/Text/NumberFormat.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace Platform {

std::string FormatArgs(const NumberCulture& aCulture, std::string_view aFormat, std::span<const FormatArg> aArgs);

template <class... Args>
std::string FormatWith(const NumberCulture& aCulture, std::string_view aFormat, const Args&... aArgs) {
    const std::array<FormatArg, sizeof...(Args)> args{FormatArg(aArgs)...};
    return FormatArgs(aCulture, aFormat, std::span<const FormatArg>(args.data(), args.size()));
}

// In the current culture, as C#'s string.Format.
template <class... Args>
std::string Format(std::string_view aFormat, const Args&... aArgs) {
    return FormatWith(Culture::Current(), aFormat, aArgs...);
}
template <class... Args>
std::string FormatCurrentCulture(std::string_view aFormat, const Args&... aArgs) {
    return FormatWith(Culture::Current(), aFormat, aArgs...);
}
template <class... Args>
std::string FormatInvariant(std::string_view aFormat, const Args&... aArgs) {
    return FormatWith(NumberCulture::Invariant(), aFormat, aArgs...);
}

} // namespace Platform
