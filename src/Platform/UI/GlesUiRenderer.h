#pragma once
// The UI renderer of the window: draws the UI draw list with OpenGL ES 3 over the frame the scene
// renderer left in the default framebuffer, before the swap. Straight-alpha blending, no depth
// for overlay commands, depth-tested (not written) for world-space ones; masks use the stencil
// buffer the window asks for (8 bits), cleared once per frame when a command needs it. Adjacent
// commands with the same texture, stencil state and space are drawn as one call. Textures are
// uploaded the first time their key is seen; the vertex and index buffers only grow, so a steady
// frame allocates nothing.
#include "Platform/Core/Result.h"
#include "Platform/UI/IUiRenderer.h"

#include <memory>

namespace Platform::UI {

class GlesUiRenderer final : public IUiRenderer {
public:
    // Compiles the shader; fails with the reason when there is no usable context.
    static Result<std::unique_ptr<GlesUiRenderer>> Create();
    ~GlesUiRenderer() override;
    GlesUiRenderer(const GlesUiRenderer&) = delete;
    GlesUiRenderer& operator=(const GlesUiRenderer&) = delete;

    std::string_view Name() const override { return "gles3"; }
    void Draw(const UiDrawList& aList) override;
    // GL draw calls of the last Draw (after merging).
    int lastDrawCalls() const;

    struct State;

private:
    explicit GlesUiRenderer(std::unique_ptr<State> aState);
    std::unique_ptr<State> _s;
};

} // namespace Platform::UI
