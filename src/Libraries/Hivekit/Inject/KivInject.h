#pragma once
// The global injector through which any object fills its own marked members. The bootstrapper
// installs it once, when its object is created, before any other game code runs.
//
// Inject<T>(aObject) fills the members of T, the static type at the call: an object that injects
// itself from a base class (KivInject::Inject(this)) gets only the base class's members.
#include "Libraries/Hivekit/Inject/IInjectContainer.h"
#include "Libraries/Hivekit/Inject/IInjector.h"
#include "Platform/Scene/Component.h"

#include <memory>
#include <type_traits>

namespace Hivekit::Inject {

class KivInject {
public:
    static IInjector* Injector();
    // The global injector as a container; null when there is none or it is not a container.
    static IInjectContainer* Container();
    // Replaces the global injector; KivInject keeps it for the whole run.
    static void SetInjector(std::shared_ptr<IInjector> aInjector);

    // Container errors propagate to the caller. Without an injector (the bootstrapper has not
    // run yet) nothing is filled: an error is logged and aObject is returned as it is.
    template <class T>
    static T* Inject(T* aObject) {
        IInjector* injector = InjectorOrReport();
        return injector ? injector->Inject<T>(aObject) : aObject;
    }

    // The same for a scene component injecting itself.
    template <class T>
    static T* InjectMono(T* aComponent) {
        static_assert(std::is_base_of_v<Platform::Component, T>, "InjectMono takes a scene component");
        return Inject<T>(aComponent);
    }

private:
    static IInjector* InjectorOrReport();
};

} // namespace Hivekit::Inject
