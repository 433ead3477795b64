/*
 * Gathers the components of a prop once and then changes its look and activity through those
 * cached references. Awake has to come before Start, because the outline is attached to the
 * renderer that Awake finds. Outline and fading are independent: one switches the outline
 * component, the other rewrites the alpha of the material.
 */
#include "Scripts/Components/PickItems/Pickable.h"

#include "Platform/Render/MeshRenderer.h"
#include "Platform/Scene/GameObject.h"

namespace Zumbrat {

void Pickable::Awake() {
    Platform::GameObject& object = gameObject();
    // A reference that is already set wins; the lookup only fills an empty one.
    if (!KivEntity) KivEntity = object.GetComponent<Hivekit::Core::KivEntity>();
    Rigidbody = object.GetComponent<Platform::Rigidbody>();
    if (!MeshRenderer) MeshRenderer = object.GetComponent<Platform::MeshRenderer>().Cast<Platform::Renderer>();
    _activatables = object.GetComponentsInChildren<IActivatable>(true);
    if (MeshRenderer) {
        // The renderer's own instance (made on first access), so other props keep theirs.
        const std::shared_ptr<Platform::Material>& material = MeshRenderer->material();
        material->SetTransparent();
        Platform::Color color = material->color();
        color.a = 1.0f;
        material->setColor(color);
    }
}

void Pickable::Start() {
    _outline = gameObject().AddComponent<Platform::Outline>();
    _outline->renderStyle = Platform::OutlineRenderStyle::FrontAndBack;
    _outline->setFrontColor({1.0f, 1.0f, 1.0f, 1.0f});
    _outline->setBackColor({1.0f, 1.0f, 1.0f, 1.0f});
    _outline->setFrontEnabled(false);
    _outline->setBackEnabled(false);
    _outline->setTarget(MeshRenderer);
}

void Pickable::SetOutLineVisible(bool aVisible) {
    // A repeated call with the same value ends here, so callers may ask every frame without
    // touching the outline.
    if (aVisible == OutlineVisible) return;
    if (_outline) _outline->setFrontEnabled(aVisible);
    OutlineVisible = aVisible;
}

void Pickable::SetVisible(bool aVisible) {
    if (!MeshRenderer) return;
    const std::shared_ptr<Platform::Material>& material = MeshRenderer->material();
    // The current colour is read back and only its alpha replaced, so the tint of the prop
    // survives fading in and out.
    Platform::Color color = material->color();
    color.a = aVisible ? 1.0f : 0.55f;
    material->setColor(color);
}

void Pickable::Deactivate() {
    // The list was gathered in Awake, so parts added to the object later are not reached; empty
    // references are skipped.
    for (const auto& activatable : _activatables)
        if (activatable) activatable->SetIsActive(false);
}

} // namespace Zumbrat
