#pragma once
// Graphic: the base of everything a canvas draws (Image, Label). Plain data the UI pass reads:
// a tint colour (tweenable), whether pointers hit it (raycastTarget), and a stencil compare
// override for the rare image that draws only outside a mask (a render-state flag the pass
// applies, never a material copy). A Behaviour: `enabled` switches drawing and hits off.
//
// The colour drawn is color * the state tint a Button sets (pressed, disabled) * the alpha of the
// canvas groups above it.
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"
#include "Platform/UI/StencilCompare.h"

#include <tuple>

namespace Platform::UI {

class RectTransform;
class UiMeshBuilder;

class Graphic : public Behaviour {
public:
    static constexpr Family kFamily = Family::Graphic;
    Graphic() { SetFamily(kFamily); }

    const Color& color() const { return _color; }
    void setColor(const Color& aColor) { _color = aColor; }
    bool raycastTarget() const { return _raycastTarget; }
    void setRaycastTarget(bool aValue) { _raycastTarget = aValue; }

    // Disabled: the compare that masking gives (Always outside masks, Equal inside). Anything
    // else replaces the compare function, against the same reference (the mask depth).
    StencilCompare stencilCompOverride() const { return _stencilComp; }
    void setStencilCompOverride(StencilCompare aCompare) { _stencilComp = aCompare; }
    // The engine's material float "_StencilComp" (0..8); other values are ignored.
    void SetStencilComp(float aEngineValue);

    // The multiplier a selectable's colour transition sets.
    const Color& stateTint() const { return _stateTint; }
    void setStateTint(const Color& aTint) { _stateTint = aTint; }

    RectTransform& rectTransform() const;

    // Appends this graphic's quads in its own rect space; aColor is the final colour (tint,
    // state and group alpha applied). The pass transforms them to the screen.
    virtual void Populate(UiMeshBuilder& aBuilder, const Color& aColor) const;

    // Hit test of a screen point against the rect; a graphic may refine it (narrow it: the event
    // system asks only about points inside the rect).
    virtual bool Raycast(Vector2 aScreenPoint) const;


protected:
    Color _color{1.0f, 1.0f, 1.0f, 1.0f};
    bool _raycastTarget = true;
    StencilCompare _stencilComp = StencilCompare::Disabled;
    Color _stateTint{1.0f, 1.0f, 1.0f, 1.0f};

public:
    static constexpr auto kFields = std::tuple{
        Field{"color", &Graphic::_color},
        Field{"raycastTarget", &Graphic::_raycastTarget},
        Field{"stencilComp", &Graphic::_stencilComp},
    };
};

} // namespace Platform::UI
