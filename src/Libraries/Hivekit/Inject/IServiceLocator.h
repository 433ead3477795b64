#pragma once
// Finds the object registered for a requested type and key. The typed form is a template over
// the one virtual, type-erased lookup; it returns a pointer of the requested type.
#include "Libraries/Hivekit/Inject/InjectKey.h"

#include <typeindex>
#include <typeinfo>

namespace Hivekit::Inject {

class IServiceLocator {
public:
    virtual ~IServiceLocator() = default;

    // Returns a pointer to an object of exactly aType (never null); throws std::runtime_error
    // when nothing is registered for it.
    virtual void* Resolve(std::type_index aType, InjectKey aKey) = 0;

    template <class T>
    T* Resolve(InjectKey aKey = {}) {
        return static_cast<T*>(Resolve(std::type_index(typeid(T)), aKey));
    }
};

} // namespace Hivekit::Inject
