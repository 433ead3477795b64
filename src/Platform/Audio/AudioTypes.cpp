/*
 * Adds AudioSource to the type registry, for data that names it.
 */
#include "Platform/Audio/AudioTypes.h"

#include "Platform/Audio/AudioSource.h"
#include "Platform/Serialization/TypeRegistry.h"

namespace Platform {

void RegisterAudioTypes() { TypeRegistry::Register<AudioSource>(); }

} // namespace Platform
