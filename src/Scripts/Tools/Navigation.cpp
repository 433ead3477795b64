#include "Scripts/Tools/Navigation.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Math/Mathf.h"
#include "Platform/Math/VectorMath.h"
#include "Platform/Scene/GameObject.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/Systems/TaskService.h"
#include "Scripts/Tools/DeveloperCommands.h"

#include <cmath>

namespace Zumbrat {

void Navigation::Awake() {
    // The component needs an entity on its object; one is added when the object has none.
    _entity = GetComponent<Hivekit::Core::KivEntity>();
    if (!_entity) _entity = gameObject().AddComponent<Hivekit::Core::KivEntity>();
    if (!arrow) {
        A::Warning("The navigation `" + name() + "` has no arrow; it shows nothing", "[Navigation]");
    } else {
        arrow->setLocalPosition(arrowHiddenPosition);
        arrow->setLocalScale(Platform::Vector3(0.0f));
    }
    const Platform::Ref<Platform::Object> self = Platform::RefTo(this);
    DeveloperCommands::Register(self, "Show", [this] { Show(); });
    DeveloperCommands::Register(self, "Hide", [this] { Hide(); });
}

void Navigation::OnDestroy() { DeveloperCommands::Unregister(*this); }

void Navigation::Show() {
    if (isActive) return;
    isActive = true;
    timer = 0.0f;
    animationPos = arrowActivePosition;
    animationScale = Platform::Vector3(1.0f);
    StartAnimation();
}

void Navigation::Hide() {
    if (!isActive) return;
    isActive = false;
    timer = 0.0f;
    animationPos = arrowHiddenPosition;
    animationScale = Platform::Vector3(0.0f);
    StartAnimation();
}

void Navigation::StartAnimation() {
    if (IsAnimating()) return; // the running task takes the new targets and the restarted timer
    const auto services = Hivekit::Core::KivEngine::Get<Services>();
    const auto tasks = services ? services->Get<TaskService>() : nullptr;
    if (!(animationSpeed > 0.0f) || !std::isfinite(animationSpeed) || !tasks) {
        // The timer could never pass 1 (or nothing would run the task): the pose is set at once.
        if (arrow) {
            arrow->setLocalPosition(animationPos);
            arrow->setLocalScale(animationScale);
        }
        return;
    }
    const auto run = std::make_shared<const bool>(true);
    _run = run;
    const Platform::WeakRef<Platform::Object> self(Platform::RefTo(this));
    tasks->Run([this, self, run] {
        (void)run; // owned by the task's process alone
        const auto alive = self.Lock(); // the run ends with its component
        return !alive || Animate();
    });
}

bool Navigation::Animate() {
    timer += Platform::Time::deltaTime() * animationSpeed;
    if (!arrow) return true;
    const float f = Platform::Mathf::Clamp01(timer);
    if (f >= 1.0f) {
        arrow->setLocalPosition(animationPos);
        arrow->setLocalScale(animationScale);
    } else {
        arrow->setLocalPosition(Platform::VectorMath::Lerp(arrow->localPosition(), animationPos, f));
        arrow->setLocalScale(Platform::VectorMath::Lerp(arrow->localScale(), animationScale, f));
    }
    return timer > 1.0f;
}

} // namespace Zumbrat
