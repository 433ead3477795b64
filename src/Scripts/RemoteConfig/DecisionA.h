#pragma once
// A sample A/B variant: it only says that it was chosen.
#include "Libraries/FenwoldGames/Ab/Decision.h"
#include "Libraries/Hivekit/Utils/A.h"

#include <tuple>

namespace Zumbrat {

class DecisionA : public Decision {
public:
    static constexpr auto kFields = std::tuple{};
    void Execute() override { A::Log("Test decision A."); }
};

} // namespace Zumbrat
