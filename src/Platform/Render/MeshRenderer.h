#pragma once
// MeshRenderer: draws the mesh of the object's MeshFilter with the renderer's material, lit by
// the frame's directional light, at the object's world pose.
#include "Platform/Render/Renderer.h"

namespace Platform {

class MeshFilter;

class MeshRenderer final : public Renderer {
public:
    void Submit(IRenderer& aRenderer) override;

private:
    // The sibling filter, looked up again only while missing (a per-frame look-up would cast
    // through every component of the object).
    Ref<MeshFilter> _filter;
};

} // namespace Platform
