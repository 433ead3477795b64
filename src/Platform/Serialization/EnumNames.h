#pragma once
// The names of an enum's values, which C++ does not keep. Data files write enum fields by
// name; an enum used in a serialized field specialises EnumNames with its values:
//
//     template <> struct Platform::EnumNames<Zumbrat::Verbosity> {
//         static constexpr std::array<std::pair<Zumbrat::Verbosity, std::string_view>, 2> values{{
//             {Zumbrat::Verbosity::None, "None"}, {Zumbrat::Verbosity::Verbose, "Verbose"}}};
//     };
#include <concepts>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace Platform {

template <class E>
struct EnumNames; // no names unless specialised

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    { EnumNames<E>::values.size() } -> std::convertible_to<std::size_t>;
};

} // namespace Platform
