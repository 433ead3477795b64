#pragma once
// MeshRenderer: draws the mesh of the object's MeshFilter with the renderer's material, lit by
// the frame's directional light, at the object's world pose. The material's mainTexture names a
// texture in the resources by path ("Textures/grass" for "Resources/Textures/grass.tga"); its
// texels are multiplied by the material colour.
#include "Platform/Render/RenderHandles.h"
#include "Platform/Render/RenderSubmissions.h"
#include "Platform/Render/Renderer.h"
#include "Platform/Serialization/Field.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace Platform {

class MeshFilter;
class Texture;

class MeshRenderer final : public Renderer {
public:
    // Whether the mesh keeps the sun's light off what lies behind it. Grounds and walls that only
    // receive shadows leave it off, which spares the shadow pass their large areas. The scene
    // renderer reads it when it builds the draw (set it before the first frame, or call
    // MarkDrawChanged after a change).
    bool castShadows = true;

    static constexpr auto kFields = std::tuple{Field{"castShadows", &MeshRenderer::castShadows}};

    void Submit(IRenderer& aRenderer) override;
    // The draw Submit hands over, built from the renderer's current state; false when there is
    // nothing to draw (no filter or no mesh). The scene renderer keeps it between frames.
    bool BuildDraw(IRenderer& aRenderer, MeshDraw& aDraw);
    bool WorldBounds(glm::vec3& aCenter, float& aRadius) override;

private:
    // The sibling filter, looked up again only while missing (a per-frame look-up would cast
    // through every component of the object).
    Ref<MeshFilter> _filter;
    TextureHandle ResolveTexture(IRenderer& aRenderer);
    Ref<Texture> _texture;
    std::string _texturePath; // the mainTexture _texture (or the failed try) belongs to
    bool _textureTried = false;
    // The world sphere, kept until the transform or the local sphere changes.
    std::uint64_t _boundsStamp = 0;
    glm::vec3 _localCenter{0.0f};
    float _localRadius = -1.0f;
    glm::vec3 _worldCenter{0.0f};
    float _worldRadius = 0.0f;
};

} // namespace Platform
