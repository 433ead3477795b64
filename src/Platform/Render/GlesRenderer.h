#pragma once
// The OpenGL ES 3.0 renderer. Needs a current GLES 3.0 context (SdlWindow::Open makes one) for
// its whole life, so it must be destroyed before the window.
//   - meshes: instanced per mesh, lit by one directional light plus ambient (per pixel), with
//     the light's shadows from a depth map drawn first from the opaque casters near the view;
//     opaque first, then transparent ones back to front with blending and no depth writes; each
//     instance carries its normal matrix (made once per draw, not per vertex), untextured draws
//     use a program without the texture lookup, and the round primitives are drawn with fewer
//     segments while they are small on screen (PrimitiveDetail: within half a pixel of the rim);
//   - outlines: after the opaque meshes, each outlined mesh again as an inverted hull (pushed out
//     along its normals a few pixels, front faces culled) in its flat outline colour;
//   - lines: camera-facing ribbons built on the CPU per camera (RibbonBuilder), unlit;
//   - HUD: quads and FreeType text in one blended pass after all cameras.
// Every per-frame buffer keeps its capacity, so a steady frame allocates nothing.
#include "Platform/Core/Result.h"
#include "Platform/Render/IRenderer.h"

#include <memory>
#include <string>

namespace Platform {

class GlesRenderer final : public IRenderer {
public:
    // Compiles the shaders and uploads the primitives; fails with the reason when the context is
    // missing or too old. A missing HUD font is logged and leaves text undrawn.
    static Result<std::unique_ptr<GlesRenderer>> Create();
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    std::string_view Name() const override { return "gles3"; }
    MeshHandle CreateMesh(const MeshData& aMesh) override;
    void DestroyMesh(MeshHandle aMesh) override;
    TextureHandle CreateTexture(const TextureData& aTexture) override;
    void DestroyTexture(TextureHandle aTexture) override;
    MeshHandle Primitive(PrimitiveShape aShape) const override;
    void SetLight(const LightSettings& aLight) override;
    const LightSettings& Light() const override;
    bool ShadowReach(const CameraView& aEye, glm::vec3& aFocus, float& aRadius) const override;

    void BeginFrame(int aWidth, int aHeight) override;
    void SubmitCamera(const CameraView& aCamera) override;
    void SubmitMesh(const MeshDraw& aDraw) override;
    void SubmitLine(const LineDraw& aLine) override;
    void SubmitQuad(const ScreenQuad& aQuad) override;
    void SubmitText(const ScreenText& aText) override;
    void EndFrame() override;

    float MeasureText(std::string_view aText, float aPixelSize) const override;
    const RenderStats& LastFrameStats() const override;
    // Reads the frame EndFrame just drew: call it before the window swaps buffers.
    bool ReadPixels(PixelBuffer& aOut) override;

    bool HasFont() const;
    // The context draws on the CPU (Mesa's llvmpipe or softpipe, SwiftShader): every pixel is
    // paid for by the processor, so costly techniques are better left out.
    bool IsSoftwareRasterizer() const;

private:
    struct Impl;
    explicit GlesRenderer(std::unique_ptr<Impl> aImpl);
    std::unique_ptr<Impl> _impl;
};

} // namespace Platform
