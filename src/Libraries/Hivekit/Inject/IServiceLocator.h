#pragma once
// Finds the object registered for a requested type and key. The typed form is a template over
// the one virtual, type-erased lookup; it returns a shared pointer of the requested type. A
// transient (made per request) belongs to the caller alone: the returned pointer is its only
// owner. A singleton stays owned by the container (or by whoever handed it in); the returned
// pointer shares the container's ownership of one it made, and owns nothing of a handed-in one.
#include "Libraries/Hivekit/Inject/InjectKey.h"

#include <memory>
#include <typeindex>
#include <typeinfo>

namespace Hivekit::Inject {

class IServiceLocator {
public:
    virtual ~IServiceLocator() = default;

    // Returns a pointer to an object of exactly aType (never null); throws std::runtime_error
    // when nothing is registered for it.
    virtual std::shared_ptr<void> Resolve(std::type_index aType, InjectKey aKey) = 0;

    template <class T>
    std::shared_ptr<T> Resolve(InjectKey aKey = {}) {
        return std::static_pointer_cast<T>(Resolve(std::type_index(typeid(T)), aKey));
    }
};

} // namespace Hivekit::Inject
