/*
 * Enters the platform's own render components into the serialization registry, one template call
 * per class, so scenes and templates can name them.
 */
#include "Scripts/Core/RenderTypes.h"

#include "Platform/Render/Camera.h"
#include "Platform/Render/Light.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Render/MeshFilter.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Render/TrailRenderer.h"
#include "Platform/Serialization/TypeRegistry.h"

namespace Zumbrat {

void RegisterRenderTypes() {
    using Platform::TypeRegistry;
    // The components belong to Platform, so each keeps its qualifier; the using above shortens
    // only the registry's name.
    TypeRegistry::Register<Platform::Camera>();
    TypeRegistry::Register<Platform::Light>();
    TypeRegistry::Register<Platform::MeshFilter>();
    TypeRegistry::Register<Platform::MeshRenderer>();
    TypeRegistry::Register<Platform::LineRenderer>();
    TypeRegistry::Register<Platform::TrailRenderer>();
    TypeRegistry::Register<Platform::ParticleSystem>();
}

} // namespace Zumbrat
