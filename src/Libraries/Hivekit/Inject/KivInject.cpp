/*
 * Keeps the one injector in the current Platform context, so the accessors and InjectorOrReport
 * read the same slot and see a replacement at once.
 */
#include "Libraries/Hivekit/Inject/KivInject.h"

#include "Platform/Core/Context.h"
#include "Platform/Log/Debug.h"

#include <utility>

namespace Hivekit::Inject {
namespace {

struct InjectState {
    std::shared_ptr<IInjector> injector;
};
std::shared_ptr<IInjector>& GlobalInjector() { return Platform::Context::Current().Get<InjectState>().injector; }

} // namespace

IInjector* KivInject::Injector() { return GlobalInjector().get(); }

IInjectContainer* KivInject::Container() { return dynamic_cast<IInjectContainer*>(GlobalInjector().get()); }

// Takes over the caller's share and drops the slot's share of the previous injector; raw pointers
// returned earlier by Injector() do not keep that one alive.
void KivInject::SetInjector(std::shared_ptr<IInjector> aInjector) { GlobalInjector() = std::move(aInjector); }

IInjector* KivInject::InjectorOrReport() {
    IInjector* injector = GlobalInjector().get();
    if (injector == nullptr) {
        Platform::Debug::LogError("KivInject: no injector is set (the bootstrapper has not run yet); nothing was injected.");
    }
    return injector;
}

} // namespace Hivekit::Inject
