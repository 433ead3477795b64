#pragma once
// The names of an enum's values, which C++ does not keep. An enum stored by KivPlayerPrefs
// specialises EnumNames with its values in declared order:
//
//     template <> struct Hivekit::Prefs::EnumNames<Mode> {
//         static constexpr std::array<std::pair<Mode, std::string_view>, 2> values{{
//             {Mode::Off, "Off"}, {Mode::On, "On"}}};
//     };
#include <concepts>
#include <string_view>
#include <type_traits>

namespace Hivekit::Prefs {

template <class E>
struct EnumNames; // no names unless specialised

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    { EnumNames<E>::values.size() } -> std::convertible_to<std::size_t>;
};

} // namespace Hivekit::Prefs
