#pragma once
// MeshFilter: which mesh an object's MeshRenderer draws — one of the built-in primitive shapes,
// or a mesh uploaded to the renderer backend (IRenderer::CreateMesh). An uploaded mesh wins when
// both are set; with neither, nothing is drawn.
#include "Platform/Render/RenderHandles.h"
#include "Platform/Scene/Component.h"

#include <optional>

namespace Platform {

class IRenderer;

class MeshFilter final : public Component {
public:
    std::optional<PrimitiveShape> primitive;
    MeshHandle mesh;

    void SetPrimitive(PrimitiveShape aShape) { primitive = aShape; }
    // The backend mesh to draw; none when the filter names no mesh.
    MeshHandle Resolve(const IRenderer& aRenderer) const;
};

} // namespace Platform
