/*
 * Puts the new container in the global slot before calling Configure, so code run from Configure
 * can already inject through KivInject.
 */
#include "Libraries/Hivekit/Inject/KivAbstractBootstrapper.h"

#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Libraries/Hivekit/Inject/KivInjectContainer.h"

#include <memory>

namespace Hivekit::Inject {

void KivAbstractBootstrapper::Awake() {
    auto container = std::make_shared<KivInjectContainer>();
    KivInject::SetInjector(container);
    Configure(*container);
}

} // namespace Hivekit::Inject
