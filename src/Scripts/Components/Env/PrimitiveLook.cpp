/*
 * Turns the serialized shape and colour into something drawable in a single pass at Awake, first
 * through the mesh filter and then through the renderer.
 */
#include "Scripts/Components/Env/PrimitiveLook.h"

#include "Platform/Render/MeshFilter.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/RenderHandles.h"
#include "Platform/Scene/GameObject.h"

namespace Zumbrat {

namespace {

// The switch has no default, so a compiler can warn when a new LookShape lacks its case.
Platform::PrimitiveShape ToPrimitive(LookShape aShape) {
    switch (aShape) {
    case LookShape::Box: return Platform::PrimitiveShape::Box;
    case LookShape::Sphere: return Platform::PrimitiveShape::Sphere;
    case LookShape::Cylinder: return Platform::PrimitiveShape::Cylinder;
    case LookShape::Capsule: return Platform::PrimitiveShape::Capsule;
    case LookShape::Plane: return Platform::PrimitiveShape::Plane;
    }
    // Reached only by a value outside the listed shapes, such as a number cast to LookShape, which
    // then draws as a box.
    return Platform::PrimitiveShape::Box;
}

} // namespace

void PrimitiveLook::Awake() {
    Platform::GameObject& object = gameObject();
    auto filter = object.GetComponent<Platform::MeshFilter>();
    if (!filter) filter = object.AddComponent<Platform::MeshFilter>();
    filter->SetPrimitive(ToPrimitive(Shape));
    auto renderer = object.GetComponent<Platform::MeshRenderer>();
    if (!renderer) renderer = object.AddComponent<Platform::MeshRenderer>();
    renderer->material()->setColor(Color);
}

} // namespace Zumbrat
