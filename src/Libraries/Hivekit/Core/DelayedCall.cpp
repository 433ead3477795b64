#include "Libraries/Hivekit/Core/DelayedCall.h"

#include "Libraries/Hivekit/Core/KivDelayed.h"
#include "Libraries/Hivekit/Core/KivDelayedCallScenario.h"

namespace Hivekit::Core {

bool DelayedCall<>::Update(float aDeltaTime) {
    delay -= aDeltaTime;
    if (delay <= 0.0f) Fire(_process);
    return delay <= 0.0f;
}

void DelayedCall<>::Kill() {
    // A call that no scenario list can hold (not owned by a shared pointer) has nothing to undo.
    if (auto self = weak_from_this().lock()) KivDelayed::Scenario().Remove(std::move(self));
}

} // namespace Hivekit::Core
