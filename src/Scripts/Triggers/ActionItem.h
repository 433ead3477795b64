#pragma once
// ActionItem: one step of an action list, a value record: copied when its turn comes, changed
// and written back. Its delay counts from the end of the previous step, so delays add up.
#include "Scripts/Triggers/ActionMode.h"
#include "Scripts/Triggers/InteractiveBehaviour.h"
#include "Scripts/Triggers/TriggerTouchMode.h"

#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Serialization/Field.h"

#include <string>
#include <tuple>

namespace Zumbrat {

struct ActionItem {
    Platform::Ref<InteractiveBehaviour> target;
    ActionMode mode = ActionMode::Call;
    // Seconds of scaled time before this step.
    float delay = 0.0f;
    // Passed on with a call; no receiver reads them.
    std::string port;
    std::string arguments;
    // The trigger phase the step belongs to (a display mark: every step of a list runs).
    TriggerTouchMode touchMode = TriggerTouchMode::BeganTouch;
    Platform::Color linkColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Run-time marks, not read by the run itself.
    bool isCalled = false;
    bool isOpened = false;
    bool isWaitingForProcessing = false;
    // The object that started the run; cleared once the step is done.
    Platform::Ref<Platform::GameObject> Caller;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"target", &ActionItem::target},
        Platform::Field{"mode", &ActionItem::mode},
        Platform::Field{"delay", &ActionItem::delay},
        Platform::Field{"port", &ActionItem::port},
        Platform::Field{"arguments", &ActionItem::arguments},
        Platform::Field{"touchMode", &ActionItem::touchMode},
        Platform::Field{"linkColor", &ActionItem::linkColor},
    };
};

} // namespace Zumbrat
