#pragma once
// Readable type names for messages: the short name ("Game") and the dotted full name
// ("Zumbrat.Game"), derived from the compiler's type information so no class has to
// declare its own name.
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Hivekit::Inject {

struct TypeNameInfo {
    std::string shortName; // the class name without its namespaces
    std::string fullName;  // namespaces and class joined by "."
};

// Names of a runtime type (used where only a std::type_index is at hand).
TypeNameInfo TypeNameOf(std::type_index aType);

template <class T>
TypeNameInfo TypeName() {
    return TypeNameOf(std::type_index(typeid(T)));
}

} // namespace Hivekit::Inject
