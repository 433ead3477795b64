/*
 * Makes five types known to TypeRegistry, one template call each; a new component or asset of the
 * library needs its own line here, since nothing in the function discovers types by itself.
 */
#include "Libraries/FenwoldGames/ServiceTypes.h"

#include "Libraries/FenwoldGames/Ab/RemoteConfig.h"
#include "Libraries/FenwoldGames/Ad/AdSettings.h"
#include "Libraries/FenwoldGames/Ad/AdWrapper.h"
#include "Libraries/FenwoldGames/Stats/StatsSettings.h"
#include "Libraries/FenwoldGames/Stats/StatsWrapper.h"
#include "Platform/Serialization/TypeRegistry.h"

namespace Zumbrat {

void RegisterServiceTypes() {
    using Platform::TypeRegistry;
    TypeRegistry::Register<StatsSettings>();
    TypeRegistry::Register<StatsWrapper>();
    TypeRegistry::Register<RemoteConfig>();
    TypeRegistry::Register<AdSettings>();
    TypeRegistry::Register<AdWrapper>();
}

} // namespace Zumbrat
