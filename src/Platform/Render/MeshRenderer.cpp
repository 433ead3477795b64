#include "Platform/Render/MeshRenderer.h"

#include "Platform/Render/IRenderer.h"
#include "Platform/Render/Mesh.h"
#include "Platform/Render/MeshFilter.h"
#include "Platform/Render/Texture.h"
#include "Platform/Scene/Transform.h"

namespace Platform {

MeshHandle MeshFilter::Resolve(IRenderer& aRenderer) {
    if (mesh) return mesh;
    if (!meshPath.empty()) {
        if (!_tried || _loadedPath != meshPath) {
            _tried = true;
            _loadedPath = meshPath;
            _loaded = Mesh::Load(meshPath);
        }
        return _loaded ? _loaded->Upload(aRenderer) : MeshHandle{};
    }
    if (primitive) return aRenderer.Primitive(*primitive);
    return {};
}

void MeshRenderer::Submit(IRenderer& aRenderer) {
    if (!_filter) _filter = GetComponent<MeshFilter>();
    if (!_filter) return;
    MeshDraw draw;
    draw.mesh = _filter->Resolve(aRenderer);
    if (!draw.mesh) return;
    draw.model = transform().localToWorldMatrix();
    draw.color = drawColor().ToVector4();
    draw.transparent = drawTransparent();
    draw.layers = drawLayers();
    draw.texture = ResolveTexture(aRenderer);
    draw.castShadows = castShadows;
    aRenderer.SubmitMesh(draw);
}

TextureHandle MeshRenderer::ResolveTexture(IRenderer& aRenderer) {
    const Material* material = sharedMaterial().get();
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
