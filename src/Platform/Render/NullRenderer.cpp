/*
 * Implements the renderer interface as a recorder. Meshes and textures become rows in tables that
 * only grow, and a handle is the row's position plus one. BeginFrame empties the recordings, the
 * Submit methods append to them once Accept has confirmed an open frame, and EndFrame closes the
 * frame and derives the statistics. Lines and texts store offsets into shared buffers, which the
 * accessors turn back into views.
 */
#include "Platform/Render/NullRenderer.h"

#include "Platform/Render/MeshPrimitives.h"
#include "Platform/Render/RibbonBuilder.h"
#include "Platform/Render/Utf8.h"

namespace Platform {

// The built-in shapes go through CreateMesh before any caller can, so they hold the first ids:
// shape value 0 gets id 1, value 1 gets id 2.
NullRenderer::NullRenderer() {
    for (int i = 0; i < kPrimitiveShapeCount; ++i)
        _primitives[i] = CreateMesh(MeshPrimitives::Build(static_cast<PrimitiveShape>(i)));
}

MeshHandle NullRenderer::CreateMesh(const MeshData& aMesh) {
    _meshTable.push_back({aMesh.vertices.size(), aMesh.indices.size(), true});
    // The size is read after the push, so the first id is 1 and 0 stays free for the empty handle.
    return MeshHandle{static_cast<std::uint32_t>(_meshTable.size())};
}

void NullRenderer::DestroyMesh(MeshHandle aMesh) {
    if (aMesh.id == 0 || aMesh.id > _meshTable.size()) return;
    // The row stays in place, since erasing it would shift the meaning of every later handle. Ids
    // are therefore not reused, and FindMesh still returns a destroyed mesh with alive false.
    _meshTable[aMesh.id - 1].alive = false;
}

// The data must be exactly four bytes per texel, 24 for a 2 x 3 texture. The sizes are widened
// before multiplying so that the product is not computed in int.
TextureHandle NullRenderer::CreateTexture(const TextureData& aTexture) {
    // Refuses what a real backend would, so tests see the same handles.
    if (aTexture.width <= 0 || aTexture.height <= 0 ||
        aTexture.rgba.size() != static_cast<std::size_t>(aTexture.width) * static_cast<std::size_t>(aTexture.height) * 4)
        return {};
    _textureTable.push_back({aTexture.width, aTexture.height, true});
    return TextureHandle{static_cast<std::uint32_t>(_textureTable.size())};
}

void NullRenderer::DestroyTexture(TextureHandle aTexture) {
    if (aTexture.id == 0 || aTexture.id > _textureTable.size()) return;
    _textureTable[aTexture.id - 1].alive = false;
}

const NullRenderer::TextureInfo* NullRenderer::FindTexture(TextureHandle aTexture) const {
    if (aTexture.id == 0 || aTexture.id > _textureTable.size()) return nullptr;
    // Points into the vector, so a later CreateTexture may invalidate it.
    return &_textureTable[aTexture.id - 1];
}

MeshHandle NullRenderer::Primitive(PrimitiveShape aShape) const {
    const auto i = static_cast<int>(aShape);
    return i >= 0 && i < kPrimitiveShapeCount ? _primitives[i] : MeshHandle{};
}

const NullRenderer::MeshInfo* NullRenderer::FindMesh(MeshHandle aMesh) const {
    if (aMesh.id == 0 || aMesh.id > _meshTable.size()) return nullptr;
    return &_meshTable[aMesh.id - 1];
}

void NullRenderer::BeginFrame(int aWidth, int aHeight) {
    _width = aWidth;
    _height = aHeight;
    _inFrame = true;
    // EndFrame adds onto some of these counters and relies on them starting at zero. The rejection
    // and finished-frame counts are left alone, as they run over the renderer's whole life.
    _stats = {};
    _cameras.clear();
    _meshes.clear();
    _lines.clear();
    _linePoints.clear();
    _lineWidths.clear();
    _quads.clear();
    _texts.clear();
    _textChars.clear();
}

bool NullRenderer::Accept() {
    if (_inFrame) return true;
    ++_rejected;
    return false;
}

void NullRenderer::SubmitCamera(const CameraView& aCamera) {
    if (Accept()) _cameras.push_back(aCamera);
}

void NullRenderer::SubmitMesh(const MeshDraw& aDraw) {
    if (Accept()) _meshes.push_back(aDraw);
}

void NullRenderer::SubmitMeshes(std::span<const MeshDraw> aDraws) {
    if (aDraws.empty()) return;
    // Accept counts one rejection for the whole batch and the else branch adds the others: five
    // draws outside a frame give 1 + 4 = 5.
    if (Accept()) _meshes.insert(_meshes.end(), aDraws.begin(), aDraws.end());
    else _rejected += aDraws.size() - 1;
}

void NullRenderer::SubmitLine(const LineDraw& aLine) {
    if (!Accept()) return;
    LineRecord record;
    record.style = aLine;
    // The spans refer to the caller's memory, which may be gone when the record is read, so only
    // the copied data is kept.
    record.style.points = {};
    record.style.widths = {};
    // Offsets must be taken before the data is appended. After a first line of 3 points, the next
    // record starts at point 3. Offsets also survive the buffer growing, which pointers would not.
    record.firstPoint = static_cast<std::uint32_t>(_linePoints.size());
    record.pointCount = static_cast<std::uint32_t>(aLine.points.size());
    record.firstWidth = static_cast<std::uint32_t>(_lineWidths.size());
    record.widthCount = static_cast<std::uint32_t>(aLine.widths.size());
    _linePoints.insert(_linePoints.end(), aLine.points.begin(), aLine.points.end());
    _lineWidths.insert(_lineWidths.end(), aLine.widths.begin(), aLine.widths.end());
    _lines.push_back(record);
}

void NullRenderer::SubmitQuad(const ScreenQuad& aQuad) {
    if (Accept()) _quads.push_back(aQuad);
}

void NullRenderer::SubmitText(const ScreenText& aText) {
    if (!Accept()) return;
    TextRecord record;
    record.style = aText;
    record.style.text = {};
    record.first = static_cast<std::uint32_t>(_textChars.size());
    record.length = static_cast<std::uint32_t>(aText.text.size());
    _textChars.append(aText.text);
    _texts.push_back(record);
}

void NullRenderer::EndFrame() {
    // An unmatched EndFrame counts as a rejection and leaves the previous statistics as they were.
    if (!_inFrame) {
        ++_rejected;
        return;
    }
    _inFrame = false;
    ++_framesEnded;
    _stats.cameras = static_cast<std::uint32_t>(_cameras.size());
    for (const CameraView& c : _cameras) _stats.postProcessPasses += c.postProcess.enabled ? 1u : 0u;
    _stats.meshes = static_cast<std::uint32_t>(_meshes.size());
    for (const MeshDraw& m : _meshes) _stats.outlines += m.outline ? 1u : 0u;
    _stats.lines = static_cast<std::uint32_t>(_lines.size());
    for (const LineRecord& l : _lines) _stats.lineVertices += static_cast<std::uint32_t>(RibbonVertexCount(l.pointCount));
    _stats.quads = static_cast<std::uint32_t>(_quads.size());
    _stats.texts = static_cast<std::uint32_t>(_texts.size());
}

float NullRenderer::MeasureText(std::string_view aText, float aPixelSize) const {
    // Counts code points, not bytes: a two-byte "é" advances once, and four characters at size 20
    // measure 40.
    return 0.5f * aPixelSize * static_cast<float>(Utf8::CountCodePoints(aText));
}

std::span<const glm::vec3> NullRenderer::LinePoints(std::size_t aLine) const {
    if (aLine >= _lines.size()) return {};
    // The view holds only until the next SubmitLine or BeginFrame changes the buffer.
    return {_linePoints.data() + _lines[aLine].firstPoint, _lines[aLine].pointCount};
}

std::span<const float> NullRenderer::LineWidths(std::size_t aLine) const {
    if (aLine >= _lines.size()) return {};
    return {_lineWidths.data() + _lines[aLine].firstWidth, _lines[aLine].widthCount};
}

std::string_view NullRenderer::Text(std::size_t aText) const {
    if (aText >= _texts.size()) return {};
    return std::string_view(_textChars).substr(_texts[aText].first, _texts[aText].length);
}

} // namespace Platform
