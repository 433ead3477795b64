#pragma once
// The renderer backend interface. A frame is:
//   BeginFrame(size) -> Submit*(...) in any order -> EndFrame()
// EndFrame draws every camera in ascending depth (each sees all world draws that match its
// culling mask), then the HUD quads and texts in submission order. Submissions copy what they
// need into buffers that keep their capacity, so a steady frame allocates nothing.
// Meshes are uploaded once (CreateMesh) and drawn by handle; the five primitives exist from
// construction.
#include "Platform/Render/CameraView.h"
#include "Platform/Render/PixelBuffer.h"
#include "Platform/Render/MeshData.h"
#include "Platform/Render/RenderSubmissions.h"
#include "Platform/Render/TextureData.h"

#include <span>
#include <string_view>

namespace Platform {

class IRenderer {
public:
    virtual ~IRenderer() = default;

    virtual std::string_view Name() const = 0;

    virtual MeshHandle CreateMesh(const MeshData& aMesh) = 0;
    // Destroying none or an unknown handle does nothing; later draws of it are skipped.
    virtual void DestroyMesh(MeshHandle aMesh) = 0;
    virtual MeshHandle Primitive(PrimitiveShape aShape) const = 0;

    // Textures are uploaded once and sampled by handle (a draw without one samples white).
    // An empty or malformed image gives none.
    virtual TextureHandle CreateTexture(const TextureData& aTexture) = 0;
    virtual void DestroyTexture(TextureHandle aTexture) = 0;

    virtual void SetLight(const LightSettings& aLight) = 0;
    virtual const LightSettings& Light() const = 0;
    // Where shadows can fall this frame when aEye is the first camera: a sphere round aFocus,
    // so every caster near the line through it along the light's direction matters, in view or
    // not. False when this backend draws no shadows (the default).
    virtual bool ShadowReach(const CameraView& aEye, glm::vec3& aFocus, float& aRadius) const {
        (void)aEye;
        (void)aFocus;
        (void)aRadius;
        return false;
    }

    // aWidth x aHeight is the drawable size in pixels (cameras take their aspect from it).
    virtual void BeginFrame(int aWidth, int aHeight) = 0;
    virtual void SubmitCamera(const CameraView& aCamera) = 0;
    virtual void SubmitMesh(const MeshDraw& aDraw) = 0;
    // Several meshes at once, the same as submitting each in turn; a backend that keeps its
    // draws in a list copies the block in one go.
    virtual void SubmitMeshes(std::span<const MeshDraw> aDraws) {
        for (const MeshDraw& draw : aDraws) SubmitMesh(draw);
    }
    virtual void SubmitLine(const LineDraw& aLine) = 0;
    virtual void SubmitQuad(const ScreenQuad& aQuad) = 0;
    virtual void SubmitText(const ScreenText& aText) = 0;
    virtual void EndFrame() = 0;

    // Width in pixels that SubmitText would cover for this text.
    virtual float MeasureText(std::string_view aText, float aPixelSize) const = 0;
    virtual const RenderStats& LastFrameStats() const = 0;

    // Reads back the last frame drawn. False when the backend has no pixels (null renderer).
    virtual bool ReadPixels(PixelBuffer& aOut) = 0;
};

} // namespace Platform
