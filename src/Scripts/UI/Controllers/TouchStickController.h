#pragma once
// The touch stick's controller. Until the stick exists it reports the input last handed to
// SetInput (none at first), so a driver can steer the creature.
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Platform/Math/Vector.h"
#include "Scripts/UI/Controllers/IController.h"

namespace Zumbrat {

class TouchStickController final : public IController, public Hivekit::Core::ISystem {
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Show() override { _visible = true; }
    void Hide() override { _visible = false; }

    // The stick's direction (zero when not touched) and whether a finger is down.
    Platform::Vector2 Direction() const { return _direction; }
    bool IsTouched() const { return _touched; }
    void SetInput(Platform::Vector2 aDirection, bool aTouched) {
        _direction = aDirection;
        _touched = aTouched;
    }
    void ResetJoystick() { SetInput(Platform::Vector2(0.0f), false); }

    bool IsVisible() const { return _visible; }

private:
    Platform::Vector2 _direction{0.0f};
    bool _touched = false;
    bool _visible = false;
};

} // namespace Zumbrat
