#pragma once
// Serialized fields: a class lists the members its data files may set as a compile-time table
// of file key and member, in any order (the key is the name written in the file, so a member
// may be named apart from its key, e.g. a member `stateManager_` under "StateManager"):
//
//     class LevelManager : public Platform::Behaviour {
//     public:
//         static constexpr auto kFields = std::tuple{
//             Platform::Field{"levelsPreset", &LevelManager::levelsPreset},
//             Platform::Field{"entityContainerName", &LevelManager::entityContainerName},
//         };
//     private:
//         Platform::Ref<LevelsPreset> levelsPreset;
//         std::string entityContainerName = "Stage";
//     };
//
// The table is public; the members may be private. Members of a base class may be listed too
// (`&Base::member`); a derived class that wants its base's fields lists them (or joins the
// tables with std::tuple_cat). The same tables describe plain records nested in fields
// (`struct LevelItem { ...; static constexpr auto kFields = ...; }`).
//
// A member type without a serialized form is a compile error (see FieldCodec.h for the kinds).
#include <string_view>
#include <tuple>
#include <type_traits>

namespace Platform {

template <class C, class M>
struct Field {
    using Class = C;
    using Member = M;

    constexpr Field(std::string_view aName, M C::*aMember) : name(aName), member(aMember) {}

    std::string_view name;
    M C::*member;
};

template <class C, class M>
Field(const char*, M C::*) -> Field<C, M>;

// A class that lists serialized fields.
template <class T>
concept HasFields = requires { std::tuple_size<std::remove_cvref_t<decltype(T::kFields)>>::value; };

} // namespace Platform
