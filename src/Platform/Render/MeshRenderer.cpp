/*
 * Turns an object's choice of mesh into a MeshDraw and a world bounding sphere. The filter picks
 * one source in a fixed order (explicit handle, then path, then built-in shape) and loads a file
 * mesh on first need. The renderer adds pose, material colours, texture and flags to the resolved
 * mesh. Filter setters report back through MarkDrawChanged, because a finished draw may be kept
 * between frames. BuildDraw and WorldBounds return false when there is nothing to use, so callers
 * must test the result before reading the outputs.
 */
#include "Platform/Render/MeshRenderer.h"

#include "Platform/Render/IRenderer.h"
#include "Platform/Render/Mesh.h"
#include "Platform/Render/MeshFilter.h"
#include "Platform/Render/Texture.h"
#include "Platform/Scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
// Spheres round the built-in shapes (see MeshPrimitives.h for their sizes).
float PrimitiveRadius(PrimitiveShape aShape) {
    switch (aShape) {
    case PrimitiveShape::Box: return 0.8660254f;      // half the diagonal of a unit cube
    case PrimitiveShape::Sphere: return 0.5f;
    case PrimitiveShape::Cylinder: return 1.1180340f; // radius 0.5, half height 1
    // The poles are the farthest points, at half the total height of 2; the rounded ends are part
    // of that height.
    case PrimitiveShape::Capsule: return 1.0f;
    case PrimitiveShape::Plane: return 7.0710678f;    // half the diagonal of 10 x 10
    }
    return 0.0f;
}
} // namespace

void MeshFilter::SetPrimitive(PrimitiveShape aShape) {
    primitive = aShape;
    Changed();
}

void MeshFilter::SetMeshPath(std::string aPath) {
    meshPath = std::move(aPath);
    Changed();
}

void MeshFilter::SetMesh(MeshHandle aMesh) {
    mesh = aMesh;
    Changed();
}

void MeshFilter::Changed() {
    // A filter that is not on an object has no sibling to tell, so its values can be set before it
    // is attached.
    if (!HasGameObject()) return;
    if (MeshRenderer* renderer = GetComponent<MeshRenderer>().Get()) renderer->MarkDrawChanged();
}

const Ref<Mesh>& MeshFilter::LoadedMesh() {
    // _tried separates "not loaded yet" from "load failed": a failed path keeps its null result
    // and is not tried again until meshPath differs.
    if (!_tried || _loadedPath != meshPath) {
        _tried = true;
        _loadedPath = meshPath;
        _loaded = Mesh::Load(meshPath);
    }
    return _loaded;
}

bool MeshFilter::LocalBounds(glm::vec3& aCenter, float& aRadius) {
    // A directly set handle brings no bounds with it, so the sphere is unknown even if a path or
    // shape is also set. The order must match Resolve, or the bounds would describe another mesh
    // than the one drawn.
    if (mesh) return false;
    if (!meshPath.empty()) {
        const Ref<Mesh>& loaded = LoadedMesh();
        if (!loaded) return false;
        aCenter = loaded->boundsCenter();
        aRadius = loaded->boundsRadius();
        return true;
    }
    if (!primitive) return false;
    aCenter = glm::vec3(0.0f);
    aRadius = PrimitiveRadius(*primitive);
    return true;
}

MeshHandle MeshFilter::Resolve(IRenderer& aRenderer) {
    if (mesh) return mesh;
    if (!meshPath.empty()) {
        const Ref<Mesh>& loaded = LoadedMesh();
        return loaded ? loaded->Upload(aRenderer) : MeshHandle{};
    }
    if (primitive) return aRenderer.Primitive(*primitive);
    return {};
}

void MeshRenderer::Submit(IRenderer& aRenderer) {
    MeshDraw draw;
    if (BuildDraw(aRenderer, draw)) aRenderer.SubmitMesh(draw);
}

bool MeshRenderer::BuildDraw(IRenderer& aRenderer, MeshDraw& aDraw) {
    if (!_filter) _filter = GetComponent<MeshFilter>();
    if (!_filter) return false;
    MeshDraw& draw = aDraw;
    draw.mesh = _filter->Resolve(aRenderer);
    if (!draw.mesh) return false;
    draw.model = transform().localToWorldMatrix();
    draw.color = drawColor().ToVector4();
    draw.emission = drawEmission();
    draw.transparent = drawTransparent();
    draw.layers = drawLayers();
    draw.texture = ResolveTexture(aRenderer);
    draw.castShadows = castShadows;
    draw.outline = outlineEnabled();
    draw.outlineColor = outlineColor().ToVector4();
    return true;
}

bool MeshRenderer::WorldBounds(glm::vec3& aCenter, float& aRadius) {
    if (!_filter) _filter = GetComponent<MeshFilter>();
    if (!_filter) return false;
    glm::vec3 center;
    float radius = 0.0f;
    if (!_filter->LocalBounds(center, radius)) return false;
    const Transform& t = transform();
    const std::uint64_t stamp = t.changeStamp();
    // _localRadius starts at -1, which no real radius equals, so the first call computes whatever
    // the stamp is.
    if (stamp != _boundsStamp || center != _localCenter || radius != _localRadius) {
        _boundsStamp = stamp;
        _localCenter = center;
        _localRadius = radius;
        const glm::mat4& m = t.localToWorldMatrix();
        _worldCenter = glm::vec3(m * glm::vec4(center, 1.0f));
        // The columns of the matrix hold the scaled axes. Comparing squared lengths leaves a
        // single square root: scale (1, 2, 3) gives 1, 4 and 9, so a radius of 0.5 becomes 1.5.
        const float scale2 = std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                                       glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))});
        _worldRadius = radius * std::sqrt(scale2);
    }
    aCenter = _worldCenter;
    aRadius = _worldRadius;
    return true;
}

TextureHandle MeshRenderer::ResolveTexture(IRenderer& aRenderer) {
    const Material* material = sharedMaterial().get();
    // Leaving before the cache is touched keeps the last texture, so a material that names it
    // again needs no new load.
    if (!material || material->mainTexture().empty()) return {};
    // Loaded again only when the material names another texture; a failure is logged once.
    if (!_textureTried || _texturePath != material->mainTexture()) {
        _textureTried = true;
        _texturePath = material->mainTexture();
        _texture = Texture::Load(_texturePath);
    }
    return _texture ? _texture->Upload(aRenderer) : TextureHandle{};
}

} // namespace Platform
