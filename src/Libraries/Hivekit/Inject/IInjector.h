#pragma once
// Fills an object's marked members. The members filled are those of the type named at the call,
// so Inject(this) from a base class fills only the base class's members.
#include "Libraries/Hivekit/Inject/InjectTypeInfo.h"

namespace Hivekit::Inject {

class IInjector {
public:
    virtual ~IInjector() = default;

    // aObject points at an object of aType.type; returns aObject. aType must be a descriptor
    // that outlives the injector (InjectTypeOf<T>() is): a class injected before it was
    // registered is registered on the spot and its descriptor kept.
    virtual void* Inject(const InjectTypeInfo& aType, void* aObject) = 0;

    template <class T>
    T* Inject(T* aObject) {
        return static_cast<T*>(Inject(InjectTypeOf<T>(), static_cast<void*>(aObject)));
    }
};

} // namespace Hivekit::Inject
