#pragma once
// UiPass: draws the canvases after the 3D scene. Once per frame, in an AfterLateUpdate hook after
// the scene renderer's present (order kUiOrder), it sets the overlay screen size from the drawable
// size, walks every root canvas in draw order (sortingOrder, then enable order) depth-first
// (an object's graphics, then its children in index order, so later siblings lie on top), and
// hands the draw list to the installed IUiRenderer. World-space canvases are drawn with the main
// camera's view and projection, depth-tested against the scene; without a main camera they are
// skipped.
//
// Per graphic: colour = graphic colour * state tint * canvas-group alpha; stencil from the masks
// above it (Always outside masks, Equal to the mask depth inside) or the graphic's override
// compare. A Mask draws its graphic incrementing the stencil, its children, then its graphic
// again decrementing it, colour writes off.
//
// The draw list keeps its capacity, so a steady frame allocates nothing.
#include "Platform/UI/IUiRenderer.h"
#include "Platform/UI/UiDrawList.h"

#include <glm/vec2.hpp>

#include <functional>

namespace Platform::UI {

class UiPass {
public:
    static constexpr int kUiOrder = 3000;
    using SizeSource = std::function<glm::ivec2()>;

    // Installs the hook (once) and the backend; without aDrawableSize frames are 1280 x 720.
    // The renderer must outlive the installation (Uninstall or the end of the context ends it).
    static void Install(IUiRenderer& aRenderer, SizeSource aDrawableSize = {});
    static void Uninstall();
    static IUiRenderer* renderer();

    // Builds the draw list of the current canvases for a screen of aScreenSize pixels.
    static void Build(UiDrawList& aList, glm::vec2 aScreenSize);
    // What the hook does: build into the pass's own list, then draw it.
    static void RenderFrame();
    static const UiDrawList& lastList();
};

} // namespace Platform::UI
