#include "Libraries/Hivekit/Inject/KivInject.h"

#include "Platform/Core/StaticState.h"
#include "Platform/Log/Debug.h"

#include <utility>

namespace Hivekit::Inject {
namespace {

std::shared_ptr<IInjector>& GlobalInjector() {
    static std::shared_ptr<IInjector> injector;
    static bool registered = false;
    if (!registered) {
        registered = true;
        Platform::RegisterStaticReset("Hivekit::Inject::KivInject", [] { KivInject::Reset(); });
    }
    return injector;
}

} // namespace

IInjector* KivInject::Injector() { return GlobalInjector().get(); }

IInjectContainer* KivInject::Container() { return dynamic_cast<IInjectContainer*>(GlobalInjector().get()); }

void KivInject::SetInjector(std::shared_ptr<IInjector> aInjector) { GlobalInjector() = std::move(aInjector); }

void KivInject::Reset() { GlobalInjector().reset(); }

IInjector* KivInject::InjectorOrReport() {
    IInjector* injector = GlobalInjector().get();
    if (injector == nullptr) {
        Platform::Debug::LogError("KivInject: no injector is set (the bootstrapper has not run yet); nothing was injected.");
    }
    return injector;
}

} // namespace Hivekit::Inject
