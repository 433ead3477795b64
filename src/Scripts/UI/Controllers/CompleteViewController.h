#pragma once
// The level-complete screen's controller; shows and hides nothing but its flag until the screen exists.
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Scripts/UI/Controllers/IController.h"

namespace Zumbrat {

class CompleteViewController final : public IController, public Hivekit::Core::ISystem {
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Show() override { _visible = true; }
    void Hide() override { _visible = false; }

    bool IsVisible() const { return _visible; }

private:
    bool _visible = false;
};

} // namespace Zumbrat
