#pragma once
// The headless renderer: draws nothing and keeps every submission of the current (after EndFrame:
// the last) frame readable, so tests can check what would be on screen. Line points, widths and
// texts are copied into flat buffers that keep their capacity between frames.
#include "Platform/Render/IRenderer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

class NullRenderer final : public IRenderer {
public:
    struct MeshInfo {
        std::size_t vertexCount = 0;
        std::size_t indexCount = 0;
        bool alive = false;
    };
    // A recorded line: its style (with the spans cleared) and where its data sits in the buffers.
    struct LineRecord {
        LineDraw style;
        std::uint32_t firstPoint = 0;
        std::uint32_t pointCount = 0;
        std::uint32_t firstWidth = 0;
        std::uint32_t widthCount = 0;
    };
    struct TextRecord {
        ScreenText style; // text cleared; read it through Text()
        std::uint32_t first = 0;
        std::uint32_t length = 0;
    };

    NullRenderer();

    std::string_view Name() const override { return "null"; }
    MeshHandle CreateMesh(const MeshData& aMesh) override;
    void DestroyMesh(MeshHandle aMesh) override;
    TextureHandle CreateTexture(const TextureData& aTexture) override;
    void DestroyTexture(TextureHandle aTexture) override;
    MeshHandle Primitive(PrimitiveShape aShape) const override;
    void SetLight(const LightSettings& aLight) override { _light = aLight; }
    const LightSettings& Light() const override { return _light; }

    void BeginFrame(int aWidth, int aHeight) override;
    void SubmitCamera(const CameraView& aCamera) override;
    void SubmitMesh(const MeshDraw& aDraw) override;
    void SubmitMeshes(std::span<const MeshDraw> aDraws) override;
    void SubmitLine(const LineDraw& aLine) override;
    void SubmitQuad(const ScreenQuad& aQuad) override;
    void SubmitText(const ScreenText& aText) override;
    void EndFrame() override;

    // A fixed advance of 0.5 x size per code point: deterministic, and close to a sans font.
    float MeasureText(std::string_view aText, float aPixelSize) const override;
    const RenderStats& LastFrameStats() const override { return _stats; }
    bool ReadPixels(PixelBuffer&) override { return false; }

    // --- Observation for tests ---
    int FrameWidth() const { return _width; }
    int FrameHeight() const { return _height; }
    bool InFrame() const { return _inFrame; }
    std::uint64_t FramesEnded() const { return _framesEnded; }
    // Submissions made outside BeginFrame/EndFrame (ignored, counted so a test can catch them).
    std::uint64_t RejectedSubmissions() const { return _rejected; }

    const std::vector<CameraView>& Cameras() const { return _cameras; }
    const std::vector<MeshDraw>& Meshes() const { return _meshes; }
    const std::vector<LineRecord>& Lines() const { return _lines; }
    std::span<const glm::vec3> LinePoints(std::size_t aLine) const;
    std::span<const float> LineWidths(std::size_t aLine) const;
    const std::vector<ScreenQuad>& Quads() const { return _quads; }
    const std::vector<TextRecord>& Texts() const { return _texts; }
    std::string_view Text(std::size_t aText) const;
    const MeshInfo* FindMesh(MeshHandle aMesh) const;
    struct TextureInfo {
        int width = 0;
        int height = 0;
        bool alive = false;
    };
    const TextureInfo* FindTexture(TextureHandle aTexture) const;
    std::size_t TextureCount() const { return _textureTable.size(); }

private:
    bool Accept();

    LightSettings _light;
    std::vector<MeshInfo> _meshTable; // index = handle id - 1
    std::vector<TextureInfo> _textureTable; // index = handle id - 1
    MeshHandle _primitives[kPrimitiveShapeCount];
    int _width = 0;
    int _height = 0;
    bool _inFrame = false;
    std::uint64_t _framesEnded = 0;
    std::uint64_t _rejected = 0;
    RenderStats _stats;

    std::vector<CameraView> _cameras;
    std::vector<MeshDraw> _meshes;
    std::vector<LineRecord> _lines;
    std::vector<glm::vec3> _linePoints;
    std::vector<float> _lineWidths;
    std::vector<ScreenQuad> _quads;
    std::vector<TextRecord> _texts;
    std::string _textChars;
};

} // namespace Platform
