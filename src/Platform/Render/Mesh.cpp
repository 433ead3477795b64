/*
 * A load goes from the cache to the path check, the file read and the OBJ parse, and ends with a
 * shared Mesh stored under its path, so later loads of that path return the same object. The
 * constructor works out the bounding sphere once, and each mesh remembers the handle it got from
 * each renderer.
 */
#include "Platform/Render/Mesh.h"

#include "Platform/Core/Context.h"
#include "Platform/Log/Debug.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Render/ObjMeshReader.h"
#include "Platform/Resources/AssetRoot.h"
#include "Platform/Resources/ResourcePath.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>

namespace Platform {

Mesh::Mesh(MeshData aData) : _data(std::move(aData)) {
    // front() below needs at least one vertex; without any, centre and radius keep their zero
    // defaults.
    if (_data.vertices.empty()) return;
    glm::vec3 lo = _data.vertices.front().position;
    glm::vec3 hi = lo;
    for (const MeshVertex& v : _data.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    _boundsCenter = 0.5f * (lo + hi);
    // A second pass, as the centre is known only once the box is complete. Vertices at (0, 0, 0)
    // and (2, 0, 0) give centre (1, 0, 0) and radius 1.
    for (const MeshVertex& v : _data.vertices)
        _boundsRadius = std::max(_boundsRadius, glm::length(v.position - _boundsCenter));
}
namespace {
struct MeshCache {
    std::unordered_map<std::string, std::shared_ptr<Mesh>> byPath;
};
std::unordered_map<std::string, std::shared_ptr<Mesh>>& Cache() { return Context::Current().Get<MeshCache>().byPath; }
} // namespace

Ref<Mesh> Mesh::Load(std::string_view aPath) {
    auto& cache = Cache();
    const std::string path(aPath);
    if (auto it = cache.find(path); it != cache.end()) return Ref<Mesh>(it->second);
    // Checked before the path becomes part of a file name, so a refused one never reaches
    // ReadFile.
    if (const std::string problem = ResourcePathProblem(path); !problem.empty()) {
        Debug::LogError("Mesh: refused resource path \"" + PrintablePath(path) + "\": " + problem);
        return {};
    }
    const std::string file = "Resources/" + path + ".obj";
    const Result<std::string> text = AssetRoot::ReadFile(file);
    if (!text) {
        Debug::LogError("Mesh: " + file + ": " + text.error());
        return {};
    }
    Result<MeshData> data = ReadObjMesh(text.value(), file);
    if (!data) {
        Debug::LogError("Mesh: " + data.error());
        return {};
    }
    auto mesh = std::make_shared<Mesh>(std::move(data).value());
    const auto slash = path.rfind('/');
    // The name is the last path segment: "Meshes/rock" becomes "rock".
    mesh->setName(slash == std::string::npos ? path : path.substr(slash + 1));
    cache.emplace(path, mesh);
    return Ref<Mesh>(mesh);
}

bool Mesh::IsCached(std::string_view aPath) { return Cache().count(std::string(aPath)) > 0; }

MeshHandle Mesh::Upload(IRenderer& aRenderer) {
    for (const auto& [renderer, handle] : _uploads)
        if (renderer == &aRenderer) return handle;
    const MeshHandle handle = aRenderer.CreateMesh(_data);
    // A refused upload is remembered too, so it is not retried (and logged) every frame.
    _uploads.emplace_back(&aRenderer, handle);
    return handle;
}

} // namespace Platform
