#pragma once
// The coin counter's controller; visible from its creation, and shows nothing until the counter
// exists.
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Scripts/UI/Controllers/IController.h"

namespace Zumbrat {

class WalletViewController final : public IController, public Hivekit::Core::ISystem {
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Show() override { _visible = true; }
    void Hide() override { _visible = false; }

    bool IsVisible() const { return _visible; }

private:
    bool _visible = true;
};

} // namespace Zumbrat
