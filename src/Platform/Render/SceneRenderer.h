#pragma once
// SceneRenderer: hands the scene to the installed IRenderer once per frame, after every
// LateUpdate (so cameras and lines have their final pose):
//   AfterLateUpdate, order kSceneOrder:   BeginFrame, the light (the enabled Light::sun(), else
//                                         the default LightSettings), every enabled camera in ascending depth
//                                         (equal depths in enable order), then every enabled
//                                         renderer on an active object, by render queue
//                                         (opaque queues before transparent ones; equal queues
//                                         in enable order)
//   AfterLateUpdate, order kPresentOrder: EndFrame
// HUD code submits its quads and texts from an AfterLateUpdate hook between the two orders,
// through SceneRenderer::renderer().
//
// A renderer whose world sphere lies outside every camera's view and cannot throw a shadow into
// it is not submitted. The spheres are kept in a CullingGrid, refreshed for the transforms and
// renderers that changed (and for drawn ones without a mesh yet), so a frame visits the part of
// the level near some view instead of every renderer; the draw order is kept between frames: a
// renderer disabled frees its slot and one enabled takes a free slot kept after the last of its
// queue, and it is sorted again only when a draw-order property of a renderer's material changed
// or no such slot is left. Each mesh renderer's draw is kept too and made again only after its transform, its
// renderer (material, property block, outline, mesh filter setters), its material's values
// (Material::version), an object's layer or the backend changed, so a drawn renderer costs a
// copy of its kept draw.
//
// The walks use the registries the components keep in OnEnable/OnDisable and scratch lists
// that keep their capacity, so a steady frame allocates nothing. Without an installed renderer
// nothing happens.
#include <glm/vec2.hpp>

#include <functional>

namespace Platform {

class IRenderer;

class SceneRenderer {
public:
    static constexpr int kSceneOrder = 1000;
    static constexpr int kPresentOrder = 2000;

    using SizeSource = std::function<glm::ivec2()>;

    // Installs the frame hooks (once) and the backend. aDrawableSize gives the frame size in
    // pixels each frame (e.g. the window's drawable size); without it frames are 1280 x 720.
    // The renderer must outlive the installation (Uninstall or the end of the context ends it).
    static void Install(IRenderer& aRenderer, SizeSource aDrawableSize = {});
    static void Uninstall();
    static IRenderer* renderer();
    // How many times the draw order was sorted whole (renderers enabled or disabled are mostly
    // followed in place), for tests and tools.
    static std::uint64_t SortCount();

    // The two halves of a frame, as the hooks call them (tests and tools may call them too).
    static void BeginScene();
    static void EndScene();
    // Both halves at once.
    static void RenderFrame();
};

} // namespace Platform
