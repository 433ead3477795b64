#include "Scripts/Core/RenderTypes.h"

#include "Platform/Render/Camera.h"
#include "Platform/Render/Light.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Render/MeshFilter.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Render/TrailRenderer.h"
#include "Platform/Serialization/TypeRegistry.h"
#include "Scripts/Components/Common/CreatureCameraTarget.h"
#include "Scripts/Components/Common/FollowCamera.h"

namespace Zumbrat {

void RegisterRenderTypes() {
    using Platform::TypeRegistry;
    TypeRegistry::Register<Platform::Camera>();
    TypeRegistry::Register<Platform::Light>();
    TypeRegistry::Register<Platform::MeshFilter>();
    TypeRegistry::Register<Platform::MeshRenderer>();
    TypeRegistry::Register<Platform::LineRenderer>();
    TypeRegistry::Register<Platform::TrailRenderer>();
    TypeRegistry::Register<Platform::ParticleSystem>();
    // The stand-in camera rig until the virtual cameras drive the main camera.
    TypeRegistry::Register<FollowCamera>();
    TypeRegistry::Register<CreatureCameraTarget>();
}

} // namespace Zumbrat
