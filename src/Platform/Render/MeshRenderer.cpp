#include "Platform/Render/MeshRenderer.h"

#include "Platform/Render/IRenderer.h"
#include "Platform/Render/Mesh.h"
#include "Platform/Render/MeshFilter.h"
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
    aRenderer.SubmitMesh(draw);
}

} // namespace Platform
