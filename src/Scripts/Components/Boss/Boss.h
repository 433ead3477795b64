#pragma once
// Boss: the level's boss in its arena. Until the boss fight exists it only counts the panic
// runs asked of it (the creature reaching size 10 starts one).
#include "Platform/Scene/Behaviour.h"

namespace Zumbrat {

class Boss : public Platform::Behaviour {
public:
    void BossPanick() { ++_panicRuns; }
    int PanicRuns() const { return _panicRuns; }

private:
    int _panicRuns = 0;
};

} // namespace Zumbrat
