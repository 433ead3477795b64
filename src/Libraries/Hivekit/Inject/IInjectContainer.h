#pragma once
// The five registration forms. Each is a template over one virtual, type-erased registration.
//   Register<T>()                          T for T, a new object per request
//   Register<TInterface, TClass>(aKey)     TClass for TInterface under aKey, a new object per request
//   RegisterSingleton<T>()                 T for T, made on the first request
//   RegisterSingleton<T>(aInstance, aKey)  the handed-in object for T (T as written); never injected
//   RegisterSingleton<TInterface, TClass>(aKey)  TClass for TInterface, made on the first request
// A conflict (the same requested type and key twice, or an implementation type registered a
// second time under any type and key) throws std::runtime_error "Register type is failed!"
// with the underlying error nested.
#include "Libraries/Hivekit/Inject/InjectKey.h"
#include "Libraries/Hivekit/Inject/InjectTypeInfo.h"
#include "Platform/Core/Object.h"

#include <memory>

namespace Hivekit::Inject {

class IInjectContainer {
public:
    virtual ~IInjectContainer() = default;

    template <class T>
    void Register() {
        RegisterType(RequestedAs<T, T>(), InjectTypeOf<T>(), false, nullptr, {}, {});
    }

    template <class TInterface, class TClass>
    void Register(InjectKey aKey = {}) {
        RegisterType(RequestedAs<TInterface, TClass>(), InjectTypeOf<TClass>(), false, nullptr, {}, aKey);
    }

    template <class T>
    void RegisterSingleton() {
        RegisterType(RequestedAs<T, T>(), InjectTypeOf<T>(), true, nullptr, {}, {});
    }

    // The container does not own aInstance. A null instance is made on the first request.
    template <class T>
    void RegisterSingleton(T* aInstance, InjectKey aKey = {}) {
        RegisterType(RequestedAs<T, T>(), InjectTypeOf<T>(), true, static_cast<void*>(aInstance), {}, aKey);
    }

    // An engine object by handle: the container also keeps its memory (not its life) alive, so
    // resolving it after it was destroyed hands out a handle that reads as none, never a
    // dangling pointer.
    template <class T>
    void RegisterSingleton(const Platform::Ref<T>& aInstance, InjectKey aKey = {}) {
        RegisterType(RequestedAs<T, T>(), InjectTypeOf<T>(), true, static_cast<void*>(aInstance.Get()),
                     aInstance.Owner(), aKey);
    }

    template <class TInterface, class TClass>
    void RegisterSingleton(InjectKey aKey = {}) {
        RegisterType(RequestedAs<TInterface, TClass>(), InjectTypeOf<TClass>(), true, nullptr, {}, aKey);
    }

    // aInstance, when given, points at an object of aImplementation.type; aKeepAlive, when given,
    // owns the memory aInstance lives in.
    virtual void RegisterType(const InjectRequestedType& aRequested, const InjectTypeInfo& aImplementation,
                              bool aIsSingleton, void* aInstance, std::shared_ptr<const void> aKeepAlive,
                              InjectKey aKey) = 0;
};

} // namespace Hivekit::Inject
