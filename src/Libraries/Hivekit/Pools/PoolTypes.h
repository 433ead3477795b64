#pragma once
// Registers the pool types (KivPoolPreset, KivPoolable, KivPoolLoader) with the serialization
// registry, so preset assets and templates can name them, together with KivEntity, which every
// pooled template carries. Safe to call more than once.
namespace Hivekit::Pools {

void RegisterPoolTypes();

} // namespace Hivekit::Pools
