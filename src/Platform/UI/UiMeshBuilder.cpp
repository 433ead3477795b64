/*
 * Turns a graphic's quads into vertices, indices and commands appended to a shared draw list.
 * Begin sets the state, SetTexture picks the texture, and the first AddQuad after either opens a
 * command lazily, so a graphic that adds no quad leaves none behind.
 */
#include "Platform/UI/UiMeshBuilder.h"

#include <algorithm>

namespace Platform::UI {

void UiMeshBuilder::Begin(const glm::mat4& aMatrix, UiSpace aSpace, const StencilState& aStencil,
                          const GameObject* aSource) {
    End();
    _matrix = aMatrix;
    _space = aSpace;
    _stencil = aStencil;
    _source = aSource;
    _texture = {};
}

void UiMeshBuilder::End() {
    if (_open && !_list.commands.empty() && _list.commands.back().indexCount == 0) _list.commands.pop_back();
    _open = false;
}

void UiMeshBuilder::SetTexture(const UiTextureRef& aTexture) {
    // The same key carries on in the open command; with none open, the texture is just stored for
    // the next one.
    if (_open && _texture.key == aTexture.key) return;
    End();
    _texture = aTexture;
}

void UiMeshBuilder::OpenCommand() {
    UiDrawCommand c;
    c.texture = _texture;
    c.stencil = _stencil;
    c.space = _space;
    // Quads append at the end, so a command's indices are one contiguous run: opened after two
    // quads, it starts at 12.
    c.firstIndex = static_cast<std::uint32_t>(_list.indices.size());
    c.source = _source;
    _list.commands.push_back(c);
    _open = true;
}

void UiMeshBuilder::AddQuad(Vector2 aMin, Vector2 aMax, Vector2 aUvMin, Vector2 aUvMax, const Color& aColor,
                            float aSlant) {
    if (!_open) OpenCommand();
    // This reference stays valid because only the vertex and index vectors grow below, not the
    // commands.
    UiDrawCommand& c = _list.commands.back();
    const auto base = static_cast<std::uint32_t>(_list.vertices.size());
    const Vector2 corners[4] = {{aMin.x, aMin.y}, {aMin.x + aSlant, aMax.y}, {aMax.x + aSlant, aMax.y}, {aMax.x, aMin.y}};
    const Vector2 uvs[4] = {{aUvMin.x, aUvMin.y}, {aUvMin.x, aUvMax.y}, {aUvMax.x, aUvMax.y}, {aUvMax.x, aUvMin.y}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 p = _matrix * glm::vec4(corners[i], 0.0f, 1.0f);
        _list.vertices.push_back(UiVertex{Vector3(p), uvs[i], aColor});
        const float x = p.x;
        const float y = p.y;
        // The first corner seeds the bounds; growing them from an empty rect at the origin would
        // wrongly take in (0, 0).
        if (c.indexCount == 0 && i == 0) {
            c.bounds = Rect{x, y, 0.0f, 0.0f};
            c.color = aColor;
        } else {
            const float x0 = std::min(c.bounds.x, x);
            const float y0 = std::min(c.bounds.y, y);
            const float x1 = std::max(c.bounds.x + c.bounds.width, x);
            const float y1 = std::max(c.bounds.y + c.bounds.height, y);
            c.bounds = Rect{x0, y0, x1 - x0, y1 - y0};
        }
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2. Indices count from the start
    // of the whole list: with base 4 they are 4, 5, 6 and 4, 6, 7.
    for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) _list.indices.push_back(base + i);
    c.indexCount += 6;
}

} // namespace Platform::UI
