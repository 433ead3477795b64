#pragma once
// Keeps the coin balance and prices; does nothing until coins can be spent.
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"

namespace Zumbrat {

class WalletService final : public Hivekit::Core::ISystem {
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
};

} // namespace Zumbrat
