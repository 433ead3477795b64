#pragma once
// Drops tables at their size level; has no per-frame step and does nothing until props can fall.
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"

namespace Zumbrat {

class FallTableSystem final : public Hivekit::Core::ISystem {
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
};

} // namespace Zumbrat
