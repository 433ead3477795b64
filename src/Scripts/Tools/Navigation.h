#pragma once
// Navigation: an arrow that eases in (Show) or out (Hide) over a few frames, driven by a task
// of the task service. Each frame the arrow moves from where it is toward the target pose by
// clamp01(timer), so the motion eases out; the run ends once timer passes 1.
//
// One run at a time: a Show or Hide while a run goes on redirects the targets and restarts the
// timer of that run, so Hide right after Show ends on the hidden pose at the set speed (two
// tasks sharing one timer would each advance it, and toggling would pile them up). A speed
// that cannot advance the timer (0, negative, not finite) puts the arrow on its target at once
// instead of leaving a task running forever; so does a missing task service. A run ends with
// its component or its arrow, and a level unload may kill it (the next Show or Hide starts a
// new one). The developer commands "Show" and "Hide" call the two.
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <memory>
#include <tuple>

namespace Zumbrat {

class Navigation : public Platform::Behaviour {
public:
    float distanceThreshold = 5.0f; // not read
    Platform::Ref<Platform::Transform> container; // not read
    Platform::Ref<Platform::Transform> arrow;
    Platform::Vector3 arrowActivePosition{0.0f, 0.0f, 0.0f};
    Platform::Vector3 arrowHiddenPosition{0.0f, 0.0f, 0.0f};
    float animationSpeed = 0.0f; // animation progress per second
    bool isActive = false;
    float timer = 0.0f;
    Platform::Vector3 animationPos{0.0f, 0.0f, 0.0f};
    Platform::Vector3 animationScale{0.0f, 0.0f, 0.0f};
    Platform::Vector3 destinationPos{0.0f, 0.0f, 0.0f}; // not read
    Platform::Vector3 selfPos{0.0f, 0.0f, 0.0f};        // not read

    static constexpr auto kFields = std::tuple{
        Platform::Field{"distanceThreshold", &Navigation::distanceThreshold},
        Platform::Field{"container", &Navigation::container},
        Platform::Field{"arrow", &Navigation::arrow},
        Platform::Field{"arrowActivePosition", &Navigation::arrowActivePosition},
        Platform::Field{"arrowHiddenPosition", &Navigation::arrowHiddenPosition},
        Platform::Field{"animationSpeed", &Navigation::animationSpeed},
        Platform::Field{"isActive", &Navigation::isActive},
    };

    void Show();
    void Hide();
    // One frame of the run; true when it is over.
    bool Animate();
    bool IsAnimating() const { return !_run.expired(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void StartAnimation();

    Platform::Ref<Hivekit::Core::KivEntity> _entity;
    // Lives as long as the running task's process (a finished or killed task drops it), so a
    // run ended by a level unload is known to be over.
    std::weak_ptr<const bool> _run;
};

} // namespace Zumbrat
