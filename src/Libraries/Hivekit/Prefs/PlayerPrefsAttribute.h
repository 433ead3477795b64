#pragma once
// Marks a field for KivPlayerPrefs. C++ has no field attributes, so a class lists its marked
// fields in declared order as a compile-time table of key and member:
//
//     struct Settings {
//         bool sound = true;
//         int level = 0;
//         static constexpr auto kPlayerPrefs = std::tuple{
//             Hivekit::Prefs::PrefsField{"sound", &Settings::sound},
//             Hivekit::Prefs::PrefsField{"level", &Settings::level},
//         };
//     };
//
// A field type without a stored form is a compile error in KivPlayerPrefs instead of being
// skipped silently.
#include <concepts>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace Hivekit::Prefs {

class PlayerPrefsAttribute {
public:
    constexpr PlayerPrefsAttribute(const char* aKey) : _key(aKey) {} // NOLINT: reads like the attribute
    constexpr explicit PlayerPrefsAttribute(std::string_view aKey) : _key(aKey) {}
    constexpr std::string_view Key() const { return _key; }

private:
    std::string_view _key;
};

// One marked field: the attribute (its key) and the member it marks.
template <class C, class M>
struct PrefsField {
    using Class = C;
    using Member = M;

    constexpr PrefsField(PlayerPrefsAttribute aAttribute, M C::*aMember) : attribute(aAttribute), member(aMember) {}
    constexpr std::string_view Key() const { return attribute.Key(); }

    PlayerPrefsAttribute attribute;
    M C::*member;
};

template <class C, class M>
PrefsField(PlayerPrefsAttribute, M C::*) -> PrefsField<C, M>;
template <class C, class M>
PrefsField(const char*, M C::*) -> PrefsField<C, M>;

// A class that lists its marked fields.
template <class T>
concept HasPlayerPrefs = requires { std::tuple_size<std::remove_cvref_t<decltype(T::kPlayerPrefs)>>::value; };

} // namespace Hivekit::Prefs
