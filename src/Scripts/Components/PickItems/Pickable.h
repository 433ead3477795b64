#pragma once
// Pickable: an edible prop. Its size class decides which creature may take it; its experience
// is what eating it is worth. The flight fields are filled when the prop is fired at the boss.
//
// When created it finds its entity, rigid body and mesh renderer and gathers the IActivatable
// parts of its object and children (inactive children included, so a mover switched off in the
// level is stopped too); the renderer's own material instance is switched to the transparent
// queue (alpha 1) so the camera can fade the prop. When the scene starts it gets its outline:
// white and off.
#include "Scripts/Components/PickItems/IActivatable.h"

#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Platform/Core/Ref.h"
#include "Platform/Math/AnimationCurve.h"
#include "Platform/Math/Vector.h"
#include "Platform/Physics/Rigidbody.h"
#include "Platform/Render/Outline.h"
#include "Platform/Render/Renderer.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <tuple>
#include <vector>

namespace Zumbrat {

class Pickable : public Platform::Behaviour {
public:
    // A creature of size level L takes props with Size <= L.
    int Size = 0;
    float Experience = 1.0f;
    // Uniform scale while flying at the boss.
    float ShootScale = 2.0f;
    // Taken by a collector slot; never cleared again.
    bool IsBusy = false;
    bool OutlineVisible = false;

    Platform::Ref<Hivekit::Core::KivEntity> KivEntity;
    Platform::Ref<Platform::Rigidbody> Rigidbody;
    // Typed as a renderer: the platform has no skinned renderer, so every mesh renderer is made
    // transparent-capable.
    Platform::Ref<Platform::Renderer> MeshRenderer;

    // The flight at the boss.
    float Duration = 0.0f;
    float Timer = 0.0f;
    Platform::Vector3 StartPosition{0.0f};
    Platform::Vector3 EndPosition{0.0f};
    Platform::AnimationCurve AnimationCurve;
    float YOffset = 0.0f;
    float XOffset = 0.0f;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"Size", &Pickable::Size},
        Platform::Field{"Experience", &Pickable::Experience},
        Platform::Field{"ShootScale", &Pickable::ShootScale},
    };

    // Switches the front outline only when aVisible differs from OutlineVisible.
    void SetOutLineVisible(bool aVisible);
    // Alpha 1 when visible, else 0.55.
    void SetVisible(bool aVisible);
    // Switches every gathered IActivatable off, in order.
    void Deactivate();

    const Platform::Ref<Platform::Outline>& OutlineEffect() const { return _outline; }
    const std::vector<Platform::Ref<IActivatable>>& Activatables() const { return _activatables; }

    void Awake() override;
    void Start() override;

private:
    std::vector<Platform::Ref<IActivatable>> _activatables;
    Platform::Ref<Platform::Outline> _outline;
};

} // namespace Zumbrat
