#pragma once
// MeshFilter: which mesh an object's MeshRenderer draws — a mesh uploaded to the renderer
// backend (IRenderer::CreateMesh), a mesh file from the resources by path (meshPath, e.g.
// "Meshes/rock" for "Resources/Meshes/rock.obj"), or one of the built-in primitive shapes, in
// that order of preference; with none, nothing is drawn.
//
// The scene renderer keeps the sibling MeshRenderer's draw and world sphere between frames, so
// change the mesh through the setters once the object is drawn: they tell the renderer. (A
// direct write to the fields is seen when the renderer next builds its draw, e.g. after its
// transform, material or enabled state changed.)
#include "Platform/Core/Ref.h"
#include "Platform/Render/RenderHandles.h"
#include "Platform/Scene/Component.h"
#include "Platform/Serialization/Field.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <tuple>

namespace Platform {

class IRenderer;
class Mesh;

class MeshFilter final : public Component {
public:
    std::optional<PrimitiveShape> primitive;
    MeshHandle mesh;
    std::string meshPath;

    static constexpr auto kFields = std::tuple{Field{"meshPath", &MeshFilter::meshPath}};

    void SetPrimitive(PrimitiveShape aShape);
    void SetMeshPath(std::string aPath);
    void SetMesh(MeshHandle aMesh);
    // The backend mesh to draw; none when the filter names no mesh. A mesh file is loaded on
    // first use (once per path for the run) and uploaded once per backend; a file that does not
    // load is logged once for this filter and draws nothing.
    MeshHandle Resolve(IRenderer& aRenderer);
    // A sphere in the object's space round the mesh Resolve would give (a mesh file is loaded
    // for it, as Resolve does); false for an uploaded mesh handle, whose vertices stay with the
    // backend, and when there is no mesh.
    bool LocalBounds(glm::vec3& aCenter, float& aRadius);

private:
    // Tells the sibling renderer that what it draws changed.
    void Changed();
    void HandleDestroying() override { Changed(); }
    const Ref<Mesh>& LoadedMesh();
    Ref<Mesh> _loaded;
    std::string _loadedPath; // the meshPath _loaded (or the failed try) belongs to
    bool _tried = false;
};

} // namespace Platform
