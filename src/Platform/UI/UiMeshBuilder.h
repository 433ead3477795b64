#pragma once
// What a graphic writes its quads through: corners in the graphic's own rect space, turned into
// the draw list's space by the matrix the pass set, under the pass's current stencil state.
#include "Platform/Math/Vector.h"
#include "Platform/UI/UiDrawList.h"

#include <glm/mat4x4.hpp>

namespace Platform::UI {

class UiMeshBuilder {
public:
    explicit UiMeshBuilder(UiDrawList& aList) : _list(aList) {}

    // Set by the pass before each graphic.
    void Begin(const glm::mat4& aMatrix, UiSpace aSpace, const StencilState& aStencil, const GameObject* aSource);
    // Ends the graphic's open command.
    void End();

    // The texture of the quads that follow (a change starts a new command).
    void SetTexture(const UiTextureRef& aTexture);
    // An axis-aligned quad in local space; aSlant shifts the top edge right by that many units
    // (italic glyphs).
    void AddQuad(Vector2 aMin, Vector2 aMax, Vector2 aUvMin, Vector2 aUvMax, const Color& aColor, float aSlant = 0.0f);

    UiDrawList& list() { return _list; }

private:
    void OpenCommand();

    UiDrawList& _list;
    glm::mat4 _matrix{1.0f};
    UiSpace _space = UiSpace::Screen;
    StencilState _stencil;
    const GameObject* _source = nullptr;
    UiTextureRef _texture;
    bool _open = false;
};

} // namespace Platform::UI
