#pragma once
// PathMover: moves its target along a MovePath while active; PathMovingSystem does the travel
// and picks the next path at the end of each one. A grabbed prop switches its movers off
// through IActivatable, so an eaten car stops driving.
#include "Scripts/Components/Path/MovePath.h"
#include "Scripts/Components/PickItems/IActivatable.h"

#include "Platform/Core/Ref.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class PathMover : public Platform::Behaviour, public IActivatable {
public:
    // The moved object; its own transform unless set.
    Platform::Ref<Platform::Transform> Target;
    Platform::Ref<Zumbrat::MovePath> MovePath;
    // Units per second.
    float Speed = 1.0f;
    // The mover moves only while active; a grabbed prop switches it off.
    bool IsActive() const override { return _isActive; }
    void SetIsActive(bool aActive) override { _isActive = aActive; }

    static constexpr auto kFields = std::tuple{
        Platform::Field{"Target", &PathMover::Target},
        Platform::Field{"MovePath", &PathMover::MovePath},
        Platform::Field{"Speed", &PathMover::Speed},
    };

    void Awake() override {
        if (!Target) Target = Platform::RefTo(transform());
    }

private:
    bool _isActive = true;
};

} // namespace Zumbrat
