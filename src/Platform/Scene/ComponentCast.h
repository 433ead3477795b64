#pragma once
// ComponentCast<T>: dynamic_cast<T*> of a component, remembered per most-derived class.
//
// Whether an object of a most-derived class D is a T, and where its T part lies from its
// Component part, are fixed by the two classes (a component holds one Component base), so the
// answer found once by dynamic_cast holds for every D for the whole program and can never go
// stale. The look-ups of GameObject ask it for every component they pass (a level's load asks
// tens of thousands of times, across a few dozen classes), and a failed dynamic_cast walks the
// whole class tree of D comparing type names. The table is per thread and fixed in size, so it
// never allocates; classes beyond its size are cast the ordinary way.
#include "Platform/Scene/Component.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace Platform {

template <class T>
T* ComponentCast(Component* aComponent) {
    struct Entry {
        const std::type_info* type;
        std::ptrdiff_t offset; // of the T part from the Component part; kNotT when none
    };
    constexpr std::ptrdiff_t kNotT = PTRDIFF_MIN;
    constexpr std::size_t kClasses = 48;
    thread_local std::array<Entry, kClasses> known{};
    thread_local std::size_t count = 0;

    if (aComponent == nullptr) return nullptr;
    // The class the object is now (while a constructor or destructor runs, that one's class),
    // which is also what dynamic_cast goes by.
    const std::type_info* type = &typeid(*aComponent);
    char* const base = reinterpret_cast<char*>(aComponent);
    for (std::size_t i = 0; i < count; ++i) {
        if (known[i].type != type) continue;
        return known[i].offset == kNotT ? nullptr : reinterpret_cast<T*>(base + known[i].offset);
    }
    T* const cast = dynamic_cast<T*>(aComponent);
    if (count < kClasses) known[count++] = {type, cast ? reinterpret_cast<char*>(cast) - base : kNotT};
    return cast;
}

template <class T>
const T* ComponentCast(const Component* aComponent) {
    return ComponentCast<T>(const_cast<Component*>(aComponent));
}

} // namespace Platform
