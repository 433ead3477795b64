#pragma once
// Keeps the creature's experience; does nothing until items can be eaten.
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"

namespace Zumbrat {

class ProgressService final : public Hivekit::Core::ISystem {
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
};

} // namespace Zumbrat
