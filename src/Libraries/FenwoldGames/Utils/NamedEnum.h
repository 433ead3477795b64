#pragma once
// An enum whose values have names: a NameOf(value) overload beside the enum gives each value's
// name. Event ids, remote configuration keys and ad places are keyed by these names.
#include <concepts>
#include <string_view>
#include <type_traits>

namespace Zumbrat {

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T aValue) {
    { NameOf(aValue) } -> std::convertible_to<std::string_view>;
};

} // namespace Zumbrat
