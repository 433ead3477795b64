/*
 * Scale checks its references and starts ScaleOverTime, which works from the scale and pivot
 * offset read at its start and blends toward the final values each frame.
 */
#include "Scripts/Components/Legacy/ScaleAroundPoint.h"

#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Math/Mathf.h"
#include "Platform/Math/VectorMath.h"
#include "Platform/Scene/Transform.h"

#include <cmath>

void ScaleAroundPoint::InitScale() {
    if (target) InitialScale = target->transform().localScale();
}

void ScaleAroundPoint::Scale() {
    if (!target || !point) {
        A::Warning("`" + name() + "` lacks its target or pivot; nothing scaled", "[ScaleAroundPoint]");
        return;
    }
    // The pivot's position is read once here, so a pivot that moves during the run has no effect
    // on it.
    StartRun(ScaleOverTime(target, point->transform().position(), NewScale, duration));
}

Platform::Run ScaleAroundPoint::ScaleOverTime(Platform::Ref<Platform::GameObject> aTarget, Platform::Vector3 aPoint,
                                              Platform::Vector3 aNewScale, float aDuration) {
    // The run holds the target weakly: one destroyed meanwhile ends it.
    const Platform::WeakRef<Platform::GameObject> targetRef(aTarget);
    // Coroutine parameters live as long as the run, so this strong reference is dropped once the
    // weak one exists.
    aTarget.Reset();
    Platform::Vector3 start{1.0f};
    Platform::Vector3 v{0.0f};
    if (const auto t = targetRef.Lock()) {
        start = t->transform().localScale();
        v = t->transform().position() - aPoint;
    } else {
        co_return;
    }
    float k = start.x != 0.0f ? aNewScale.x / start.x : 1.0f;
    // A start X close to 0 can overflow the ratio to infinity, which would throw the target out of
    // the scene.
    bool moves = std::isfinite(k);
    if (!moves || start.x == 0.0f) {
        A::Warning("`" + name() + "` starts from an X scale of 0; the target is scaled in place", "[ScaleAroundPoint]");
        moves = false;
        k = 1.0f;
    }
    float elapsed = 0.0f;
    while (elapsed < aDuration) {
        elapsed += Platform::Time::deltaTime();
        // Entering the loop requires aDuration above elapsed, so this never divides by 0.
        const float f = Platform::Mathf::Clamp01(elapsed / aDuration);
        const auto t = targetRef.Lock();
        if (!t) co_return;
        t->transform().setLocalScale(Platform::VectorMath::Lerp(start, aNewScale, f));
        // With v = 4 and k = 1.5 the offset is 4 at f = 0, 5 at f = 0.5 and 6 at f = 1.
        if (moves) t->transform().setPosition(aPoint + v + (v * k - v) * f);
        co_await Platform::NextFrame{};
    }
    // A duration of 0 or less skips the loop, and the whole change then happens here in one step.
    if (const auto t = targetRef.Lock()) {
        t->transform().setLocalScale(aNewScale);
        if (moves) t->transform().setPosition(aPoint + v * k);
    }
}
