#pragma once
// Mesh: a mesh file from the resources ("Resources/<path>.obj", see ObjMeshReader.h), read and
// checked once per path for the run and shared by every MeshFilter that names it. Each renderer
// backend gets the mesh uploaded once, on the first draw that needs it.
#include "Platform/Core/Ref.h"
#include "Platform/Render/MeshData.h"
#include "Platform/Render/RenderHandles.h"
#include "Platform/Resources/Asset.h"

#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

class IRenderer;

class Mesh final : public Asset {
public:
    explicit Mesh(MeshData aData);

    // The mesh at aPath; empty, with one logged error naming the file (and line), when the path
    // is refused, the file is missing or it does not read. Failures are not cached, so a fixed
    // file loads on the next try.
    static Ref<Mesh> Load(std::string_view aPath);
    static bool IsCached(std::string_view aPath);

    const MeshData& data() const { return _data; }
    // A sphere round every vertex (centred on their bounding box); radius 0 for no vertices.
    const glm::vec3& boundsCenter() const { return _boundsCenter; }
    float boundsRadius() const { return _boundsRadius; }

    // This mesh's handle in aRenderer, uploading it on first use; none if the backend refuses it.
    MeshHandle Upload(IRenderer& aRenderer);

private:
    MeshData _data;
    glm::vec3 _boundsCenter{0.0f};
    float _boundsRadius = 0.0f;
    // Non-owning keys: a backend outlives the frames that draw with it, and the mesh cache is
    // reset with the statics, as backends are swapped.
    std::vector<std::pair<const IRenderer*, MeshHandle>> _uploads;
};

} // namespace Platform
