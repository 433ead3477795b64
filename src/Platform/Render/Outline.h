#pragma once
// Outline: a rim drawn around the meshes of its target renderer, in a front and a back colour.
// Only the front rim is drawn: the backend draws an inverted hull (the mesh grown along its
// normals, front faces culled) in the front colour behind the object. Switching the front rim
// or its colour reaches the target at once; a destroyed outline switches it off.
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Render/Renderer.h"
#include "Platform/Scene/Behaviour.h"

namespace Platform {

enum class OutlineRenderStyle { FrontOnly, FrontAndBack };

class Outline final : public Behaviour {
public:
    OutlineRenderStyle renderStyle = OutlineRenderStyle::FrontAndBack;

    const Ref<Renderer>& target() const { return _target; }
    void setTarget(Ref<Renderer> aTarget);

    bool frontEnabled() const { return _frontEnabled; }
    void setFrontEnabled(bool aEnabled);
    const Color& frontColor() const { return _frontColor; }
    void setFrontColor(const Color& aColor);
    bool backEnabled() const { return _backEnabled; }
    void setBackEnabled(bool aEnabled) { _backEnabled = aEnabled; }
    const Color& backColor() const { return _backColor; }
    void setBackColor(const Color& aColor) { _backColor = aColor; }

    void OnDestroy() override;

private:
    void Apply();

    Ref<Renderer> _target;
    bool _frontEnabled = false;
    bool _backEnabled = false;
    Color _frontColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color _backColor{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace Platform
